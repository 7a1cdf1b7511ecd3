#pragma once
// The application's catalogue and access table, built once for the tests
// that read them.

#include "shell/access/permission_manifests.hpp"
#include "shell/access/resolved_access_table.hpp"

#include <gtest/gtest.h>

namespace acl_test {

inline const webshell::acl::PermissionManifests& application_catalogue() {
  static const webshell::acl::PermissionManifests manifests =
      vantrel::shell::permission_manifests();
  return manifests;
}

inline const webshell::acl::ResolvedAccessTable& application_table() {
  static const auto built = vantrel::shell::build_resolved_access_table();
  if (!built) ADD_FAILURE() << built.error();
  return built.value();
}

}  // namespace acl_test
