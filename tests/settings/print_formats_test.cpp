/*
 * Tests the label-sheet and envelope formats. A formats file can add formats or replace built-in
 * ones by name, checks refuse impossible geometry with a message that names the problem, and the
 * user-defined formats can be written back. Names match without regard to case. A refused format
 * is left out of the lists and recorded as a problem, and a refused replacement leaves the
 * built-in format in place. The last test covers the sender line key of the general settings.
 */
#include "settings/print_formats.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/profile_file.h"
#include "settings/shared_settings.h"
#include "tests/settings/settings_fixture.h"

namespace {

class PrintFormatsTest : public SettingsTest {
 protected:
  // Replaces the whole formats file with the given text.
  void WriteFile(const std::string& text) {
    std::ofstream(FormatsFile(files_)) << text;
  }
};

// Each built-in format must pass its check, which returns no problem when the format is sound.
TEST_F(PrintFormatsTest, BuiltInFormatsAreSoundAndFillTheirPages) {
  std::vector<std::string> names;
  for (const SheetFormat& s : BuiltInSheets()) {
    names.push_back(s.name);
    EXPECT_FALSE(CheckSheet(s)) << DescribeFormatProblem(*CheckSheet(s));
    // Common sheets leave at most a few millimetres unused around the labels.
    const double right = s.leftMargin + (s.columns - 1) * s.horizontalPitch + s.labelWidth;
    // The right edge of the last column is the left margin, plus one pitch for each further
    // column, plus one label width. The test requires that edge within 10 mm of the page width and
    // the bottom row within 16 mm of the page height.
    const double bottom = s.topMargin + (s.rows - 1) * s.verticalPitch + s.labelHeight;
    EXPECT_GT(right, s.pageWidth - 10) << s.name;
    EXPECT_GT(bottom, s.pageHeight - 16) << s.name;
    EXPECT_EQ(s.pageWidth, 210);
    EXPECT_EQ(s.pageHeight, 297);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a4-3x7", "a4-3x8", "a4-2x7", "a4-3x10", "a4-2x4"}));
  // Index 3 is a4-3x10 in the order checked above: 30 labels, each 29.7 mm high.
  const SheetFormat& smallest = BuiltInSheets()[3];
  EXPECT_EQ(smallest.LabelsPerSheet(), 30);
  EXPECT_EQ(smallest.labelHeight, 29.7);

  names.clear();
  for (const EnvelopeFormat& e : BuiltInEnvelopes()) {
    names.push_back(e.name);
    EXPECT_FALSE(CheckEnvelope(e)) << DescribeFormatProblem(*CheckEnvelope(e));
    EXPECT_GT(e.width, e.height) << "landscape";
    // Exactly those built-in envelopes whose name ends in -window are window envelopes.
    EXPECT_EQ(e.window, e.name.ends_with("-window"));
    // Clear of the machines' code strip at the bottom.
    EXPECT_LE(e.addressTop + e.addressHeight, e.height - 15) << e.name;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"dl", "c5", "c4", "c6-5", "c6", "dl-window",
                                             "c5-window", "c6-5-window"}));
}

// The file adds a4-4x12, replaces a4-3x7 through a section written as sheet A4-3X7, adds the
// envelope ea5-window, and ignores a section that is neither Sheet nor Envelope, all without a
// reported problem.
TEST_F(PrintFormatsTest, FileAddsFormatsAndOverridesBuiltInOnes) {
  WriteFile(
      "[Sheet a4-4x12]\nTopMargin=13.5\nLeftMargin=4.7\nLabelWidth=48.5\nLabelHeight=22.5\n"
      "HorizontalPitch=50.5\nVerticalPitch=22.5\nColumns=4\nRows=12\n"
      "[sheet A4-3X7]\nPageWidth=210\nPageHeight=297\nTopMargin=4.5\nLeftMargin=0\n"
      "LabelWidth=70\nLabelHeight=41\nHorizontalPitch=70\nVerticalPitch=41\nColumns=3\nRows=7\n"
      "[Envelope ea5-window]\nWidth=220\nHeight=156\nAddressLeft=22\nAddressTop=50\n"
      "AddressWidth=90\nAddressHeight=45\nWindow=1\n"
      "[Other]\nKey=1\n");
  const PrintFormats formats = ReadPrintFormats(files_);
  EXPECT_TRUE(formats.problems.empty());
  // The built-ins plus exactly one addition, because the replacement takes no extra place.
  ASSERT_EQ(formats.sheets.size(), BuiltInSheets().size() + 1);
  const SheetFormat* replaced = formats.FindSheet("A4-3x7");
  ASSERT_NE(replaced, nullptr);
  // The replacement sits at index 0, where the built-in a4-3x7 was, and is no longer marked as
  // built-in.
  EXPECT_EQ(replaced, &formats.sheets[0]) << "in the built-in one's place";
  EXPECT_EQ(replaced->labelHeight, 41);
  EXPECT_FALSE(replaced->builtIn);
  const SheetFormat* added = formats.FindSheet("a4-4x12");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->pageWidth, 210) << "A4 when the page is not given";
  EXPECT_EQ(added->columns, 4);
  EXPECT_EQ(added->horizontalPitch, 50.5);
  const EnvelopeFormat* envelope = formats.FindEnvelope("EA5-WINDOW");
  ASSERT_NE(envelope, nullptr);
  EXPECT_TRUE(envelope->window);
  EXPECT_EQ(envelope->addressLeft, 22);
  // Built-in envelopes can still be found beside the file's envelopes.
  EXPECT_EQ(formats.FindEnvelope("dl")->width, 220);
  EXPECT_EQ(formats.FindSheet("a4-9x9"), nullptr);
}

