// The proxy of the system's network settings, as CFNetwork hands it out:
// the HTTPS proxy, its port and the hosts that bypass it.

#include "system_proxy_settings.hpp"

#include <CFNetwork/CFNetwork.h>
#include <CoreFoundation/CoreFoundation.h>

#include <string>
#include <vector>

namespace vantrel::commands::download {
namespace {

std::string text_of(CFTypeRef value) {
  if (value == nullptr || CFGetTypeID(value) != CFStringGetTypeID()) return {};
  auto string = static_cast<CFStringRef>(value);
  const CFIndex size =
      CFStringGetMaximumSizeForEncoding(CFStringGetLength(string), kCFStringEncodingUTF8) + 1;
  std::vector<char> buffer(static_cast<std::size_t>(size));
  if (!CFStringGetCString(string, buffer.data(), size, kCFStringEncodingUTF8)) return {};
  return buffer.data();
}

int number_of(CFTypeRef value) {
  int number = 0;
  if (value != nullptr && CFGetTypeID(value) == CFNumberGetTypeID()) {
    CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberIntType, &number);
  }
  return number;
}

std::vector<std::string> texts_of(CFTypeRef value) {
  std::vector<std::string> texts;
  if (value == nullptr || CFGetTypeID(value) != CFArrayGetTypeID()) return texts;
  auto array = static_cast<CFArrayRef>(value);
  for (CFIndex i = 0; i < CFArrayGetCount(array); ++i) {
    texts.push_back(text_of(CFArrayGetValueAtIndex(array, i)));
  }
  return texts;
}

}  // namespace

SystemProxySettings read_system_proxy_settings() {
  SystemProxySettings settings;
  CFDictionaryRef proxies = CFNetworkCopySystemProxySettings();
  if (proxies == nullptr) return settings;
  settings.https_enabled =
      number_of(CFDictionaryGetValue(proxies, kCFNetworkProxiesHTTPSEnable)) != 0;
  settings.https_host = text_of(CFDictionaryGetValue(proxies, kCFNetworkProxiesHTTPSProxy));
  settings.https_port = number_of(CFDictionaryGetValue(proxies, kCFNetworkProxiesHTTPSPort));
  settings.exceptions = texts_of(CFDictionaryGetValue(proxies, kCFNetworkProxiesExceptionsList));
  CFRelease(proxies);
  return settings;
}

}  // namespace vantrel::commands::download
