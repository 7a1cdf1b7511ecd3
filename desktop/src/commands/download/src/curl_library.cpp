#include "curl_library.hpp"

#include "curl_library_file.hpp"
#include "system_tls.hpp"

#include <dlfcn.h>

#include <optional>

namespace vantrel::commands::download {
namespace {

struct Loaded {
  std::optional<CurlLibrary> api;
  std::string error;
};

std::string last_dl_error() {
  const char* text = ::dlerror();
  return text ? text : "unknown error";
}

template <class Pointer>
bool resolve(void* library, const char* name, Pointer& into) {
  into = reinterpret_cast<Pointer>(::dlsym(library, name));
  return into != nullptr;
}

Loaded open_library() {
  void* library = ::dlopen(curl_library_file(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return {std::nullopt, last_dl_error()};
  CurlLibrary api{};
  const bool complete = resolve(library, "curl_easy_init", api.easy_init) &&
                        resolve(library, "curl_easy_setopt", api.easy_setopt) &&
                        resolve(library, "curl_easy_getinfo", api.easy_getinfo) &&
                        resolve(library, "curl_easy_cleanup", api.easy_cleanup) &&
                        resolve(library, "curl_easy_strerror", api.easy_strerror) &&
                        resolve(library, "curl_slist_append", api.slist_append) &&
                        resolve(library, "curl_slist_free_all", api.slist_free_all) &&
                        resolve(library, "curl_url", api.url) &&
                        resolve(library, "curl_url_set", api.url_set) &&
                        resolve(library, "curl_url_get", api.url_get) &&
                        resolve(library, "curl_url_cleanup", api.url_cleanup) &&
                        resolve(library, "curl_free", api.free) &&
                        resolve(library, "curl_multi_init", api.multi_init) &&
                        resolve(library, "curl_multi_setopt", api.multi_setopt) &&
                        resolve(library, "curl_multi_add_handle", api.multi_add_handle) &&
                        resolve(library, "curl_multi_remove_handle", api.multi_remove_handle) &&
                        resolve(library, "curl_multi_socket_action", api.multi_socket_action) &&
                        resolve(library, "curl_multi_info_read", api.multi_info_read) &&
                        resolve(library, "curl_multi_cleanup", api.multi_cleanup);
  if (!complete) return {std::nullopt, last_dl_error()};
  decltype(&curl_global_init) global_init = nullptr;
  if (!resolve(library, "curl_global_init", global_init)) return {std::nullopt, last_dl_error()};
  // Once, before any handle exists; the library stays open until the end.
  prefer_system_tls(library);
  global_init(CURL_GLOBAL_DEFAULT);
  return {api, {}};
}

const Loaded& loaded() {
  static const Loaded library = open_library();
  return library;
}

}  // namespace

const CurlLibrary* curl_library() {
  const auto& library = loaded();
  return library.api ? &*library.api : nullptr;
}

std::string curl_library_error() {
  return loaded().error;
}

}  // namespace vantrel::commands::download
