/*
 * Resolves a named permission into the commands it allows. run finds the manifest, then looks up
 * one permission or expands the manifest's default set. A set entry names either a permission of
 * the same manifest or another manifest, whose own default set is expanded in turn. Each allowed
 * command is recorded with the key of the manifest it came from, and the first error replaces the
 * whole result.
 */
#include "webshell/acl/permission_resolution.hpp"

#include <algorithm>

namespace webshell::acl {
namespace {

class Resolver {
 public:
  explicit Resolver(const PermissionManifests& manifests) : manifests_(manifests) {}

  base::Outcome<std::vector<GrantedCommand>> run(const NamedPermission& named) {
    const PermissionManifest* manifest = find_manifest(named.manifest);
    if (manifest && named.permission) permission(*manifest, named.manifest, *named.permission);
    if (manifest && !named.permission) default_set(*manifest, named.manifest);
    if (!error_.empty()) return base::Fail{error_};
    return std::move(granted_);
  }

 private:
  const PermissionManifest* find_manifest(std::string_view key) {
    auto it = manifests_.find(key);
    if (it != manifests_.end()) return &it->second;
    fail("unknown permission manifest " + std::string(key));
    return nullptr;
  }

  void permission(const PermissionManifest& manifest, std::string_view key, std::string_view id) {
    auto it = manifest.permissions.find(id);
    if (it == manifest.permissions.end()) {
      return fail("unknown permission " + std::string(id) + " in " + std::string(key));
    }
    for (const std::string& command : it->second.commands.allow) {
      // Only the allow list is granted; a permission reached twice adds its commands again.
      granted_.push_back({std::string(key), command});
    }
  }

  void default_set(const PermissionManifest& manifest, std::string_view key) {
    if (!manifest.default_set) return fail(std::string(key) + " has no default set");
    // open_sets_ is the chain of default sets being expanded. Meeting a key already on it means a
    // cycle, e.g. A's set naming B and B's set naming A.
    if (std::find(open_sets_.begin(), open_sets_.end(), key) != open_sets_.end()) {
      return fail("the default set of " + std::string(key) + " refers to itself");
    }
    open_sets_.push_back(key);
    for (const std::string& entry : manifest.default_set->permissions)
      set_entry(manifest, key, entry);
    open_sets_.pop_back();
  }

  void set_entry(const PermissionManifest& manifest, std::string_view key, std::string_view entry) {
    // After an error the remaining entries are skipped.
    if (!error_.empty()) return;
    // A permission of this manifest is preferred over a manifest of the same name.
    if (manifest.permissions.contains(entry)) return permission(manifest, key, entry);
    auto other = manifests_.find(entry);
    if (other == manifests_.end()) {
      return fail("unknown permission " + std::string(entry) + " in the default set of " +
                  std::string(key));
    }
    default_set(other->second, entry);
  }

  void fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
  }

  const PermissionManifests& manifests_;
  std::vector<std::string_view> open_sets_;
  std::vector<GrantedCommand> granted_;
  std::string error_;
};

}  // namespace

base::Outcome<std::vector<GrantedCommand>> resolve_permission(const PermissionManifests& manifests,
                                                              const NamedPermission& named) {
  return Resolver(manifests).run(named);
}

}  // namespace webshell::acl
