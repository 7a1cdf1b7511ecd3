#pragma once
// Names a table case after its `name` field: in the test's name, in ctest's
// list and in a failure's "where GetParam() = …", instead of a dump of the
// case's bytes. A table's file brings the printer in beside its case type
// with `using vantrel::testing::PrintTo;`, where gtest's lookup finds it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace vantrel::testing {

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& tested) const {
    return tested.param.name;
  }
};

template <class Case>
requires requires(const Case& tested) {
  std::string_view{tested.name};
}
void PrintTo(const Case& tested, std::ostream* out) {
  *out << tested.name;
}

}  // namespace vantrel::testing
