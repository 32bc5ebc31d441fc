#include "data/record_id.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace data {
namespace {

// "{" 8 "-" 4 "-" 4 "-" 4 "-" 12 "}" upper-case hexadecimal digits.
bool HasStoredForm(const std::string& id) {
  if (id.size() != 38 || id.front() != '{' || id.back() != '}') return false;
  for (size_t i = 1; i < 37; ++i) {
    const char c = id[i];
    const bool hyphen = i == 9 || i == 14 || i == 19 || i == 24;
    if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
      return false;
    }
  }
  return true;
}

TEST(RecordIdTest, IdentifiersMadeInTheSameSecondAllDifferAndHaveTheStoredForm) {
  std::set<std::string> seen;
  for (int i = 0; i < 10000; ++i) {
    const std::string id = NewRecordId();
    ASSERT_EQ(id.size(), 38u);
    ASSERT_TRUE(HasStoredForm(id)) << id;
    ASSERT_TRUE(seen.insert(id).second) << "repeated: " << id;
  }
}

}  // namespace
}  // namespace data
