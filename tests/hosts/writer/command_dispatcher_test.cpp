// The dispatcher's commands on a real Writer's toolbars: names as Writer
// shows them, the custom toolbar and its button, and the error codes.

#include <cstring>

#include <gtest/gtest.h>

#include "hosts/writer/uno/command_dispatcher.h"
#include "hosts/writer/uno/writer_toolbars.h"
#include "tests/hosts/writer/office_fixture.h"

namespace writer_test {
namespace {

using writer::OperandRecord;

// Packs an int into the record's first value bytes with type 1; fieldId and bufferSize stay zero
// from the value-initialised record.
OperandRecord Number(int value) {
  OperandRecord record{};
  std::memcpy(record.value, &value, sizeof value);
  record.type = 1;
  return record;
}

// Stores the pointer itself in the value bytes, not the characters, with type 4, so the string
// must outlive the Dispatch call that reads it.
OperandRecord Text(const char* text) {
  OperandRecord record{};
  std::memcpy(record.value, &text, sizeof text);
  record.type = 4;
  return record;
}

// Each test gets its own command registry, a toolbar view over the shared office connection, and a
// dispatcher over both, so commands registered in one test do not carry into the next.
class CommandDispatcherTest : public ::testing::Test {
 protected:
  CommandDispatcherTest()
      : toolbars_(Office::Get().Connection().Context(), Office::Get().Connection().Desktop()),
        dispatcher_(toolbars_, commands_) {}

  // The result record is typed as a number (1) before the call, and the toolbar count is then
  // copied back out of its value bytes.
  int Count() {
    OperandRecord args[] = {Number(1)};
    OperandRecord result{};
    result.type = 1;
    EXPECT_EQ(dispatcher_.Dispatch(writer::kToolbarCount, 0, 1, args, &result), 0);
    int count;
    std::memcpy(&count, result.value, sizeof count);
    return count;
  }
  // The result carries the caller's buffer pointer in its value bytes, typed as text (4) with
  // `size` as its capacity, and the dispatcher writes the name for the 1-based `index` into that
  // buffer.
  int Name(int index, char* buffer, std::uint16_t size) {
    OperandRecord args[] = {Number(index), Number(1)};
    OperandRecord result{};
    std::memcpy(result.value, &buffer, sizeof buffer);
    result.type = 4;
    result.bufferSize = size;
    return dispatcher_.Dispatch(writer::kToolbarName, 0, 2, args, &result);
  }
  // Reads every name for indices 1 through Count() into a zeroed 80-byte buffer, so a longer name
  // comes back cut short, as the five-byte case below shows.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 1, n = Count(); i <= n; ++i) {
      char name[80] = {};
      EXPECT_EQ(Name(i, name, sizeof name), 0);
      names.emplace_back(name);
    }
    return names;
  }
  // Both operands are flagged 0x20 and given field ids 1 and 3, and the name's bufferSize includes
  // the terminator: "Tools of Mine" gives 14.
  int NewToolbar(const char* name) {
    OperandRecord fields[] = {Text(name), Number(0)};
    fields[0].type |= 0x20;
    fields[0].fieldId = 1;
    fields[0].bufferSize = static_cast<std::uint16_t>(std::strlen(name) + 1);
    fields[1].type |= 0x20;
    fields[1].fieldId = 3;
    return dispatcher_.Dispatch(writer::kNewToolbar, 2, 2, fields, nullptr);
  }

  // Declared first because members are built in declaration order, and dispatcher_ is handed both
  // commands_ and toolbars_ in its initialiser.
  writer::CommandRegistry commands_;
  writer::WriterToolbars toolbars_;
  writer::CommandDispatcher dispatcher_;
};

