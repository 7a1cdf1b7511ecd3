#pragma once
// Reads a small file whole, such as a pid file or a connect file.

#include "base/outcome.hpp"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace base {

// Far above any pid file or connect file the daemon writes.
inline constexpr std::size_t SMALL_FILE_LIMIT = std::size_t{1} << 20;

// The file's bytes, or the system's reason it cannot be read. Only a regular
// file is read: a FIFO or a device in the file's place would otherwise hang
// the caller (often the main thread) or never end. A folder fails as reading
// it would ("Is a directory"), anything else with "not a regular file", and a
// file of more than limit bytes with "File too large" (EFBIG).
Outcome<std::string> read_small_file(const std::filesystem::path& path,
                                     std::size_t limit = SMALL_FILE_LIMIT);

// The same, and only when the content is valid UTF-8.
std::optional<std::string> read_utf8_file(const std::filesystem::path& path);

}  // namespace base
