// Where a page's script url leads: paths on the service, https addresses on
// its origin only, never plain HTTP.

#include <commands/download/script_address.hpp>
#include <commands/download/script_download.hpp>

#include <gtest/gtest.h>

namespace vantrel::commands::download {
namespace {

struct AddressCase {
  const char* base;
  const char* url;
  std::string expected;  // the address, or the refusal
};

TEST(ScriptAddress, PathsJoinTheBaseAndHttpsAddressesMustShareItsOrigin) {
  const std::string plain(PLAIN_HTTP_REFUSAL);
  const std::string foreign(FOREIGN_ORIGIN_REFUSAL);
  const AddressCase cases[] = {
      {"https://app.vantrel.ai", "/install.sh", "https://app.vantrel.ai/install.sh"},
      {"https://app.vantrel.ai", "install.sh", "https://app.vantrel.ai/install.sh"},
      {"https://app.vantrel.ai", "", "https://app.vantrel.ai/"},
      {"https://app.vantrel.ai", "//evil.example/x.sh",
       "https://app.vantrel.ai//evil.example/x.sh"},
      {"https://app.vantrel.ai", "HTTP://evil.example/x.sh",
       "https://app.vantrel.ai/HTTP://evil.example/x.sh"},
      {"https://app.vantrel.ai/", "/install.sh", "https://app.vantrel.ai//install.sh"},
      {"https://app.vantrel.ai", "http://app.vantrel.ai/install.sh", plain},
      {"http://plain.example", "/install.sh", plain},
      {"http://plain.example", "https://plain.example/install.sh", foreign},
      {"https://app.vantrel.ai", "https://app.vantrel.ai/any/path.sh?x=1",
       "https://app.vantrel.ai/any/path.sh?x=1"},
      {"https://app.vantrel.ai", "https://app.vantrel.ai:443/i.sh",
       "https://app.vantrel.ai:443/i.sh"},
      {"https://app.vantrel.ai", "https://APP.vantrel.ai/i.sh", "https://APP.vantrel.ai/i.sh"},
      {"https://app.vantrel.ai", "https://app.vantrel.ai:8443/i.sh", foreign},
      {"https://app.vantrel.ai", "https://evil.example/i.sh", foreign},
      {"https://app.vantrel.ai", "https://app.vantrel.ai.evil.example/i.sh", foreign},
      {"https://app.vantrel.ai", "https://app.vantrel.ai@evil.example/i.sh", foreign},
      {"https://app.vantrel.ai", "https://", foreign},
      {"https://127.0.0.1:8443", "https://localhost:8443/i.sh", foreign},
      {"https://app.vantrel.ai", "https://app.vantrel.ai/a b.sh",
       "https://app.vantrel.ai/a%20b.sh"},
      {"https://app.vantrel.ai", "/install script.sh",
       "https://app.vantrel.ai/install%20script.sh"},
      {"https://app.vantrel.ai", "https://app.vantrel.ai/a%20b c%.sh?q=%7e",
       "https://app.vantrel.ai/a%20b%20c%.sh?q=%7e"},
      {"https://app.vantrel.ai", "/100%.sh?x=%zz&y=%4",
       "https://app.vantrel.ai/100%.sh?x=%zz&y=%4"},
      {"https://app.vantrel.ai", "/caf\xc3\xa9\t\"<>[]{}|\\^`.sh?q=a b#part two",
       "https://app.vantrel.ai/"
       "caf%C3%A9%09%22%3C%3E%5B%5D%7B%7D%7C%5C%5E%60.sh?q=a%20b#part%20two"},
      {"https://app.vantrel.ai", "/keep/-._~!$&'()*+,;=:@?/#x",
       "https://app.vantrel.ai/keep/-._~!$&'()*+,;=:@?/#x"},
      {"https://app.vantrel.ai", "https://evil.example/a b.sh", foreign},
      {"https://app.vantrel.ai", "https://app.vantrel.ai x/i.sh", foreign},
      {"https://[::1]:8443", "https://[::1]:8443/a b.sh", "https://[::1]:8443/a%20b.sh"},
  };
  for (const auto& c : cases) {
    auto address = resolve_script_address(c.url, c.base);
    EXPECT_EQ(address.ok() ? address.value() : address.error(), c.expected)
        << c.base << " + " << c.url;
  }
}

}  // namespace
}  // namespace vantrel::commands::download
