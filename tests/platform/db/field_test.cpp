// Fields: lookup, display properties, column order, text forms, conversions
// and calculated fields.

#include <gtest/gtest.h>

#include "platform/db/database_error.h"
#include "platform/db/typed_fields.h"
#include "tests/platform/db/test_support.h"

namespace {

// Exercises the TField layer over the six-column test table (id, name, amount, born, member,
// notes). It covers lookup and its errors, per-type display defaults, column reordering through
// Index, text forms, conversions in both directions, date day numbers and calculated fields. Each
// test builds its own data set with MakePeople, sets values through a field and reads them back
// through AsString, DisplayText or typed getters. Refused values throw EDatabaseError and must
// leave the stored value unchanged.
TEST(Fields, LookupByNameIgnoresCase) {
  auto people = MakePeople(2, "TzDbf4");
  people->Open();
  ASSERT_EQ(people->FieldCount(), 6);
  // Fields(i) is in display order, while FieldNo is the one-based record position: name is
  // Fields(1) and has FieldNo 2.
  EXPECT_EQ(&people->FieldByName("NAME"), &people->Fields(1));
  EXPECT_EQ(people->FindField("Amount"), &people->Fields(2));
  EXPECT_EQ(people->FindField("missing"), nullptr);
  try {
    people->FieldByName("missing");
    FAIL() << "found a missing field";
  } catch (const EDatabaseError& error) {
    // The message starts with the data set's name, here TzDbf4.
    EXPECT_STREQ(error.what(), "TzDbf4: Field 'missing' not found");
  }
  // Six fields give valid indexes 0 to 5, so 6 is out of range.
  EXPECT_THROW(people->Fields(6), EDatabaseError);
  const TField& name = people->FieldByName("name");
  EXPECT_EQ(name.DataType(), ftString);
  EXPECT_EQ(name.Size(), 20);
  EXPECT_EQ(name.FieldNo(), 2);
  EXPECT_EQ(name.FieldKind(), fkData);
  EXPECT_EQ(name.DataSet(), people.get());
  EXPECT_TRUE(people->FieldByName("id").Required());
  EXPECT_EQ(people->FieldDefs().size(), 6u);
}

TEST(Fields, DisplayPropertiesHaveTypeDefaults) {
  auto people = MakePeople(1);
  people->Open();
  struct Case {
    const char* field;
    TFieldType type;
    int width;
    TAlignment alignment;
  };
  const Case cases[] = {
      {"id", ftInteger, 11, taRightJustify},
      {"name", ftString, 20, taLeftJustify},
      {"amount", ftFloat, 10, taRightJustify},
      {"born", ftDate, 10, taLeftJustify},
      {"member", ftBoolean, 5, taLeftJustify},
      {"notes", ftMemo, 10, taLeftJustify},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const TField& field = people->FieldByName(c.field);
    EXPECT_EQ(field.DataType(), c.type);
    EXPECT_EQ(field.DisplayWidth(), c.width);
    EXPECT_EQ(field.Alignment(), c.alignment);
    EXPECT_TRUE(field.Visible());
    EXPECT_EQ(field.DisplayLabel(), c.field);
  }
  TField& name = people->FieldByName("name");
  name.SetDisplayLabel("Achternaam");
  name.SetDisplayWidth(30);
  name.SetVisible(false);
  EXPECT_EQ(name.DisplayLabel(), "Achternaam");
  EXPECT_EQ(name.DisplayWidth(), 30);
  EXPECT_FALSE(name.Visible());
  // An empty label and a zero width mean "use the default", so they fall back to the field name
  // and the size 20 rather than being stored.
  name.SetDisplayLabel("");
  name.SetDisplayWidth(0);
  EXPECT_EQ(name.DisplayLabel(), "name");
  EXPECT_EQ(name.DisplayWidth(), 20);
}

TEST(Fields, IndexSetsTheColumnOrderAndTellsOnlyTheLinks) {
  auto people = MakePeople(3);
  EventLog log;
  TDataSource source(people.get());
  LogDataChanges(source, log, "src");
  RecordingLink link(log);
  link.SetDataSource(&source);
  people->Open();
  log.Clear();

  // As the data module sets up a list: everything hidden, then the columns.
  for (int i = 0; i < people->FieldCount(); ++i) {
    people->Fields(i).SetVisible(false);
  }
  TField& name = people->FieldByName("name");
  TField& born = people->FieldByName("born");
  name.SetVisible(true);
  name.SetIndex(0);
  born.SetVisible(true);
  born.SetIndex(1);

  std::vector<std::string> order, shown;
  for (int i = 0; i < people->FieldCount(); ++i) {
    const TField& field = people->Fields(i);
    EXPECT_EQ(field.Index(), i);
    order.push_back(field.FieldName());
    if (field.Visible()) shown.push_back(field.FieldName());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"name", "born", "id", "amount",
                                             "member", "notes"}));
  EXPECT_EQ(shown, (std::vector<std::string>{"name", "born"}));
  // FieldNo keeps the record slot, so values still read from the right place after reordering.
  EXPECT_EQ(name.FieldNo(), 2);  // the place in the record stays
  EXPECT_EQ(born.FieldNo(), 4);
  EXPECT_EQ(name.AsString(), "Name 1");

  people->FieldByName("notes").SetIndex(-5);  // clamped to the first place
  EXPECT_EQ(people->Fields(0).FieldName(), "notes");
  // 99 is clamped to the last place, 5.
  people->FieldByName("notes").SetIndex(99);
  EXPECT_EQ(people->Fields(5).FieldName(), "notes");

  // Reordering only changes the layout: links hear link:layout, and sources get no data change.
  EXPECT_GT(log.Count("link:layout"), 0);
  EXPECT_EQ(log.Count("src:change"), 0);
}

