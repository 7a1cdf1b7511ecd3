#include "commands_file_dialog.hpp"

#include "qt_app.hpp"
#include "shell_window.hpp"

#include <QFileDialog>

namespace webshell {
namespace {

// [{name, extensions: ["png", ...]}] as Qt's "Name (*.png ...)" filters.
QStringList name_filters(const InvokeCall& call) {
  const nlohmann::json* filters = optional_argument(call, "filters");
  QStringList texts;
  if (!filters) return texts;
  const auto bad = [&call] {
    throw_invalid_argument(call, "filters",
                           "expected a list of {name, extensions} with texts for both");
  };
  if (!filters->is_array()) bad();
  for (const auto& filter : *filters) {
    if (!filter.is_object() || !filter.contains("name") || !filter["name"].is_string() ||
        !filter.contains("extensions") || !filter["extensions"].is_array()) {
      bad();
    }
    QStringList patterns;
    for (const auto& extension : filter["extensions"]) {
      if (!extension.is_string()) bad();
      const QString text = QString::fromStdString(extension.get<std::string>());
      patterns << (text == QStringLiteral("*") ? text : QStringLiteral("*.") + text);
    }
    texts << QString::fromStdString(filter["name"].get<std::string>()) + QStringLiteral(" (") +
                 patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
  }
  return texts;
}

// The dialog's common part: parent, title, the folder or file it starts at
// and its filters.
QFileDialog* file_dialog(QtApp& app, const InvokeCall& call) {
  std::string title = optional_text_argument(call, "title").value_or(app.context().product_name);
  std::string start = optional_text_argument(call, "defaultPath").value_or("");
  QStringList filters = name_filters(call);
  auto* dialog = new QFileDialog(app.shell_window(call.window_label), QString::fromStdString(title),
                                 QString::fromStdString(start));
  if (!filters.isEmpty()) dialog->setNameFilters(filters);
  return dialog;
}

// Answers null when the user cancels, otherwise what `answer` makes of the choice.
template <class Answer>
void run(QFileDialog* dialog, const Responder& responder, Answer answer) {
  QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, responder, answer](int result) {
    if (result == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
      responder.resolve(answer(dialog->selectedFiles()));
    } else {
      responder.resolve(nullptr);
    }
    dialog->deleteLater();
  });
  dialog->open();
}

}  // namespace

// The page receives chosen paths only; reading or writing the files is not
// the dialog's business.
void add_file_dialog_commands(ShellCommandTable& table) {
  table["dialog:open"] = [](QtApp& app, InvokeCall& call) {
    const bool directory = flag_argument(call, "directory", false);
    const bool multiple = flag_argument(call, "multiple", false);
    QFileDialog* dialog = file_dialog(app, call);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(directory  ? QFileDialog::Directory
                        : multiple ? QFileDialog::ExistingFiles
                                   : QFileDialog::ExistingFile);
    run(dialog, call.responder, [multiple](const QStringList& files) {
      if (!multiple) return Json(files.front().toStdString());
      auto paths = Json::array();
      for (const auto& file : files) paths.push_back(file.toStdString());
      return paths;
    });
  };
  table["dialog:save"] = [](QtApp& app, InvokeCall& call) {
    QFileDialog* dialog = file_dialog(app, call);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    run(dialog, call.responder,
        [](const QStringList& files) { return Json(files.front().toStdString()); });
  };
}

}  // namespace webshell
