#include "platform/charset.h"

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

// The upper halves (0x80-0xFF); the lower halves are the same in all three
// character sets.
// Windows-1252 byte -> code page 850 byte.
constexpr unsigned char kCp1252ToCp850[128] = {
    0x45, 0x3F, 0x2C, 0x9F, 0x22, 0x2E, 0x2B, 0x2B,  // 80
    0x5E, 0x25, 0x53, 0x3C, 0x4F, 0x3F, 0x5A, 0x3F,  // 88
    0x3F, 0x27, 0x27, 0x22, 0x22, 0xFA, 0x2D, 0x2D,  // 90
    0x7E, 0x54, 0x73, 0x3E, 0x6F, 0x3F, 0x7A, 0x59,  // 98
    0xFF, 0xAD, 0xBD, 0x9C, 0xCF, 0xBE, 0xDD, 0xF5,  // A0
    0xF9, 0xB8, 0xA6, 0xAE, 0xAA, 0xF0, 0xA9, 0xEE,  // A8
    0xF8, 0xF1, 0xFD, 0xFC, 0xEF, 0xE6, 0xF4, 0xFA,  // B0
    0xF7, 0xFB, 0xA7, 0xAF, 0xAC, 0xAB, 0xF3, 0xA8,  // B8
    0xB7, 0xB5, 0xB6, 0xC7, 0x8E, 0x8F, 0x92, 0x80,  // C0
    0xD4, 0x90, 0xD2, 0xD3, 0xDE, 0xD6, 0xD7, 0xD8,  // C8
    0xD1, 0xA5, 0xE3, 0xE0, 0xE2, 0xE5, 0x99, 0x9E,  // D0
    0x9D, 0xEB, 0xE9, 0xEA, 0x9A, 0xED, 0xE8, 0xE1,  // D8
    0x85, 0xA0, 0x83, 0xC6, 0x84, 0x86, 0x91, 0x87,  // E0
    0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B,  // E8
    0xD0, 0xA4, 0x95, 0xA2, 0x93, 0xE4, 0x94, 0xF6,  // F0
    0x9B, 0x97, 0xA3, 0x96, 0x81, 0xEC, 0xE7, 0x98,  // F8
};

// Code page 850 byte -> Windows-1252 byte.
constexpr unsigned char kCp850ToCp1252[128] = {
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7,  // 80
    0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,  // 88
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9,  // 90
    0xFF, 0xD6, 0xDC, 0xF8, 0xA3, 0xD8, 0xD7, 0x83,  // 98
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA,  // A0
    0xBF, 0xAE, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,  // A8
    0x23, 0x23, 0x23, 0x7C, 0x2B, 0xC1, 0xC2, 0xC0,  // B0
    0xA9, 0x2B, 0x7C, 0x2B, 0x2B, 0xA2, 0xA5, 0x2B,  // B8
    0x2B, 0x2B, 0x2B, 0x2B, 0x2D, 0x2B, 0xE3, 0xC3,  // C0
    0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2D, 0x2B, 0xA4,  // C8
    0xF0, 0xD0, 0xCA, 0xCB, 0xC8, 0x69, 0xCD, 0xCE,  // D0
    0xCF, 0x2B, 0x2B, 0x23, 0x23, 0xA6, 0xCC, 0x23,  // D8
    0xD3, 0xDF, 0xD4, 0xD2, 0xF5, 0xD5, 0xB5, 0xFE,  // E0
    0xDE, 0xDA, 0xDB, 0xD9, 0xFD, 0xDD, 0xAF, 0xB4,  // E8
    0xAD, 0xB1, 0x5F, 0xBE, 0xB6, 0xA7, 0xF7, 0xB8,  // F0
    0xB0, 0xA8, 0xB7, 0xB9, 0xB3, 0xB2, 0x23, 0xA0,  // F8
};

// Windows-1252 bytes 0x80-0x9F -> Unicode (0xA0-0xFF are Latin-1: code
// point = byte).
constexpr char16_t kCp1252HighToUnicode[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

char32_t Cp1252ToUnicode(unsigned char c) {
  if (c >= 0x80 && c < 0xA0) return kCp1252HighToUnicode[c - 0x80];
  return c;
}

// The Windows-1252 byte of a code point, or -1.
int UnicodeToCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i) {
    if (kCp1252HighToUnicode[i] == cp) return 0x80 + i;
  }
  return -1;
}

void AppendUtf8(char32_t cp, std::string* out) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Decodes one UTF-8 sequence at text[*pos]; malformed input gives U+FFFD
// and consumes one byte.
char32_t NextUtf8(std::string_view text, size_t* pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(*pos);
  if (lead < 0x80) {
    ++*pos;
    return lead;
  }
  int extra;
  char32_t cp;
  char32_t min;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1; cp = lead & 0x1F; min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2; cp = lead & 0x0F; min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3; cp = lead & 0x07; min = 0x10000;
  } else {
    ++*pos;
    return 0xFFFD;
  }
  if (*pos + extra >= text.size()) {  // sequence cut off by the end
    ++*pos;
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    unsigned char b = byte(*pos + i);
    if ((b & 0xC0) != 0x80) {
      ++*pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++*pos;
    return 0xFFFD;
  }
  *pos += extra + 1;
  return cp;
}

