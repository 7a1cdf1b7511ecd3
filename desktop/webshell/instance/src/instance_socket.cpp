#include "webshell/instance/instance_socket.hpp"

#include "webshell/instance/private_folder.hpp"

#include <unistd.h>

#include <cstdlib>

namespace webshell::instance {

std::optional<std::string> instance_socket_path_in(const std::string& identifier,
                                                   const std::string& runtime_dir,
                                                   const std::string& temp_dir) {
  const std::string name = identifier + ".instance";
  if (!runtime_dir.empty()) return runtime_dir + "/" + name;
  // The temporary folder is everyone's: the socket goes into a folder that
  // only this user can write to, so nobody can plant one there first.
  const std::string folder = temp_dir + "/" + identifier + "-" + std::to_string(::geteuid());
  if (!make_private_folder(folder)) return std::nullopt;
  return folder + "/" + name;
}

std::optional<std::string> instance_socket_path(const std::string& identifier) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return instance_socket_path_in(identifier, runtime ? runtime : "", "/tmp");
}

}  // namespace webshell::instance
