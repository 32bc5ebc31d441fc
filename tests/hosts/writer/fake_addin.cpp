// A stand-in add-in library for the host's tests: its wdAutoOpen makes the
// toolbar through the host's wdCommandDispatch (once: it looks for the
// toolbar first), its Velorin logs the call, holds the window open for a
// moment and types a block through the running object "Word.Application"
// with the add-in's insertion.
// The log is the file named by VELORIN_FAKE_ADDIN_LOG.

#include <dlfcn.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "hosts/writer/uno/command_dispatcher.h"
#include "output/insertion.h"
#include "platform/rot/running_object_table.h"
#include "word/word_host.h"

namespace {

using writer::OperandRecord;
using Dispatch = int (*)(short, short, short, OperandRecord*, OperandRecord*);

// Appends one line per call, reopening the file each time; does nothing when
// VELORIN_FAKE_ADDIN_LOG is unset.
void Log(const std::string& line) {
  const char* path = std::getenv("VELORIN_FAKE_ADDIN_LOG");
  if (path == nullptr) return;
  std::ofstream(path, std::ios::app) << line << std::endl;
}

OperandRecord Number(int value, int field = 0) {
  OperandRecord record{};
  std::memcpy(record.value, &value, sizeof value);
  record.type = 1;
  record.fieldId = static_cast<std::uint16_t>(field);
  return record;
}

// With a field id the flags join type 4 and bufferSize counts the terminator: Text("Velorin", 1,
// 0x20) gives type 0x24 and size 8.
OperandRecord Text(const char* text, int field = 0, std::uint8_t flags = 0) {
  OperandRecord record{};
  std::memcpy(record.value, &text, sizeof text);
  record.type = static_cast<std::uint8_t>(4 | flags);
  record.fieldId = static_cast<std::uint16_t>(field);
  if (field != 0) record.bufferSize = static_cast<std::uint16_t>(std::strlen(text) + 1);
  return record;
}

// dlopen(nullptr) yields the running program itself, so the symbol is looked up in the host
// process and what it has loaded; the result is null when no such symbol is exported.
Dispatch FindDispatcher() {
  return reinterpret_cast<Dispatch>(dlsym(dlopen(nullptr, RTLD_NOW), "wdCommandDispatch"));
}

}  // namespace

// Registers the command, then walks the toolbar names from the last index down and makes, fills
// and places the "Velorin" toolbar only when none is found, so a second start logs made=no; it
// returns 1 on every path.
extern "C" __attribute__((visibility("default"))) int wdAutoOpen(int documentId) {
  Dispatch dispatch = FindDispatcher();
  if (dispatch == nullptr) return Log("no dispatcher"), 1;
  OperandRecord reg[] = {Number(documentId), Text("Velorin"), Text("Velorin")};
  int code = dispatch(static_cast<short>(writer::kRegisterCommand), 0, 3, reg, nullptr);
  OperandRecord countArgs[] = {Number(1)};
  OperandRecord result{};
  result.type = 1;
  dispatch(static_cast<short>(writer::kToolbarCount), 0, 1, countArgs, &result);
  int count;
  std::memcpy(&count, result.value, sizeof count);
  bool found = false;
  for (int i = count; i >= 1 && !found; --i) {
    char name[80] = {};
    OperandRecord nameResult{};
    char* buffer = name;
    std::memcpy(nameResult.value, &buffer, sizeof buffer);
    nameResult.type = 4;
    nameResult.bufferSize = sizeof name;
    OperandRecord nameArgs[] = {Number(i), Number(1)};
    if (dispatch(static_cast<short>(writer::kToolbarName), 0, 2, nameArgs, &nameResult) == 0) {
      // At most 51 characters of the returned name take part in the comparison.
      found = std::string(name, strnlen(name, 51)) == "Velorin";
    }
  }
  if (!found) {
    OperandRecord fields[] = {Text("Velorin", 1, 0x20), Number(0, 3)};
    fields[1].type |= 0x20;
    // Only the registration code is logged; the return codes of the toolbar calls are not checked.
    dispatch(writer::kNewToolbar, 2, 2, fields, nullptr);
    OperandRecord button[] = {Text("Velorin"), Number(1), Number(2),
                              Text("Velorin"), Text("Velorin"), Number(1)};
    dispatch(static_cast<short>(writer::kAddButton), 0, 6, button, nullptr);
    OperandRecord place[] = {Text("Velorin"), Number(1), Number(0), Number(400)};
    dispatch(static_cast<short>(writer::kPlaceToolbar), 0, 4, place, nullptr);
  }
  Log("wdAutoOpen register=" + std::to_string(code) + " made=" + (found ? "no" : "yes"));
  return 1;
}

// Sleeps 1.5 s so the host tests can see Writer's windows disabled while it runs, then inserts a
// two-line address; a HostError is logged rather than thrown out of this C entry point.
extern "C" __attribute__((visibility("default"))) int Velorin() {
  auto object = platform::GetActiveObject(std::string(platform::kWordApplicationName));
  auto application = object ? std::static_pointer_cast<word::Application>(
                                  object->QueryInterface(platform::kWordApplicationIid))
                            : nullptr;
  if (!application) return Log("Velorin no application"), 1;
  Log("Velorin documents=" + std::to_string(application->DocumentCount()));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the window is open
  try {
    // The host test then expects "Acme B.V.\rDorpsstraat 12\r" before the letter's text, so each
    // "\r\n" arrives in Writer as one paragraph break.
    output::InsertAddress(*application, "Acme B.V.\r\nDorpsstraat 12", {}, SharedSettings{}, 2);
    Log("Velorin inserted");
  } catch (const word::HostError& error) {
    Log(std::string("Velorin error ") + error.what());
  }
  return 1;
}

// Only logs, so that a test can check the host called it while stopping.
extern "C" __attribute__((visibility("default"))) int wdAutoRemove(int) {
  Log("wdAutoRemove");
  return 1;
}
