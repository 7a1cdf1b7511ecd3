#pragma once
#include "webshell/context.hpp"

namespace vantrel {

// Puts the permission catalogue and the access check into the context.
void install_access_check(webshell::Context& context);

}  // namespace vantrel
