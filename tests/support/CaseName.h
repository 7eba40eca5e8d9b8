#pragma once
// Table tests name each case after its `Name`, so a failure reads as the case it is:
//   INSTANTIATE_TEST_SUITE_P(Kinds, Blows, ::testing::ValuesIn(kCases), test::CaseName());

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace klonkeroo::test {

struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& tested) const {
    return tested.param.Name;
  }
};

// Prints a case of a table as its name.
template <class Case>
requires requires(const Case& c) {
  std::string(c.Name);
}
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.Name;
}

}  // namespace klonkeroo::test
