#pragma once
// The standard folders that pages may ask the path module for, by name:
// the user's folders ("home", "download", ...), the shared ones ("config",
// "cache", ...), the application's own under its identifier ("app_config",
// "app_data", ...) and "resource", the folder of the program itself.

#include <optional>
#include <string>
#include <string_view>

namespace webshell {

struct FolderAnswer {
  bool known = false;               // the name is one of the standard folders
  std::optional<std::string> path;  // absent when this system has no such folder
};

FolderAnswer standard_folder(std::string_view name, std::string_view identifier);

// The names, for the error text of an unknown one.
std::string standard_folder_names();

}  // namespace webshell
