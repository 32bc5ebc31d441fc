// The records the append benchmarks load, the same for the engine and for
// the SQLite reference:
//   - PlainOrganization(i): the organization of BM_AppendRecords (11 of the
//     30 fields set, remarks on every fourth record);
//   - Organizations(): the 100,000 organizations of BM_AppendWithFourTags
//     (50 address books, random names, streets, postcodes and places).
#ifndef VELORIN_BENCH_ENGINE_ORGANIZATION_RECORDS_H_
#define VELORIN_BENCH_ENGINE_ORGANIZATION_RECORDS_H_

#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

// Field number (1-based, organization layout) and text.
using FieldTexts = std::vector<std::pair<int, std::string>>;

// Builds record i from i alone: 11 field texts, plus the remarks memo (field 30) when i is a
// multiple of 4. So record 8 gets 12 pairs, record 5 gets 11, and 25,000 of 100,000 records carry
// remarks.
inline FieldTexts PlainOrganization(uint32_t i) {
  char id[40];
  // The first group is i in hex and the last is i times 7919. Below 100,000 the product stays
  // under 2^32, and distinct values of i keep the ids distinct.
  std::snprintf(id, sizeof id, "{%08X-0000-4000-8000-%012X}", i, i * 7919u);
  FieldTexts fields = {{1, id},
                       {2, "{00000001-0000-4000-8000-000000000001}"},
                       {3, "Organisatie " + std::to_string(i)},
                       {5, "Stationsstraat"},
                       {6, std::to_string(i % 300 + 1)},
                       {8, "1234 AB"},
                       {9, "Amsterdam"},
                       {10, "NL"},
                       {21, "Stationsstraat " + std::to_string(i % 300 + 1)},
                       {24, "020-1234567"},
                       {28, "info@example.nl"}};
  if (i % 4 == 0) {
    // The remarks hold a CR LF line break, so the memo text spans two lines.
    fields.push_back({30, "Remarks for organisation " + std::to_string(i) +
                              "\r\nSecond line of the remarks."});
  }
  return fields;
}

struct Organization {
  std::string id, book, name, street, postcode, place;
};

inline constexpr int kOrganizationCount = 100000;

// The six draws give 8, 4, 3, 3, 8 and 4 hex digits. With the fixed 4 and 8, the dashes and the
// braces, that makes 38 characters, which fits the 40-byte buffer and the 38-wide id fields.
inline std::string RandomGuid(std::mt19937& rng) {
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-4%03X-8%03X-%08X%04X}",
                static_cast<unsigned>(rng()), static_cast<unsigned>(rng() & 0xFFFF),
                static_cast<unsigned>(rng() & 0xFFF), static_cast<unsigned>(rng() & 0xFFF),
                static_cast<unsigned>(rng()), static_cast<unsigned>(rng() & 0xFFFF));
  return text;
}

// The same organizations for every benchmark and every run.
inline const std::vector<Organization>& Organizations() {
  // A static local of an inline function: built on the first call, once per program, and shared by
  // every benchmark that includes the header.
  static const std::vector<Organization> list = [] {
    constexpr int kBooks = 50;
    // Everything below draws from this one fixed-seed generator in a fixed sequence, so changing
    // or reordering any draw changes every later record.
    std::mt19937 rng(2024);
    std::vector<std::string> books;
    for (int i = 0; i < kBooks; ++i) books.push_back(RandomGuid(rng));
    static const char* const syllables[] = {"van", "der", "berg", "hout", "man", "kamp",
                                            "stra", "dijk", "bos", "veld", "meer", "hof"};
    // Joins the given number of random syllables and capitalizes the first letter by subtracting
    // 32. This works because every syllable starts with a lowercase ASCII letter; word(2) might
    // give "Bergdijk".
    auto word = [&](int parts) {
      std::string w;
      for (int i = 0; i < parts; ++i) w += syllables[rng() % 12];
      w[0] = static_cast<char>(w[0] - 32);
      return w;
    };
    std::vector<Organization> out;
    out.reserve(kOrganizationCount);
    for (int i = 0; i < kOrganizationCount; ++i) {
      char pc[12];
      // A postcode of four digits from 1000 to 9999, a space and two capitals, such as "4821 KQ".
      std::snprintf(pc, sizeof pc, "%04u %c%c", 1000 + static_cast<unsigned>(rng() % 9000),
                    static_cast<char>('A' + rng() % 26), static_cast<char>('A' + rng() % 26));
      // The braced list is evaluated left to right: id, book, name, street, then place.
      out.push_back({RandomGuid(rng), books[rng() % kBooks], word(3) + " " + word(2) + " B.V.",
                     word(2) + "straat " + std::to_string(1 + rng() % 300), pc, word(2)});
    }
    return out;
  }();
  return list;
}

#endif  // VELORIN_BENCH_ENGINE_ORGANIZATION_RECORDS_H_
