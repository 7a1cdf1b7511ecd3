#pragma once
// Text from outside is bytes: child output, files, paths, the environment.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// UTF-8 with every invalid sequence replaced by U+FFFD (one per maximal
// invalid subpart, as the Unicode standard recommends).
std::string decode_utf8_lossy(std::string_view bytes);
// nullopt for valid UTF-8, else a message naming the first bad byte.
std::optional<std::string> utf8_error(std::string_view bytes);
// A path's bytes as text, lossy.
std::string path_text(const std::filesystem::path& path);

}  // namespace base
