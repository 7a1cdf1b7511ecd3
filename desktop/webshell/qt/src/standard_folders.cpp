#include "standard_folders.hpp"

#include <QCoreApplication>
#include <QStandardPaths>

namespace webshell {
namespace {

struct Folder {
  std::string_view name;
  QStandardPaths::StandardLocation location;
  bool per_application;  // the application's own folder under the location
};

// clang-format off
constexpr Folder kFolders[] = {
    {"home", QStandardPaths::HomeLocation, false},
    {"desktop", QStandardPaths::DesktopLocation, false},
    {"document", QStandardPaths::DocumentsLocation, false},
    {"download", QStandardPaths::DownloadLocation, false},
    {"picture", QStandardPaths::PicturesLocation, false},
    {"audio", QStandardPaths::MusicLocation, false},
    {"video", QStandardPaths::MoviesLocation, false},
    {"public", QStandardPaths::PublicShareLocation, false},
    {"template", QStandardPaths::TemplatesLocation, false},
    {"font", QStandardPaths::FontsLocation, false},
    {"cache", QStandardPaths::GenericCacheLocation, false},
    {"config", QStandardPaths::GenericConfigLocation, false},
    {"data", QStandardPaths::GenericDataLocation, false},
    {"local_data", QStandardPaths::GenericDataLocation, false},
    {"runtime", QStandardPaths::RuntimeLocation, false},
    {"temp", QStandardPaths::TempLocation, false},
    {"app_cache", QStandardPaths::GenericCacheLocation, true},
    {"app_config", QStandardPaths::GenericConfigLocation, true},
    {"app_data", QStandardPaths::GenericDataLocation, true},
    {"app_local_data", QStandardPaths::GenericDataLocation, true},
};
// clang-format on

}  // namespace

FolderAnswer standard_folder(std::string_view name, std::string_view identifier) {
  if (name == "resource") return {true, QCoreApplication::applicationDirPath().toStdString()};
  for (const auto& folder : kFolders) {
    if (folder.name != name) continue;
    std::string path = QStandardPaths::writableLocation(folder.location).toStdString();
    if (path.empty()) return {true, std::nullopt};
    if (folder.per_application) path.append("/").append(identifier);
    return {true, std::move(path)};
  }
  return {};
}

std::string standard_folder_names() {
  std::string names;
  for (const auto& folder : kFolders) names.append(folder.name).append(", ");
  return names + "resource";
}

}  // namespace webshell
