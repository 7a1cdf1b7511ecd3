#include "test_support/open_descriptors.hpp"

#include <sstream>

namespace vantrel::testing {

runtime::Command open_descriptors_command(const std::filesystem::path& report_file) {
  runtime::Command command{VANTREL_OPEN_DESCRIPTORS, {VANTREL_OPEN_DESCRIPTORS}, {}, {}};
  if (!report_file.empty()) command.argv.push_back(report_file.string());
  return command;
}

HeldDescriptors read_held_descriptors(const std::string& report) {
  HeldDescriptors held;
  std::istringstream lines(report);
  int fd = -1;
  std::string kind;
  while (lines >> fd >> kind) held[fd] = kind;
  return held;
}

std::string beyond_standard_streams(const HeldDescriptors& held) {
  std::string extra;
  for (const auto& [fd, kind] : held) {
    if (fd > 2) extra += std::to_string(fd) + " " + kind + "\n";
  }
  return extra;
}

}  // namespace vantrel::testing
