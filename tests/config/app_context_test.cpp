#include "shell/config/app_context.hpp"

#include <gtest/gtest.h>

namespace {

TEST(AppContext, CarriesTheIdentityWindowAndPackage) {
  auto c = vantrel::shell::build_app_context(vantrel::shell::embedded_assets_record());
  EXPECT_EQ(c.product_name, "Vantrel");
  EXPECT_EQ(c.version, "0.1.0");
  EXPECT_EQ(c.identifier, "com.vantrel.desktop");
  ASSERT_EQ(c.windows.size(), 1u);
  const auto& w = c.windows[0];
  EXPECT_EQ(w.label, "main");
  EXPECT_EQ(w.page, "index.html");
  EXPECT_EQ(w.title, "Vantrel");
  EXPECT_EQ(std::make_pair(w.width, w.height), std::make_pair(1100, 760));
  EXPECT_EQ(std::make_pair(w.min_width, w.min_height), std::make_pair(720, 520));
  EXPECT_TRUE(w.center);
  EXPECT_EQ(w.user_agent.size(), 75u);
  EXPECT_EQ(c.package.description.size(), 66u);
  EXPECT_EQ(std::make_tuple(c.package.major, c.package.minor, c.package.patch),
            std::make_tuple(0, 1, 0));
  EXPECT_EQ(c.plugins.dump(), R"({"shell":{"open":true}})");
  EXPECT_TRUE(c.content_security_policy.empty());
  ASSERT_EQ(c.global_api_scripts.size(), 5u);
  EXPECT_NE(c.global_api_scripts[0].find("window.__WEBSHELL__ ="), std::string::npos)
      << "the core script creates the bridge object first";
  EXPECT_EQ(c.bundle_icons.front(), "icons/32x32.png");
  EXPECT_EQ(c.assets.files.size(), 2u);
}

}  // namespace