TEST(Fields, TextFormsOfEachType) {
  auto people = MakePeople(0);
  people->Open();
  people->Append();
  struct Case {
    const char* field;
    TFieldValue value;
    const char* asString;
    const char* displayText;
  };
  // AsString keeps the full value, while DisplayText rounds floats to two places. 2.675 and 99.995
  // must round up as written, though as doubles they lie just below those values, and -0.004 shows
  // as 0.00 with no sign. 1e20 is written out in digits, dates as dd-mm-yyyy, and nulls as empty
  // text.
  const Case cases[] = {
      {"id", std::int32_t{-42}, "-42", "-42"},
      {"name", std::string("Jansen"), "Jansen", "Jansen"},
      {"amount", 2.5, "2.5", "2.50"},
      {"amount", 1234567.125, "1234567.125", "1234567.13"},
      {"amount", 0.1, "0.1", "0.10"},
      {"amount", 2.675, "2.675", "2.68"},
      {"amount", -0.004, "-0.004", "0.00"},
      {"amount", 99.995, "99.995", "100.00"},
      {"amount", 1e20, "100000000000000000000", "100000000000000000000.00"},
      {"born", EncodeDate(2006, 5, 21), "21-05-2006", "21-05-2006"},
      {"member", true, "True", "True"},
      {"member", false, "False", "False"},
      {"notes", std::string("line 1\r\nline 2"), "line 1\r\nline 2",
       "line 1\r\nline 2"},
      {"born", TFieldValue(), "", ""},
      {"id", TFieldValue(), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.asString);
    TField& field = people->FieldByName(c.field);
    field.SetValue(c.value);
    EXPECT_EQ(field.AsString(), c.asString);
    EXPECT_EQ(field.DisplayText(), c.displayText);
    // Only the two TFieldValue() cases are null.
    EXPECT_EQ(field.IsNull(), IsNullValue(c.value));
  }
  auto& born = dynamic_cast<TDateField&>(people->FieldByName("born"));
  // With d/m/yy, 2 January 1999 shows as 2/1/99: no leading zeros and a two-digit year.
  born.SetDisplayFormat("d/m/yy");
  born.SetAsDateTime(EncodeDate(1999, 1, 2));
  EXPECT_EQ(born.DisplayText(), "2/1/99");
}

