#pragma once
// Where the service is.

#include <string>

namespace vantrel {

inline constexpr const char* BUILT_IN_BASE_URL = "https://app.vantrel.ai";

// The service's web origin, without a trailing "/": VANTREL_BASE_URL when it
// is set and valid UTF-8 (unchanged, even empty), else BUILT_IN_BASE_URL. Read
// afresh on each call.
std::string base_url();

}  // namespace vantrel
