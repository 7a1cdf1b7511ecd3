#pragma once
// The application's access table, built from the catalogue at start-up. Its
// policy: the application's eighteen commands, the default sets of webshell's
// core modules and of the dialog, notification, process and shell plugins,
// and hiding, showing and focusing a window; from the window "main" only, on
// the embedded pages, on the service's main host over HTTPS and on any
// subdomain of the service's domain over HTTPS.

#include "base/outcome.hpp"
#include "webshell/acl/access_table.hpp"

namespace vantrel::shell {

// A failure (a pattern that does not compile, or a table that disagrees with
// the application's command table) must end start-up.
base::Outcome<webshell::acl::ResolvedAccessTable> build_resolved_access_table();

}  // namespace vantrel::shell
