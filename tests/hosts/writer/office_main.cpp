// The test programs that need Writer start one for all their cases.

#include <gtest/gtest.h>

#include "tests/hosts/writer/office_fixture.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new writer_test::Office);
  return RUN_ALL_TESTS();
}