TEST(Fields, TextAndOtherKindsConvertOrAreRefused) {
  auto people = MakePeople(1, "TzDbf2");
  people->Open();
  people->Edit();
  TField& id = people->FieldByName("id");
  TField& amount = people->FieldByName("amount");
  TField& born = people->FieldByName("born");
  TField& member = people->FieldByName("member");
  TField& name = people->FieldByName("name");

  // Text is trimmed before parsing. A float stored into an integer rounds, so 2.6 gives 3, and
  // empty text sets null, which reads back as 0.
  id.SetAsString(" 17 ");
  EXPECT_EQ(id.AsInteger(), 17);
  id.SetAsFloat(2.6);
  EXPECT_EQ(id.AsInteger(), 3);
  id.SetAsString("");
  EXPECT_TRUE(id.IsNull());
  EXPECT_EQ(id.AsInteger(), 0);
  amount.SetAsString("-3.25");
  EXPECT_EQ(amount.AsFloat(), -3.25);
  amount.SetAsInteger(4);
  EXPECT_EQ(amount.AsInteger(), 4);
  // Dates accept day-month-year with - or . and one-digit parts, ISO year-month-day, and two-digit
  // years, where 07 becomes 2007. AsString writes dd-mm-yyyy.
  born.SetAsString("21-5-2006");
  EXPECT_EQ(born.AsDateTime(), EncodeDate(2006, 5, 21));
  born.SetAsString("2006-05-22");
  EXPECT_EQ(born.AsString(), "22-05-2006");
  born.SetAsString("3.4.07");
  EXPECT_EQ(born.AsString(), "03-04-2007");
  // Booleans take abbreviations and yes/no words in any case: t is true, and No is false.
  member.SetAsString("t");
  EXPECT_TRUE(member.AsBoolean());
  member.SetAsString("No");
  EXPECT_FALSE(member.AsBoolean());
  name.SetAsInteger(12);
  EXPECT_EQ(name.AsString(), "12");
  EXPECT_EQ(name.AsInteger(), 12);

  struct Bad {
    TField* field;
    TFieldValue value;
  };
  // Each entry is refused: non-digits, more than int32 holds, a float too large for int32, a bool
  // into an integer, a comma decimal separator, an impossible day, free words, too many date
  // parts, an unknown boolean word, and 21 characters into a 20-wide string.
  const Bad bad[] = {
      {&id, std::string("12a")},
      {&id, std::string("99999999999")},
      {&id, 1e12},
      {&id, true},
      {&amount, std::string("1,5")},
      {&born, std::string("31-02-2006")},
      {&born, std::string("yesterday")},
      {&born, std::string("1-2-3-4")},
      {&member, std::string("maybe")},
      {&name, std::string(21, 'x')},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.field->FieldName());
    const std::string before = b.field->AsString();
    EXPECT_THROW(b.field->SetValue(b.value), EDatabaseError);
    EXPECT_EQ(b.field->AsString(), before);  // nothing stored
  }
  try {
    id.SetAsString("abc");
    FAIL();
  } catch (const EDatabaseError& error) {
    EXPECT_STREQ(error.what(),
                 "'abc' is not a valid integer value for field 'id'");
  }
  name.SetAsString("abc");
  // Reading converts too, so a non-numeric string read as an integer, or a date read as a boolean,
  // throws.
  EXPECT_THROW(name.AsInteger(), EDatabaseError);
  EXPECT_THROW(born.AsBoolean(), EDatabaseError);
  name.SetAsString(std::string(20, 'y'));  // exactly the width fits
  EXPECT_EQ(name.AsString().size(), 20u);
}

