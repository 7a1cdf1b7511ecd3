#include "runtime/child_process.hpp"
#include "test_support/case_name.hpp"
#include "test_support/run_task.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using vantrel::testing::PrintTo;

using vantrel::testing::run_task;

runtime::Command sh(std::string script) {
  return {"sh", {"sh", "-c", std::move(script)}, std::nullopt, std::nullopt};
}

// The first `size` bytes that `seq 1 N` prints: every chunk differs from its
// neighbours, so a lost, doubled or misplaced chunk shows.
std::string counting_text(std::size_t size) {
  std::string text;
  for (int i = 1; text.size() < size; ++i) text += std::to_string(i) + "\n";
  text.resize(size);
  return text;
}

std::string print_counting(std::size_t size) {
  return "seq 1 3000000 | head -c " + std::to_string(size);
}

// Names the first byte that differs rather than printing megabytes.
testing::AssertionResult same_bytes(const std::string& got, const std::string& expected) {
  if (got == expected) return testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < got.size() && at < expected.size() && got[at] == expected[at]) ++at;
  return testing::AssertionFailure() << got.size() << " bytes came, " << expected.size()
                                     << " expected; the first difference is at byte " << at;
}

struct SizeCase {
  const char* name;
  std::size_t bytes;
};

// Sizes on both sides of where a capture moves to its large buffer (4 MiB).
class LargeOutput : public testing::TestWithParam<SizeCase> {};

TEST_P(LargeOutput, ArrivesWholeOnBothStreamsOfEitherRun) {
  const std::string expected = counting_text(GetParam().bytes);
  const std::string print = print_counting(GetParam().bytes);
  const auto command = sh(print + "; " + print + " >&2");
  auto ran = run_task(runtime::run(command));
  EXPECT_TRUE(same_bytes(ran.output.out, expected)) << "run, standard output";
  EXPECT_TRUE(same_bytes(ran.output.err, expected)) << "run, standard error";
  auto blocking = runtime::run_blocking(command);
  EXPECT_TRUE(same_bytes(blocking.output.out, expected)) << "run_blocking, standard output";
  EXPECT_TRUE(same_bytes(blocking.output.err, expected)) << "run_blocking, standard error";
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargeOutput,
                         testing::Values(SizeCase{"one_pipe_full", 65536},
                                         SizeCase{"just_below_large", (4u << 20) - 1},
                                         SizeCase{"exactly_large", 4u << 20},
                                         SizeCase{"just_above_large", (4u << 20) + 1},
                                         SizeCase{"several_megabytes", (9u << 20) + 7}),
                         vantrel::testing::CaseName());

TEST(ChildRun, EchoesMegabytesOfInputThroughCatUnchanged) {
  const std::string input = counting_text((12u << 20) + 3);
  auto r = run_task(runtime::run(sh("cat"), input));
  EXPECT_FALSE(r.write_error);
  EXPECT_EQ(r.output.exit_code, 0);
  EXPECT_TRUE(same_bytes(r.output.out, input));
}

}  // namespace
