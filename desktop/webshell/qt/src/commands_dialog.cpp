#include "commands_dialog.hpp"

#include "qt_app.hpp"
#include "shell_window.hpp"

#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace webshell {
namespace {

struct MessageKind {
  std::string_view name;
  QMessageBox::Icon icon;
};

constexpr MessageKind kKinds[] = {{"info", QMessageBox::Information},
                                  {"warning", QMessageBox::Warning},
                                  {"error", QMessageBox::Critical}};

// A button and the name the page receives when it is chosen. The last of a
// set is what closing the dialog without a choice answers.
using Answer = std::pair<QMessageBox::StandardButton, std::string_view>;

struct ButtonSet {
  std::string_view name;
  std::vector<Answer> answers;
};

const ButtonSet kButtonSets[] = {
    {"ok", {{QMessageBox::Ok, "ok"}}},
    {"ok_cancel", {{QMessageBox::Ok, "ok"}, {QMessageBox::Cancel, "cancel"}}},
    {"yes_no", {{QMessageBox::Yes, "yes"}, {QMessageBox::No, "no"}}},
    {"yes_no_cancel",
     {{QMessageBox::Yes, "yes"}, {QMessageBox::No, "no"}, {QMessageBox::Cancel, "cancel"}}},
};

template <class Entry, std::size_t N>
const Entry& named(const InvokeCall& call, const char* key, const Entry (&entries)[N]) {
  std::string name = text_argument(call, key);
  for (const auto& entry : entries) {
    if (entry.name == name) return entry;
  }
  std::string expected;
  for (const auto& entry : entries)
    expected.append(expected.empty() ? "" : ", ").append(entry.name);
  throw_invalid_argument(
      call, key, "unknown " + std::string(key) + " `" + name + "`, expected one of " + expected);
}

template <class Entry, std::size_t N>
const Entry& named_or_first(const InvokeCall& call, const char* key, const Entry (&entries)[N]) {
  return optional_argument(call, key) ? named(call, key, entries) : entries[0];
}

std::string chosen(const QMessageBox& box, const ButtonSet& buttons) {
  for (const auto& [button, answer] : buttons.answers) {
    if (box.clickedButton() == box.button(button)) return std::string(answer);
  }
  return std::string(buttons.answers.back().second);
}

}  // namespace

// A message with one of four button sets; asking and confirming are this
// dialog with yes/no and ok/cancel. The page receives the chosen button's name.
void add_dialog_commands(ShellCommandTable& table) {
  table["dialog:message"] = [](QtApp& app, InvokeCall& call) {
    std::string message = text_argument(call, "message");
    std::string title = optional_text_argument(call, "title").value_or(app.context().product_name);
    const MessageKind& kind = named_or_first(call, "kind", kKinds);
    const ButtonSet& buttons = named_or_first(call, "buttons", kButtonSets);

    auto* box =
        new QMessageBox(kind.icon, QString::fromStdString(title), QString::fromStdString(message),
                        QMessageBox::NoButton, app.shell_window(call.window_label));
    for (const auto& [button, answer] : buttons.answers) box->addButton(button);
    box->setDefaultButton(buttons.answers.front().first);
    box->setEscapeButton(buttons.answers.back().first);
    QObject::connect(box, &QMessageBox::finished, box, [box, &buttons, responder = call.responder] {
      responder.resolve(chosen(*box, buttons));
      box->deleteLater();
    });
    box->open();
  };
}

}  // namespace webshell
