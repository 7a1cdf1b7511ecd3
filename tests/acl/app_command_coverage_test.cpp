// The start-up check between a command table and the access table: every
// way in which the two can disagree is reported.

#include "shell/access/app_command_coverage.hpp"

#include <gtest/gtest.h>

#include <commands/app_commands.hpp>

#include <string>
#include <vector>

namespace {

using vantrel::commands::AppCommand;
using vantrel::commands::CommandKind;
using webshell::acl::ResolvedAccessTable;

void answers_nothing(webshell::InvokeCall&&) {}

AppCommand row(std::string_view name) {
  return {name, CommandKind::in_place, &answers_nothing};
}

ResolvedAccessTable granting(const std::vector<std::string>& keys,
                             const std::vector<std::string>& denied = {}) {
  ResolvedAccessTable table;
  for (const auto& key : keys) table.allowed[key] = {};
  for (const auto& key : denied) table.denied[key] = {};
  return table;
}

TEST(AppCommandCoverage, ReportsEachDisagreementBetweenTheTables) {
  struct Case {
    const char* what;
    std::vector<AppCommand> commands;
    ResolvedAccessTable access;
    std::vector<std::string> faults;
  };
  const Case cases[] = {
      {"agreeing tables, beside a webshell key",
       {row("boot_url"), row("open_url")},
       granting({"boot_url", "open_url", "window:hide"}),
       {}},
      {"a row without a handler",
       {row("boot_url"), {"open_url", CommandKind::task, nullptr}},
       granting({"boot_url", "open_url"}),
       {"no handler for open_url"}},
      {"a name with a namespace",
       {row("boot_url"), row("shell:open")},
       granting({"boot_url", "shell:open"}),
       {"shell:open has a namespace"}},
      {"a name twice",
       {row("boot_url"), row("boot_url")},
       granting({"boot_url"}),
       {"boot_url is in the table twice"}},
      {"a command nothing grants",
       {row("boot_url"), row("open_url")},
       granting({"boot_url"}),
       {"open_url is granted to no page"}},
      {"a command that is denied",
       {row("boot_url")},
       granting({"boot_url"}, {"boot_url"}),
       {"boot_url is denied to every page"}},
      {"a grant without a command",
       {row("boot_url")},
       granting({"boot_url", "open_url"}),
       {"open_url is granted but no command"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vantrel::shell::app_command_faults(c.commands, c.access), c.faults) << c.what;
  }
}

}  // namespace
