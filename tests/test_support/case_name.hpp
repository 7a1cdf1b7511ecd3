#pragma once
// Names a table case after its `name` field in the test's output.

#include <gtest/gtest.h>

#include <string>

namespace vantrel::testing {

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& tested) const {
    return tested.param.name;
  }
};

}  // namespace vantrel::testing
