#include "data/record_id.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/data_error.h"
#include "tests/common/failing_random_source.h"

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

// A record stored with a blank identifier could never be found by the
// records that link to it: no identifier is an error, never an empty text.
TEST(RecordIdTest, RandomSourceThatFailsIsAnErrorNamingTheReason) {
  {
    test_support::FailingRandomSource failing;
    try {
      const std::string id = NewRecordId();
      ADD_FAILURE() << "an identifier without random bits: \"" << id << "\"";
    } catch (const DataError& error) {
      EXPECT_EQ(error.text().rfind("No identifier for a new record: getrandom", 0), 0u)
          << error.text();
    }
  }
  EXPECT_EQ(NewRecordId().size(), 38u);  // the source works again
}

}  // namespace
}  // namespace data