// One problem per refused section, in file order. tall: 8 pitches of 36 mm plus a 36 mm label end
// at 324 mm. comma uses a decimal comma in 210,0. The a4-2x4 override has a 60 mm pitch under 70
// mm labels. low ends its address at 70 + 45 = 115 mm on a 110 mm envelope.
TEST_F(PrintFormatsTest, RefusedFormatsSayWhatIsWrong) {
  const std::string sheetKeys =
      "TopMargin=0\nLeftMargin=0\nLabelWidth=70\nLabelHeight=36\nHorizontalPitch=70\n"
      "VerticalPitch=36\nColumns=3\n";
  WriteFile("[Sheet tall]\n" + sheetKeys + "Rows=9\n" +        // 9 x 36 = 324 mm
            "[Sheet short]\n" + sheetKeys + "\n" +              // no Rows
            "[Sheet comma]\n" + sheetKeys + "Rows=8\nPageWidth=210,0\n" +
            "[Sheet a4-2x4]\nTopMargin=0\nLeftMargin=0\nLabelWidth=70\nLabelHeight=36\n"
            "HorizontalPitch=60\nVerticalPitch=36\nColumns=3\nRows=8\n"
            "[Envelope left]\nWidth=220\nHeight=110\nAddressLeft=15\nAddressTop=50\n"
            "AddressWidth=90\nAddressHeight=45\n" +
            "[Envelope low]\nWidth=220\nHeight=110\nAddressLeft=20\nAddressTop=70\n"
            "AddressWidth=90\nAddressHeight=45\nWindow=1\n");
  const PrintFormats formats = ReadPrintFormats(files_);
  std::vector<std::string> messages;
  for (const FormatProblem& p : formats.problems) messages.push_back(DescribeFormatProblem(p));
  EXPECT_EQ(messages,
            (std::vector<std::string>{
                "sheet \"tall\": its rows end at 324 mm, beyond the page height of 297 mm",
                "sheet \"short\" lacks Rows",
                "sheet \"comma\": PageWidth is not a number of millimetres",
                "sheet \"a4-2x4\": the labels overlap: HorizontalPitch 60 mm is less than "
                "the label's width of 70 mm",
                "envelope \"left\": its address area starts 15 mm from the left edge; it must "
                "start at least 20 mm from it",
                "envelope \"low\": its address area ends at 115 mm, beyond the envelope height "
                "of 110 mm"}));
  // A refused format cannot be found as a format, but its problem can, again without regard to
  // case.
  EXPECT_EQ(formats.FindSheet("tall"), nullptr);
  ASSERT_NE(formats.FindProblem(FormatKind::Sheet, "TALL"), nullptr);
  // A refused override leaves the built-in format in use.
  ASSERT_NE(formats.FindSheet("a4-2x4"), nullptr);
  EXPECT_TRUE(formats.FindSheet("a4-2x4")->builtIn);
  // Both envelopes in the file were refused, so only the built-ins remain.
  EXPECT_EQ(formats.envelopes.size(), BuiltInEnvelopes().size());
}

