// libcurl as releases before 7.85 answer: the string forms of the protocol
// limits are unknown options there. Everything else is the real library's,
// opened by its path. The application's own dlopen of libcurl returns this
// library instead (how, each system's build says: CMakeLists.txt here).

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdarg>

namespace {

std::atomic<int> refused{0};

template <class Function>
Function* real(const char* name) {
  static void* const library = ::dlopen(VANTREL_REAL_LIBCURL, RTLD_NOW | RTLD_LOCAL);
  return reinterpret_cast<Function*>(::dlsym(library, name));
}

bool unknown_before_7_85(CURLoption option) {
  return option == CURLOPT_PROTOCOLS_STR || option == CURLOPT_REDIR_PROTOCOLS_STR;
}

// Hands an option on to the real library: the argument's type follows from
// the option's number range, for a transfer's options and a multi handle's.
template <class Code, class Handle, class Option>
Code forward_option(const char* name, Handle* handle, Option option, va_list args) {
  auto* forward = real<Code(Handle*, Option, ...)>(name);
  if (option < CURLOPTTYPE_OBJECTPOINT) return forward(handle, option, va_arg(args, long));
  if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
    return forward(handle, option, va_arg(args, curl_off_t));
  return forward(handle, option, va_arg(args, void*));
}

}  // namespace

extern "C" {

// How often a string form was refused, so a test can tell it ran on this library.
int older_curl_refused_options() {
  return refused.load();
}

CURLcode curl_global_init(long flags) {
  return real<decltype(curl_global_init)>("curl_global_init")(flags);
}

CURL* curl_easy_init() {
  return real<decltype(curl_easy_init)>("curl_easy_init")();
}

CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
  if (unknown_before_7_85(option)) {
    ++refused;
    return CURLE_UNKNOWN_OPTION;
  }
  va_list args;
  va_start(args, option);
  CURLcode rc = forward_option<CURLcode>("curl_easy_setopt", handle, option, args);
  va_end(args);
  return rc;
}

// Every piece of information is asked for through a pointer.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
  va_list args;
  va_start(args, info);
  void* into = va_arg(args, void*);
  va_end(args);
  return real<decltype(curl_easy_getinfo)>("curl_easy_getinfo")(handle, info, into);
}

void curl_easy_cleanup(CURL* handle) {
  real<decltype(curl_easy_cleanup)>("curl_easy_cleanup")(handle);
}

const char* curl_easy_strerror(CURLcode code) {
  return real<decltype(curl_easy_strerror)>("curl_easy_strerror")(code);
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
  return real<decltype(curl_slist_append)>("curl_slist_append")(list, text);
}

void curl_slist_free_all(curl_slist* list) {
  real<decltype(curl_slist_free_all)>("curl_slist_free_all")(list);
}

CURLU* curl_url() {
  return real<decltype(curl_url)>("curl_url")();
}

CURLUcode curl_url_set(CURLU* url, CURLUPart part, const char* content, unsigned int flags) {
  return real<decltype(curl_url_set)>("curl_url_set")(url, part, content, flags);
}

CURLUcode curl_url_get(CURLU* url, CURLUPart part, char** content, unsigned int flags) {
  return real<decltype(curl_url_get)>("curl_url_get")(url, part, content, flags);
}

void curl_url_cleanup(CURLU* url) {
  real<decltype(curl_url_cleanup)>("curl_url_cleanup")(url);
}

void curl_free(void* pointer) {
  real<decltype(curl_free)>("curl_free")(pointer);
}

CURLM* curl_multi_init() {
  return real<decltype(curl_multi_init)>("curl_multi_init")();
}

CURLMcode curl_multi_setopt(CURLM* multi, CURLMoption option, ...) {
  va_list args;
  va_start(args, option);
  CURLMcode rc = forward_option<CURLMcode>("curl_multi_setopt", multi, option, args);
  va_end(args);
  return rc;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* handle) {
  return real<decltype(curl_multi_add_handle)>("curl_multi_add_handle")(multi, handle);
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* handle) {
  return real<decltype(curl_multi_remove_handle)>("curl_multi_remove_handle")(multi, handle);
}

CURLMcode curl_multi_socket_action(CURLM* multi, curl_socket_t socket, int mask, int* running) {
  return real<decltype(curl_multi_socket_action)>("curl_multi_socket_action")(multi, socket, mask,
                                                                              running);
}

CURLMsg* curl_multi_info_read(CURLM* multi, int* left) {
  return real<decltype(curl_multi_info_read)>("curl_multi_info_read")(multi, left);
}

CURLMcode curl_multi_cleanup(CURLM* multi) {
  return real<decltype(curl_multi_cleanup)>("curl_multi_cleanup")(multi);
}

}  // extern "C"
