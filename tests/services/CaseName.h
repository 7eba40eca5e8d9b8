#pragma once

#include <gtest/gtest.h>

#include <string>

namespace klonkeroo::test {

// Names each parameterized case after its `Name` field, so failures read as the case they are.
struct CaseName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& tested) const {
    return tested.param.Name;
  }
};

}  // namespace klonkeroo::test