TEST(Fields, DatesRoundTripAndInvalidDatesAreRefused) {
  // Day numbers count from 30 December 1899 as 0, so 1 January 1900 is 2. Because 2000 is a leap
  // year, 28 February to 1 March is 2 days.
  EXPECT_EQ(EncodeDate(1899, 12, 30).value, 0);
  EXPECT_EQ(EncodeDate(1900, 1, 1).value, 2);
  EXPECT_EQ(EncodeDate(2000, 3, 1).value - EncodeDate(2000, 2, 28).value, 2);
  // Round-trips day 28 of January, February and December for years from 1 to 9999.
  for (int year : {1, 1600, 1899, 1900, 2000, 2024, 9999}) {
    for (int month : {1, 2, 12}) {
      int y = 0, m = 0, d = 0;
      DecodeDate(EncodeDate(year, month, 28), y, m, d);
      EXPECT_EQ(y, year);
      EXPECT_EQ(m, month);
      EXPECT_EQ(d, 28);
    }
  }
  EXPECT_THROW(EncodeDate(2023, 2, 29), EDatabaseError);
  // 1900 is divisible by 100 but not by 400, so it has no 29 February; 2000 has one.
  EXPECT_THROW(EncodeDate(1900, 2, 29), EDatabaseError);
  EXPECT_NO_THROW(EncodeDate(2000, 2, 29));
  EXPECT_THROW(EncodeDate(2000, 13, 1), EDatabaseError);
  EXPECT_THROW(EncodeDate(0, 1, 1), EDatabaseError);
  int y = 0, m = 0, d = 0;
  DecodeDate(TDateTime{1e300}, y, m, d);  // far off: clamped, no overflow
  DecodeDate(TDateTime{-1e300}, y, m, d);
}

TEST(Fields, CalculatedFieldsAreFilledForEveryBufferedRecord) {
  auto people = MakePeople(6);
  // Calculated fields are defined while closed. They get no record slot (FieldNo 0) and are placed
  // after the six data fields (Index 6).
  people->DefineCalculatedField("label", ftString, 40);
  std::vector<TDataSetState> states;
  people->OnCalcFields = [&states](TDataSet& dataSet) {
    states.push_back(dataSet.State());
    dataSet.FieldByName("label").SetAsString(
        dataSet.FieldByName("name").AsString() + " (" +
        dataSet.FieldByName("id").AsString() + ")");
  };
  EventLog log;
  TDataSource source(people.get());
  RecordingLink link(log);
  link.SetBufferCount(3);
  link.SetDataSource(&source);
  people->Open();

  TField& label = people->FieldByName("label");
  EXPECT_EQ(label.FieldKind(), fkCalculated);
  EXPECT_EQ(label.FieldNo(), 0);
  EXPECT_EQ(label.Index(), 6);
  EXPECT_EQ(label.AsString(), "Name 1 (1)");
  // Row 2 of the three-row link shows record 3, so the calculation ran for every buffered row, not
  // only the active one.
  EXPECT_EQ(link.RowText(2, label), "Name 3 (3)");
  EXPECT_FALSE(states.empty());
  for (TDataSetState state : states) EXPECT_EQ(state, dsCalcFields);
  EXPECT_EQ(people->State(), dsBrowse);

  people->Last();
  EXPECT_EQ(label.AsString(), "Name 6 (6)");
  people->Edit();
  people->FieldByName("name").SetAsString("Renamed");
  // Changing name in edit mode recomputes the label at once. The label can't be set outside
  // OnCalcFields, and Cancel restores the old text.
  EXPECT_EQ(label.AsString(), "Renamed (6)");
  EXPECT_THROW(label.SetAsString("x"), EDatabaseError);
  people->Cancel();
  EXPECT_EQ(label.AsString(), "Name 6 (6)");

  // Locate can search on a calculated field.
  EXPECT_TRUE(people->Locate("label", {std::string("Name 4 (4)")}));
  EXPECT_EQ(CurrentId(*people), 4);
  EXPECT_THROW(people->DefineCalculatedField("more", ftString, 5),
               EDatabaseError);
  people->Close();
  // The data set is closed now, but LABEL still clashes with label regardless of case, so it is
  // refused.
  EXPECT_THROW(people->DefineCalculatedField("LABEL", ftString, 5),
               EDatabaseError);
}

}  // namespace
