// The proxy of a download: the system's settings, with the proxy environment
// variables winning by libcurl's own rules, and the system's exceptions in
// the form libcurl matches.

#include "commands/download/proxy_choice.hpp"

#include "test_support/case_name.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vantrel::commands::download {
namespace {

using vantrel::testing::PrintTo;

using Environment = std::map<std::string, std::string>;

EnvironmentLookup lookup_in(const Environment& environment) {
  return [&environment](const char* name) -> const char* {
    auto it = environment.find(name);
    return it == environment.end() ? nullptr : it->second.c_str();
  };
}

const SystemProxySettings kSystemProxy{true, "proxy.corp", 3128, {"*.local", "169.254/16"}};

struct ChoiceCase {
  const char* name;
  SystemProxySettings system;
  Environment environment;
  std::optional<std::string> proxy;
  std::optional<std::string> no_proxy;
};

class ProxyChoiceTable : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ProxyChoiceTable, SetsOnlyWhatLibcurlWouldNotTakeFromTheEnvironment) {
  const ChoiceCase& c = GetParam();
  const ProxyChoice choice = choose_proxy(c.system, lookup_in(c.environment));
  EXPECT_EQ(choice.proxy, c.proxy);
  EXPECT_EQ(choice.no_proxy, c.no_proxy);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProxyChoiceTable,
    ::testing::Values(
        ChoiceCase{"SystemProxyWithItsExceptions",
                   kSystemProxy,
                   {},
                   "http://proxy.corp:3128",
                   ".local,169.254.0.0/16"},
        ChoiceCase{"NoSystemProxy", {}, {}, std::nullopt, std::nullopt},
        ChoiceCase{"SystemProxyTurnedOff",
                   {false, "proxy.corp", 3128, {"*.local"}},
                   {},
                   std::nullopt,
                   std::nullopt},
        ChoiceCase{"EnabledWithoutAHost", {true, "", 3128, {}}, {}, std::nullopt, std::nullopt},
        ChoiceCase{"LowerCaseHttpsProxyVariableWins",
                   kSystemProxy,
                   {{"https_proxy", "http://env:1"}},
                   std::nullopt,
                   std::nullopt},
        ChoiceCase{"UpperCaseHttpsProxyVariableWins",
                   kSystemProxy,
                   {{"HTTPS_PROXY", "http://env:1"}},
                   std::nullopt,
                   std::nullopt},
        ChoiceCase{"AllProxyVariableWins",
                   kSystemProxy,
                   {{"all_proxy", "http://env:1"}},
                   std::nullopt,
                   std::nullopt},
        ChoiceCase{"UpperCaseAllProxyVariableWins",
                   kSystemProxy,
                   {{"ALL_PROXY", "http://env:1"}},
                   std::nullopt,
                   std::nullopt},
        // libcurl takes http_proxy for plain HTTP only; the downloads are HTTPS.
        ChoiceCase{"HttpProxyVariableDoesNotApplyToHttps",
                   kSystemProxy,
                   {{"http_proxy", "http://env:1"}},
                   "http://proxy.corp:3128",
                   ".local,169.254.0.0/16"},
        // libcurl treats a variable set to nothing as not set.
        ChoiceCase{"EmptyProxyVariableCountsAsUnset",
                   kSystemProxy,
                   {{"https_proxy", ""}},
                   "http://proxy.corp:3128",
                   ".local,169.254.0.0/16"},
        ChoiceCase{"NoProxyVariableKeepsItsOwnExceptions",
                   kSystemProxy,
                   {{"no_proxy", "example.com"}},
                   "http://proxy.corp:3128",
                   std::nullopt},
        ChoiceCase{"UpperCaseNoProxyVariableKeepsItsOwnExceptions",
                   kSystemProxy,
                   {{"NO_PROXY", "example.com"}},
                   "http://proxy.corp:3128",
                   std::nullopt},
        ChoiceCase{"NoExceptions",
                   {true, "proxy.corp", 3128, {}},
                   {},
                   "http://proxy.corp:3128",
                   std::nullopt},
        ChoiceCase{
            "NoPortGiven", {true, "proxy.corp", 0, {}}, {}, "http://proxy.corp", std::nullopt},
        ChoiceCase{"Ipv6ProxyAddress",
                   {true, "fd00::1", 8080, {}},
                   {},
                   "http://[fd00::1]:8080",
                   std::nullopt}),
    vantrel::testing::CaseName());

struct ExceptionCase {
  const char* name;
  std::vector<std::string> exceptions;
  std::string list;
};

class NoProxyListTable : public ::testing::TestWithParam<ExceptionCase> {};

TEST_P(NoProxyListTable, WritesTheExceptionsAsLibcurlMatchesThem) {
  EXPECT_EQ(no_proxy_list(GetParam().exceptions), GetParam().list);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoProxyListTable,
    ::testing::Values(
        ExceptionCase{
            "DomainWildcardBecomesADomain", {"*.local", "*.corp.example"}, ".local,.corp.example"},
        ExceptionCase{"HostsAndAddressesStay",
                      {"localhost", "example.com", "10.1.2.3", "::1"},
                      "localhost,example.com,10.1.2.3,::1"},
        ExceptionCase{"ShortNetworksAreWrittenOut",
                      {"169.254/16", "10/8", "192.168.1/24"},
                      "169.254.0.0/16,10.0.0.0/8,192.168.1.0/24"},
        ExceptionCase{"FullNetworksStay", {"172.16.0.0/12", "fd00::/8"}, "172.16.0.0/12,fd00::/8"},
        ExceptionCase{"EveryHost", {"*"}, "*"},
        ExceptionCase{"BlanksAroundAreDropped", {"  example.com ", " "}, "example.com"},
        ExceptionCase{
            "OtherWildcardsAreLeftOut", {"192.168.*", "host*.corp", "a.example"}, "a.example"},
        ExceptionCase{"Nothing", {}, ""}),
    vantrel::testing::CaseName());

}  // namespace
}  // namespace vantrel::commands::download
