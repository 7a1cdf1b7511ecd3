#pragma once
#include <gtest/gtest.h>

#include <string>

namespace vantrel::testing {

// Names a table's cases after their `name` field in the test's output.
struct CaseName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& case_info) const {
    return case_info.param.name;
  }
};

}  // namespace vantrel::testing
