// Named case tables for GoogleTest's TEST_P: case printing and the test-name generator.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// An unnamed namespace: each test file gets its own copy, next to its own case structs (the
// printer must be found by argument-dependent lookup in the cases' own namespace).
namespace {

// Prints a table case by its name, so test names and failures read well.
template <typename Case>
requires requires(const Case& c) {
  std::string(c.name);
}
std::ostream& operator<<(std::ostream& os, const Case& c) {
  return os << c.name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P for tables of cases with a `name`.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

}  // namespace
