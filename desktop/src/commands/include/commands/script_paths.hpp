#pragma once
// The search path an install script gets: the usual tool folders and the
// user's Node.js installs (nvm, volta, ~/.local, n) in front of PATH, so a
// script finds the node the user already has.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::commands {

// The folders "{folder}/{entry}/bin" that hold a "node", for each entry of
// folder that is itself a folder (a symbolic link to one is not), in listing
// order.
std::vector<std::filesystem::path> find_node_bin_dirs(const std::filesystem::path& folder);

// The greatest of find_node_bin_dirs(home/.nvm/versions/node) in path order,
// as text: byte order of the version names, so "v9" wins over "v20".
std::optional<std::string> nvm_bin_dir(const std::filesystem::path& home);

// The folders to put in front of the user's PATH: /usr/local/bin and
// /opt/homebrew/bin unless current_path has them, then (with a home folder)
// the nvm folder and ~/.volta/bin, ~/.local/bin, ~/n/bin where node is.
std::vector<std::string> script_path_extras(std::string_view current_path,
                                            const std::optional<std::filesystem::path>& home);

// The extras, then the current path, all joined with ":".
std::string extended_path(const std::vector<std::string>& extras, std::string_view current_path);

}  // namespace vantrel::commands
