#pragma once
// The access check that every call from a page passes before anything of the
// command runs: a lookup of the key as invoked in `denied`, one in `allowed`,
// and a scan of that key's grants for one that matches the caller.

#include "webshell/acl/access_table.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace webshell::acl {

// Who is calling, as the bridge knows it; never the page's own word.
struct Caller {
  bool local = false;  // the page is served from the embedded assets
  std::string url;     // the page's full URL; read only when not local
  std::string window_label;
  std::string webview_label;
};

struct Decision {
  bool admitted = false;
  // The grants that matched; they point into the table, which outlives every call.
  std::vector<const AccessGrant*> grants;
};

Decision check(const ResolvedAccessTable& table, std::string_view key, const Caller& caller);

}  // namespace webshell::acl
