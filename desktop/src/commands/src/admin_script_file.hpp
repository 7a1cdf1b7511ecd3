#pragma once
// The administrator runner's temporary script file. The temporary folder may
// be shared with other users, so the file is always made new: never an
// existing file opened, never a planted link followed.

#include "commands/result.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace vantrel::commands {

// TMPDIR when set and not empty, else the system's per-user temporary folder,
// else "/tmp".
std::filesystem::path admin_temp_folder();

// Creates "vantrel-install-{clock()}.sh" in folder with O_CREAT|O_EXCL|O_NOFOLLOW
// and mode 0600 and writes contents into it. A name that is taken is tried
// again with a fresh timestamp a few times. Fails with "write script: {}";
// a file that was created and could not be written is removed first.
base::Outcome<std::filesystem::path> create_admin_script_file(
    const std::filesystem::path& folder, std::string_view contents,
    const std::function<std::uint64_t()>& clock);

}  // namespace vantrel::commands
