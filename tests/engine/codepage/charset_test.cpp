// Windows-1252, code page 850 and UTF-8 conversions.

#include <gtest/gtest.h>

#include "platform/charset.h"

namespace {

TEST(Cp850, KnownLetters) {
  struct Case { unsigned char ansi, oem; };
  const Case cases[] = {
      {0xE9, 0x82},  // é
      {0xC9, 0x90},  // É
      {0xFC, 0x81},  // ü
      {0xDF, 0xE1},  // ß
      {0xE0, 0x85},  // à
      {0xE7, 0x87},  // ç
      {0xF1, 0xA4},  // ñ
      {0xEB, 0x89},  // ë
      {0xEF, 0x8B},  // ï
      {0xC5, 0x8F},  // Å
      {0xF8, 0x9B},  // ø
      {0x83, 0x9F},  // ƒ
      {0xA0, 0xFF},  // no-break space
      {'A', 'A'},
      {0x00, 0x00},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::Cp1252ToCp850(c.ansi), c.oem) << int(c.ansi);
    EXPECT_EQ(platform::Cp850ToCp1252(c.oem), c.ansi) << int(c.oem);
  }
}

TEST(Cp850, EveryCharacterBothSidesShareRoundTrips) {
  int exact = 0;
  for (int c = 0; c < 256; ++c) {
    auto b = static_cast<unsigned char>(c);
    if (platform::CannotStoreInCp850(std::string(1, static_cast<char>(b))).empty()) {
      EXPECT_EQ(platform::Cp850ToCp1252(platform::Cp1252ToCp850(b)), b) << c;
      ++exact;
    }
  }
  // 128 ASCII, the 96 Latin-1 characters of 0xA0-0xFF and the f with hook.
  EXPECT_EQ(exact, 128 + 96 + 1);
  // The two tables are inverse on the shared characters, so no two
  // characters share one code.
  int back = 0;
  for (int c = 0x80; c < 256; ++c) {
    auto o = static_cast<unsigned char>(c);
    if (platform::Cp1252ToCp850(platform::Cp850ToCp1252(o)) == o) ++back;
  }
  EXPECT_EQ(back, 97);
}

// Buffers convert byte for byte whatever their length and wherever the
// accented letters stand among the plain ones (the conversion passes over
// runs of plain ASCII at once).
TEST(Cp850, BuffersConvertEveryByteWhereverItStands) {
  for (size_t length : {0u, 1u, 31u, 32u, 33u, 64u, 95u, 831u}) {
    for (size_t at = 0; at < length; at += 7) {
      std::string ansi(length, 'x');
      ansi[at] = '\xE9';
      if (length > 40) ansi[length - 1] = '\xFC';
      std::string oem = ansi;
      platform::Cp1252ToCp850InPlace(oem.data(), oem.size());
      for (size_t i = 0; i < length; ++i) {
        ASSERT_EQ(static_cast<unsigned char>(oem[i]),
                  platform::Cp1252ToCp850(static_cast<unsigned char>(ansi[i])))
            << length << " " << i;
      }
      platform::Cp850ToCp1252InPlace(oem.data(), oem.size());
      ASSERT_EQ(oem, ansi) << length << " " << at;
    }
  }
}

TEST(Cp850, SubstitutesAndTheirReport) {
  EXPECT_EQ(platform::Cp1252ToCp850("\x80 \x8A\x9A \x93quote\x94 \x96"), "E Ss \"quote\" -");
  EXPECT_EQ(platform::Cp850ToCp1252("\xC9\xCD\xBB \xB3 \xDB \xD5"), "+-+ | # i");
  std::u32string lost = platform::CannotStoreInCp850("\x80uro \x8A\xE9\x80");
  EXPECT_EQ(lost, (std::u32string{0x20AC, 0x0160}));
  EXPECT_TRUE(platform::CannotStoreInCp850("Ren\xE9 M\xFCller").empty());
}

TEST(Utf8, RoundTripAndUnrepresentable) {
  std::string ansi;
  for (int c = 1; c < 256; ++c) ansi += static_cast<char>(c);
  std::string utf8 = platform::Cp1252ToUtf8(ansi);
  auto back = platform::Utf8ToCp1252(utf8);
  EXPECT_TRUE(back.ok());
  EXPECT_EQ(back.text, ansi);
  EXPECT_EQ(platform::Cp1252ToUtf8("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");

  auto r = platform::Utf8ToCp1252("\xC5\x81\xC3\xB3" "d\xC5\xBA \xF0\x9F\x98\x80 \xC5\x81");  // Łódź 😀 Ł
  EXPECT_EQ(r.text, "?\xF3" "d? ? ?");
  EXPECT_EQ(r.unrepresentable, (std::u32string{0x141, 0x17A, 0x1F600}));
  EXPECT_EQ(platform::Utf32ToUtf8(r.unrepresentable), "\xC5\x81\xC5\xBA\xF0\x9F\x98\x80");
}

TEST(Utf8, MalformedInputIsReportedNotDropped) {
  const std::string bad[] = {"\xC3", "\xE2\x82", "\xFF", "\xC0\xAF", "\xED\xA0\x80", "a\x80z"};
  for (const auto& s : bad) {
    auto r = platform::Utf8ToCp1252(s);
    EXPECT_FALSE(r.ok()) << s;
    EXPECT_EQ(r.unrepresentable, std::u32string{0xFFFD});
    EXPECT_NE(r.text.find('?'), std::string::npos);
  }
}

}  // namespace
