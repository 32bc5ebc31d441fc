// Makes the system's random source fail while a FailingRandomSource lives,
// in a test program that links failing_random_source.cpp: that file
// replaces getrandom(2) for the whole program, and forwards every call to
// the kernel while no FailingRandomSource lives.

#ifndef VELORIN_TESTS_COMMON_FAILING_RANDOM_SOURCE_H_
#define VELORIN_TESTS_COMMON_FAILING_RANDOM_SOURCE_H_

namespace test_support {

class FailingRandomSource {
 public:
  FailingRandomSource();
  ~FailingRandomSource();
  FailingRandomSource(const FailingRandomSource&) = delete;
  FailingRandomSource& operator=(const FailingRandomSource&) = delete;
};

}  // namespace test_support

#endif  // VELORIN_TESTS_COMMON_FAILING_RANDOM_SOURCE_H_
