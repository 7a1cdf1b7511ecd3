#pragma once
// The daemon inspector: a Terminal window that shows the daemon's pid, log
// and control socket, hints how to talk to the socket by hand, and follows
// the log.

#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel::shell {

// The shell line run in Terminal, for the daemon files of data_dir; every
// path is one shell word, whatever characters it holds.
std::string inspector_script(const std::filesystem::path& data_dir);

// The AppleScript that hands script to a new Terminal window and brings
// Terminal to the front.
std::string inspector_applescript(std::string_view script);

// Starts osascript (found through PATH) with the inspector for the data
// folder, without waiting for it; does nothing without a home folder.
void open_inspector();

}  // namespace vantrel::shell