TEST_F(CommandDispatcherTest, WritersToolbarsAreListedByTheirNames) {
  std::vector<std::string> names = Names();
  EXPECT_GT(names.size(), 20u);
  EXPECT_NE(std::find(names.begin(), names.end(), "Standard"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "Formatting"), names.end());
  // A buffer too small for the name gets its start, zero-terminated.
  int standard = static_cast<int>(std::find(names.begin(), names.end(), "Standard") -
                                  names.begin()) + 1;
  // Filled with 'x' so that a missing terminator would show; five bytes hold "Stan" plus the zero.
  char small[5];
  std::memset(small, 'x', sizeof small);
  EXPECT_EQ(Name(standard, small, sizeof small), 0);
  EXPECT_STREQ(small, "Stan");
}

TEST_F(CommandDispatcherTest, ToolbarWithAButtonRunningTheRegisteredCommand) {
  // After registration the registry answers the lowercase "velorin", so FunctionOf is looked up by
  // the name in lower case.
  OperandRecord reg[] = {Number(7), Text("Velorin"), Text("Velorin")};
  EXPECT_EQ(dispatcher_.Dispatch(writer::kRegisterCommand, 0, 3, reg, nullptr), 0);
  EXPECT_EQ(commands_.FunctionOf("velorin"), "Velorin");

  // Counting first keeps the test independent of how many toolbars Writer already shows.
  int before = Count();
  EXPECT_EQ(NewToolbar("Tools of Mine"), 0);
  OperandRecord button[] = {Text("Tools of Mine"), Number(1), Number(2),
                            Text("Velorin"),       Text("Press"), Number(1)};
  EXPECT_EQ(dispatcher_.Dispatch(writer::kAddButton, 0, 6, button, nullptr), 0);
  OperandRecord place[] = {Text("Tools of Mine"), Number(1), Number(0), Number(400)};
  EXPECT_EQ(dispatcher_.Dispatch(writer::kPlaceToolbar, 0, 4, place, nullptr), 0);
  EXPECT_EQ(Count(), before + 1);
  std::string file = ReadProfileFile("custom_tools_of_mine.xml");
  EXPECT_NE(file.find("xlink:href=\"vnd.velorin:Velorin\""), std::string::npos) << file;
  EXPECT_NE(file.find("toolbar:text=\"Press\""), std::string::npos) << file;

  // A name differing only in case is another toolbar.
  EXPECT_EQ(NewToolbar("tools of mine"), 0);
  EXPECT_EQ(Count(), before + 2);
  std::vector<std::string> names = Names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "Tools of Mine"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "tools of mine"), 1);
}

TEST_F(CommandDispatcherTest, ErrorCodes) {
  OperandRecord number[] = {Number(1), Number(2), Number(3)};
  OperandRecord missing[] = {Text("No Such Toolbar"), Number(1), Number(2),
                             Text("Velorin"),         Text("Velorin"), Number(1)};
  struct Case {
    const char* name;
    int command;
    int count;
    OperandRecord* operands;
    int expected;
  };
  // Every case passes a null result; "no operand array" claims two operands with no array, and
  // only the count command needs a result, hence kNilOutput there.
  const Case cases[] = {
      {"unknown command", 0x1234, 0, nullptr, writer::kInvalidCommand},
      {"number for a text", writer::kRegisterCommand, 3, number, writer::kWrongType},
      {"too few operands", writer::kRegisterCommand, 1, number, writer::kArgumentCount},
      {"no operand array", writer::kRegisterCommand, 2, nullptr, writer::kBadPointer},
      {"no such toolbar", writer::kAddButton, 6, missing, writer::kCommandFailed},
      {"count without a result", writer::kToolbarCount, 1, number, writer::kNilOutput},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dispatcher_.Dispatch(c.command, 0, c.count, c.operands, nullptr), c.expected)
        << c.name;
  }
  // Indices 0 and Count() + 1 lie just outside the valid 1..Count() range on each side.
  char name[80];
  EXPECT_EQ(Name(0, name, sizeof name), writer::kOutOfRange);
  EXPECT_EQ(Name(Count() + 1, name, sizeof name), writer::kOutOfRange);
}

}  // namespace
}  // namespace writer_test
