#include "daemon/boot.hpp"

#include "base/home_dir.hpp"
#include "base/path_exists.hpp"
#include "base/quoting.hpp"
#include "base/utf8.hpp"
#include "daemon/folders.hpp"
#include "daemon/macos_tools.hpp"
#include "runtime/child_process.hpp"

namespace vantrel::daemon {

std::string boot_command(std::string_view launcher_word, std::string_view boot_log_word) {
  std::string line = "export PATH=\"";
  for (std::string_view folder : USER_TOOL_FOLDERS) line.append(folder).append(":");
  line +=
      "/usr/bin:/bin:/usr/sbin:/sbin:$PATH\"; "
      "(echo \"---\"; date; echo \"boot_url spawn from desktop app\"; "
      "VANTREL_SKIP_SELF_UPDATE=1 VANTREL_NONINTERACTIVE=1 ";
  line += launcher_word;
  line += " --background; echo \"exit=$?\") >> ";
  line += boot_log_word;
  line += " 2>&1 &";
  return line;
}

void boot_daemon_from(const std::filesystem::path& home) {
  const auto launcher = home / LAUNCHER_PATH;
  if (!base::path_exists(launcher)) return;
  const auto data = home / DATA_DIR_NAME;
  std::error_code ignored;
  // Mode 0777 less the umask, so the boot log below has a folder to go in.
  std::filesystem::create_directories(data, ignored);
  const auto boot_log = data / BOOT_LOG_FILE;
  std::string line = boot_command(base::shell_single_quote(base::path_text(launcher)),
                                  base::shell_single_quote(base::path_text(boot_log)));
  // The shell ends at once; the launcher goes on in its background subshell.
  (void)runtime::spawn_detached_quiet(
      {"/bin/sh", {"/bin/sh", "-c", std::move(line)}, std::nullopt, std::nullopt});
}

void boot_daemon() {
  if (auto home = base::home_dir()) boot_daemon_from(*home);
}

}  // namespace vantrel::daemon
