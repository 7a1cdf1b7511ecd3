#include "shell/window/page_scripts.hpp"
#include "test_support/case_name.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vantrel::shell {
namespace {

using vantrel::testing::PrintTo;

struct ScriptCase {
  const char* name;
  std::string script;
  std::string expected;
};

class PageScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(PageScript, IsByteForByteTheSnippet) {
  EXPECT_EQ(GetParam().script, GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PageScript,
    ::testing::Values(
        ScriptCase{
            "back to the start page", replace_location_script("app://localhost/"),
            R"js((function(){ try { window.location.replace("app://localhost/"); } catch(e){} })();)js"},
        ScriptCase{
            "to the setup page unless already there",
            setup_redirect_script("https://app.vantrel.ai/setup"),
            R"js((function(){ try { var p = window.location.pathname || ''; if (!p.startsWith('/setup')) { window.location.replace("https://app.vantrel.ai/setup"); } } catch(e){} })();)js"},
        ScriptCase{
            "only on the service's origin",
            service_origin_redirect_script("https://app.vantrel.ai/setup?mode=switch"),
            R"js((function(){ try { if ((window.location.origin||'').indexOf('vantrel.ai') >= 0) { window.location.replace("https://app.vantrel.ai/setup?mode=switch"); } } catch(e){} })();)js"},
        // An overridden base URL moves the target, never the origin test.
        ScriptCase{
            "other host keeps the domain test",
            service_origin_redirect_script("http://127.0.0.1:9/uninstall"),
            R"js((function(){ try { if ((window.location.origin||'').indexOf('vantrel.ai') >= 0) { window.location.replace("http://127.0.0.1:9/uninstall"); } } catch(e){} })();)js"},
        ScriptCase{
            "URL text cannot break out of its literal",
            replace_location_script("x\");alert(1);//\u2028"),
            R"js((function(){ try { window.location.replace("x\");alert(1);//\u{2028}"); } catch(e){} })();)js"}));

}  // namespace
}  // namespace vantrel::shell
