#include "commands/connect_info_command.hpp"

#include <daemon/connect_info.hpp>
#include <daemon/folders.hpp>

namespace vantrel::commands {

Answer read_connect_info(const std::optional<std::filesystem::path>& config_dir) {
  if (!config_dir) return base::Fail{"no home dir"};
  return answer_of(daemon::read_connect_info_in(*config_dir));
}

Answer read_connect_info() {
  return read_connect_info(daemon::config_dir());
}

}  // namespace vantrel::commands
