#include "exchange/street_split.h"

#include <vector>

#include "exchange/text_encoding.h"

namespace exchange {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

std::string Joined(const std::vector<std::string>& words, size_t from, size_t to) {
  std::string text;
  for (size_t i = from; i < to; ++i) {
    if (!text.empty()) text += ' ';
    text += words[i];
  }
  return text;
}

bool IsBoxWord(const std::string& word) {
  const std::string w = Lower(word);
  return w == "bus" || w == "bte" || w == "boite" || w == "bo\xC3\xAEte" || w == "box";
}

// Additions are short: a letter, a floor ("II", "hs"), "bus 3", "-1".
constexpr size_t kLongestAddition = 10;

}  // namespace

StreetParts SplitStreet(std::string_view line) {
  const std::vector<std::string> words = Words(line);
  StreetParts whole{Joined(words, 0, words.size()), "", ""};
  // The last word that begins with a digit, behind at least one word.
  for (size_t i = words.size(); i-- > 1;) {
    if (!IsDigit(words[i][0])) continue;
    // Belgian box numbers belong to the addition: "Markt 5 bus 3".
    if (i >= 3 && IsBoxWord(words[i - 1]) && IsDigit(words[i - 2][0])) i -= 2;
    const std::string& word = words[i];
    size_t digits = 0;
    while (digits < word.size() && IsDigit(word[digits])) ++digits;
    std::string addition = word.substr(digits);
    if (!addition.empty() && (addition[0] == '-' || addition[0] == '/')) addition.erase(0, 1);
    const std::string rest = Joined(words, i + 1, words.size());
    if (!rest.empty()) addition += (addition.empty() ? "" : " ") + rest;
    if (CharacterCount(addition) > kLongestAddition || words.size() - i > 3) return whole;
    // A number within the street's own name ("Plein 1944 3") is not the
    // house number when a later word is a number as well: the loop found
    // the last one first.
    return {Joined(words, 0, i), word.substr(0, digits), addition};
  }
  return whole;
}

std::string JoinStreet(const StreetParts& parts) {
  std::string line = parts.street;
  for (const std::string* part : {&parts.number, &parts.addition}) {
    if (part->empty()) continue;
    if (!line.empty()) line += ' ';
    line += *part;
  }
  return line;
}

}  // namespace exchange
