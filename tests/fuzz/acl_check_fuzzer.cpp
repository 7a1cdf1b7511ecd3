// Feeds the access check callers of every shape (a page URL of any bytes, any
// window and webview label, known and unknown command keys) and compares each
// decision with a plain statement of the policy: a known key, window "main",
// and either the embedded pages or an HTTPS page whose host is the service's
// main host or lies below the service's domain, on the default port.

#include "expected_access_keys.hpp"

#include "shell/access/resolved_access_table.hpp"

#include "webshell/acl/access_check.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

namespace {

using webshell::acl::Caller;

const webshell::acl::ResolvedAccessTable& table() {
  static const auto built = vantrel::shell::build_resolved_access_table();
  if (!built) {
    std::fprintf(stderr, "%s\n", built.error().c_str());
    std::abort();
  }
  return built.value();
}

bool known_key(const std::string& key) {
  static const std::set<std::string, std::less<>> keys(acl_test::EXPECTED_ACCESS_KEYS.begin(),
                                                       acl_test::EXPECTED_ACCESS_KEYS.end());
  return keys.contains(key);
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  return out;
}

bool plain_host(const std::string& host) {
  return std::all_of(host.begin(), host.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
  });
}

bool https_default_port(std::string_view port) {
  if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  port.remove_prefix(std::min(port.find_first_not_of('0'), port.size()));
  return port.empty() ? false : port == "443";
}

// Read as a browser reads it: the authority runs to the first "/", "?" or
// "#", the host follows its last "@" and ends at its first ":".
bool service_page(std::string_view url) {
  for (char c : url) {
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f) return false;
  }
  if (lower(url.substr(0, 8)) != "https://") return false;
  std::string_view authority = url.substr(8, url.substr(8).find_first_of("/?#"));
  if (authority.find('\\') != std::string_view::npos) return false;
  std::string_view host_port = authority.substr(authority.rfind('@') + 1);
  std::size_t colon = host_port.find(':');
  std::string host = lower(host_port.substr(0, colon));
  if (colon != std::string_view::npos) {
    std::string_view port = host_port.substr(colon + 1);
    if (!port.empty() && !https_default_port(port)) return false;
  }
  if (!plain_host(host)) return false;
  return host == "app.vantrel.ai" || host.ends_with(".vantrel.ai");
}

bool expected_admission(const std::string& key, const Caller& caller) {
  if (!known_key(key) || caller.window_label != "main") return false;
  return caller.local || service_page(caller.url);
}

// One of the choices with a few random bytes after it, or random bytes alone.
std::string pick(FuzzedDataProvider& in, std::initializer_list<const char*> choices) {
  std::size_t index = in.ConsumeIntegralInRange<std::size_t>(0, choices.size());
  if (index == choices.size()) return in.ConsumeRandomLengthString(64);
  return *(choices.begin() + index) + in.ConsumeRandomLengthString(4);
}

std::string pick_key(FuzzedDataProvider& in) {
  auto index = in.ConsumeIntegral<std::uint8_t>();
  if (index >= acl_test::EXPECTED_ACCESS_KEYS.size()) return in.ConsumeRandomLengthString(48);
  std::string key(acl_test::EXPECTED_ACCESS_KEYS[index]);
  return in.ConsumeBool() ? key : key + in.ConsumeRandomLengthString(4);
}

// Scheme, user information, host and port drawn from near misses, so that
// the deceptive shapes come up often; the rest of the input is the tail.
std::string compose_url(FuzzedDataProvider& in) {
  std::string url = pick(in, {"https://", "http://", "HTTPS://", "https:", "wss://"});
  if (in.ConsumeBool()) url += in.ConsumeRandomLengthString(16) + "@";
  url += pick(in, {"app.vantrel.ai", "a.b.vantrel.ai", "vantrel.ai", "APP.Vantrel.AI",
                   "app.vantrel.ai.evil.example", "evil.example", "[::1]"});
  if (in.ConsumeBool()) url += ":" + pick(in, {"443", "0443", "8443", ""});
  return url + in.ConsumeRemainingBytesAsString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  Caller caller;
  caller.local = in.ConsumeBool();
  caller.window_label = pick(in, {"main", "other", ""});
  caller.webview_label = pick(in, {"main", "other"});
  std::string key = pick_key(in);
  caller.url = compose_url(in);

  webshell::acl::Decision decision = webshell::acl::check(table(), key, caller);
  if (decision.admitted != expected_admission(key, caller) ||
      decision.admitted == decision.grants.empty()) {
    std::fprintf(stderr, "decision %d for key [%s] window [%s] local %d url [%s]\n",
                 decision.admitted, key.c_str(), caller.window_label.c_str(), caller.local,
                 caller.url.c_str());
    std::abort();
  }
  return 0;
}