// Writing replaces every format section in the file, dropping Sheet old, while a section the
// formats don't use, like Keep, survives. Each format is stored in a section named after its kind
// and its name.
TEST_F(PrintFormatsTest, DefinedFormatsRoundTripAndRefusalsWriteNothing) {
  std::ofstream(FormatsFile(files_)) << "[Keep]\nMe=1\n[Sheet old]\nRows=1\n";
  SheetFormat sheet = BuiltInSheets()[1];
  sheet.name = "mine";
  sheet.topMargin = 10.25;
  sheet.verticalPitch = 37;
  sheet.rows = 7;
  EnvelopeFormat envelope = BuiltInEnvelopes()[0];
  envelope.name = "Dl";
  envelope.addressTop = 40.5;
  // An empty result means the formats were written.
  EXPECT_FALSE(WriteDefinedFormats(files_, {sheet}, {envelope}));

  const DefinedFormats back = ReadDefinedFormats(files_);
  EXPECT_TRUE(back.problems.empty());
  ASSERT_EQ(back.sheets.size(), 1u);
  EXPECT_EQ(back.sheets[0].name, "mine");
  EXPECT_EQ(back.sheets[0].topMargin, 10.25);
  EXPECT_EQ(back.sheets[0].rows, 7);
  ASSERT_EQ(back.envelopes.size(), 1u);
  EXPECT_EQ(back.envelopes[0].addressTop, 40.5);
  EXPECT_EQ(platform::ReadString(FormatsFile(files_), "Keep", "Me", ""), "1");
  EXPECT_EQ(platform::ReadString(FormatsFile(files_), "Sheet mine", "TopMargin", ""), "10.25");
  EXPECT_FALSE(platform::SectionExists(FormatsFile(files_), "Sheet old"));

  SheetFormat wide = sheet;
  wide.columns = 4;  // 4 x 70 mm on a 210 mm page
  // A sheet that fails its check comes back as the problem and nothing is written, so the file
  // still holds the 3-column sheet.
  const std::optional<FormatProblem> refused = WriteDefinedFormats(files_, {wide}, {});
  ASSERT_TRUE(refused);
  EXPECT_EQ(DescribeFormatProblem(*refused),
            "sheet \"mine\": its columns end at 280 mm, beyond the page width of 210 mm");
  EXPECT_EQ(ReadDefinedFormats(files_).sheets[0].columns, 3) << "file unchanged";

  SheetFormat badName = sheet;
  // The name contains ], which cannot sit inside a section header's brackets, so it is refused as
  // BadName.
  badName.name = "a]b";
  ASSERT_TRUE(WriteDefinedFormats(files_, {badName}, {}));
  EXPECT_EQ(WriteDefinedFormats(files_, {badName}, {})->fault, FormatFault::BadName);
}

// Millimetres are written without trailing zeros, and a tiny negative value comes out as 0.
TEST_F(PrintFormatsTest, MillimetresAreWrittenShort) {
  EXPECT_EQ(MillimetreText(42.3), "42.3");
  EXPECT_EQ(MillimetreText(210), "210");
  EXPECT_EQ(MillimetreText(0.45), "0.45");
  EXPECT_EQ(MillimetreText(-0.001), "0");
}

// The sender line: a key older files lack, read as empty, written by the
// configuration tool only when there is something to keep.
TEST_F(SettingsTest, SenderLineIsReadAndWrittenOnlyWhenThere) {
  // Without the key, the sender line reads as empty, and saving an empty line creates no section
  // 8.
  EXPECT_EQ(LoadSharedSettings(files_).SenderLine, "");
  ConfigToolSettings c = ReadConfigToolSettings(files_);
  WriteConfigToolSettings(files_, c);
  EXPECT_FALSE(platform::SectionExists(files_.System01(), "8"));

  c.Shared.SenderLine = "Velorin BV, Postbus 12, 1000 AA Amsterdam";
  WriteConfigToolSettings(files_, c);
  EXPECT_EQ(LoadSharedSettings(files_).SenderLine, c.Shared.SenderLine);
  EXPECT_EQ(ReadConfigToolSettings(files_).Shared.SenderLine, c.Shared.SenderLine);

  // Once a sender line has been stored, clearing it keeps key 1 of section 8 with an empty value.
  c.Shared.SenderLine.clear();
  WriteConfigToolSettings(files_, c);
  EXPECT_EQ(LoadSharedSettings(files_).SenderLine, "");
  EXPECT_TRUE(platform::KeyExists(files_.System01(), "8", "1")) << "cleared, not lost";

  // A line break cannot be stored in one key, so writing throws and the stored empty line stays.
  c.Shared.SenderLine = "two\nlines";
  EXPECT_ANY_THROW(WriteConfigToolSettings(files_, c));
  EXPECT_EQ(LoadSharedSettings(files_).SenderLine, "");
}

}  // namespace