void AddOnce(char32_t cp, std::u32string* list) {
  if (list->find(cp) == std::u32string::npos) list->push_back(cp);
}

}  // namespace

unsigned char Cp1252ToCp850(unsigned char c) {
  return c < 0x80 ? c : kCp1252ToCp850[c - 0x80];
}

unsigned char Cp850ToCp1252(unsigned char c) {
  return c < 0x80 ? c : kCp850ToCp1252[c - 0x80];
}

namespace {

constexpr uint64_t kHighBits = 0x8080808080808080ull;

uint64_t Word(const char* at) {
  uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// True when one of the 32 bytes at `run` has its high bit set.
bool HasHighByte(const char* run) {
  return ((Word(run) | Word(run + 8) | Word(run + 16) | Word(run + 24)) & kHighBits) != 0;
}

// True when no byte has its high bit set: 32 bytes at a time.
bool AllPlainAscii(const char* data, size_t size) {
  uint64_t any = 0;
  size_t i = 0;
  for (; i + 32 <= size; i += 32) {
    any |= (Word(data + i) | Word(data + i + 8)) | (Word(data + i + 16) | Word(data + i + 24));
  }
  for (; i + 8 <= size; i += 8) any |= Word(data + i);
  unsigned char tail = 0;
  for (; i < size; ++i) tail = static_cast<unsigned char>(tail | data[i]);
  return (any & kHighBits) == 0 && (tail & 0x80) == 0;
}

// Converts the upper half through `table`; the lower half is the same in
// both code pages. Records are mostly plain ASCII: a buffer without a high
// bit is left as it is after one pass over its words, and in the others each
// run of 32 bytes is tested at once and converted byte by byte only when it
// has one.
void ConvertUpperHalf(const unsigned char (&table)[128], char* data, size_t size) {
  if (AllPlainAscii(data, size)) return;
  constexpr size_t kRun = 32;
  size_t i = 0;
  for (; i + kRun <= size; i += kRun) {
    if (!HasHighByte(data + i)) continue;
    for (size_t k = i; k < i + kRun; ++k) {
      const auto c = static_cast<unsigned char>(data[k]);
      if (c >= 0x80) data[k] = static_cast<char>(table[c - 0x80]);
    }
  }
  for (; i < size; ++i) {
    const auto c = static_cast<unsigned char>(data[i]);
    if (c >= 0x80) data[i] = static_cast<char>(table[c - 0x80]);
  }
}

}  // namespace

void Cp1252ToCp850InPlace(char* data, size_t size) {
  ConvertUpperHalf(kCp1252ToCp850, data, size);
}

void Cp850ToCp1252InPlace(char* data, size_t size) {
  ConvertUpperHalf(kCp850ToCp1252, data, size);
}

std::string Cp1252ToCp850(std::string_view text) {
  std::string out(text);
  Cp1252ToCp850InPlace(out.data(), out.size());
  return out;
}

std::string Cp850ToCp1252(std::string_view text) {
  std::string out(text);
  Cp850ToCp1252InPlace(out.data(), out.size());
  return out;
}

std::u32string CannotStoreInCp850(std::string_view cp1252) {
  std::u32string lost;
  for (char ch : cp1252) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) continue;
    if (Cp850ToCp1252(Cp1252ToCp850(c)) != c) AddOnce(Cp1252ToUnicode(c), &lost);
  }
  return lost;
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  size_t i = 0;
  while (i < cp1252.size()) {
    // Runs of ASCII, the most of any address, are copied as they are.
    size_t ascii = i;
    while (ascii < cp1252.size() && static_cast<unsigned char>(cp1252[ascii]) < 0x80) ++ascii;
    out.append(cp1252, i, ascii - i);
    i = ascii;
    if (i < cp1252.size()) {
      AppendUtf8(Cp1252ToUnicode(static_cast<unsigned char>(cp1252[i])), &out);
      ++i;
    }
  }
  return out;
}

Utf8ToCp1252Result Utf8ToCp1252(std::string_view utf8) {
  Utf8ToCp1252Result result;
  result.text.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = NextUtf8(utf8, &pos);
    int byte = UnicodeToCp1252(cp);
    if (byte < 0) {
      AddOnce(cp, &result.unrepresentable);
      result.text.push_back('?');
    } else {
      result.text.push_back(static_cast<char>(byte));
    }
  }
  return result;
}

std::string Utf32ToUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t cp : text) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    AppendUtf8(cp, &out);
  }
  return out;
}

std::u32string Utf8ToUtf32(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) out.push_back(NextUtf8(utf8, &pos));
  return out;
}

}  // namespace platform
