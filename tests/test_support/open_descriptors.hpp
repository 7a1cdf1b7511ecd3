#pragma once
// A helper program that reports the descriptors it was started with (see
// tools/open_descriptors.cpp), and its report read back: whether a child
// holds what it was given and nothing else, on any system.

#include "runtime/child_process.hpp"

#include <filesystem>
#include <map>
#include <string>

namespace vantrel::testing {

// Descriptor number to what it refers to: "null", "pipe", "socket", "file",
// "folder", "device" or "other".
using HeldDescriptors = std::map<int, std::string>;

// The helper, started directly; with a report file, it writes its lines
// there instead of to its standard output.
runtime::Command open_descriptors_command(const std::filesystem::path& report_file = {});

HeldDescriptors read_held_descriptors(const std::string& report);

// What the child holds beyond its three standard streams, as report lines
// for a failure message; empty when it holds nothing more.
std::string beyond_standard_streams(const HeldDescriptors& held);

}  // namespace vantrel::testing
