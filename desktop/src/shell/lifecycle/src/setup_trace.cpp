#include "shell/lifecycle/setup_trace.hpp"

#include "base/unique_fd.hpp"
#include "base/utf8.hpp"
#include "daemon/folders.hpp"
#include "daemon/installation.hpp"
#include "daemon/liveness_probe.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vantrel::shell {
namespace {

// The working folder between double quotes; quote, backslash and control
// bytes are escaped so the line stays one line.
std::string quoted_path(std::string_view path) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (char byte : path) {
    const auto c = static_cast<unsigned char>(byte);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + '"';
}

std::string time_pair(const std::timespec& t) {
  return "{ tv_sec: " + std::to_string(static_cast<long long>(t.tv_sec)) +
         ", tv_nsec: " + std::to_string(static_cast<long>(t.tv_nsec)) + " }";
}

std::optional<std::string> working_folder() {
  std::error_code error;
  auto cwd = std::filesystem::current_path(error);
  if (error) return std::nullopt;
  return cwd.string();
}

const char* truth(bool value) {
  return value ? "true" : "false";
}

void overwrite_file(const std::string& path, std::string_view content) {
  const base::UniqueFd file{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)};
  if (file.fd < 0) return;
  while (!content.empty()) {
    ssize_t written = ::write(file.fd, content.data(), content.size());
    if (written <= 0) break;
    content.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

std::string setup_trace_line(const SetupTraceFacts& facts) {
  return "setup() fired at " + time_pair(facts.started) + "  HOME=" + facts.home +
         "  cwd=" + (facts.cwd ? "Some(" + quoted_path(*facts.cwd) + ")" : std::string("None")) +
         "  alive_pre=" + truth(facts.alive_pre) + "  is_installed=" + truth(facts.installed) +
         "\n";
}

std::string home_text() {
  const char* home = std::getenv("HOME");
  if (!home || base::utf8_error(home)) return {};
  return home;
}

void write_setup_trace(std::string_view home) {
  const auto path = std::filesystem::path(home) / daemon::DATA_DIR_NAME / daemon::SETUP_TRACE_FILE;
  SetupTraceFacts facts;
  facts.home = std::string(home);
  std::timespec_get(&facts.started, TIME_UTC);
  facts.cwd = working_folder();
  facts.alive_pre = daemon::probe_daemon().alive;
  facts.installed = daemon::is_installed();
  overwrite_file(path.string(), setup_trace_line(facts));
}

}  // namespace vantrel::shell
