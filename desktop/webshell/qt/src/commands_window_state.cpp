#include "commands_window_state.hpp"

#include "command_coverage.hpp"
#include "qt_app.hpp"
#include "screen_json.hpp"
#include "shell_window.hpp"
#include "window_addressing.hpp"

#include <QPalette>

namespace webshell {
namespace {

bool resizable(const ShellWindow& w) {
  return w.minimumSize() != w.maximumSize();
}

// Without a customised frame the system's frame shows every button.
bool has_button(const ShellWindow& w, Qt::WindowType hint) {
  const auto flags = w.windowFlags();
  return !flags.testFlag(Qt::CustomizeWindowHint) || flags.testFlag(hint);
}

struct WindowQuestion {
  const char* key;
  bool (*answer)(const ShellWindow&);
};

// clang-format off
const WindowQuestion kQuestions[] = {
    {"window:is_fullscreen", [](const ShellWindow& w) { return w.isFullScreen(); }},
    {"window:is_minimized", [](const ShellWindow& w) { return w.isMinimized(); }},
    {"window:is_maximized", [](const ShellWindow& w) { return w.isMaximized(); }},
    {"window:is_focused", [](const ShellWindow& w) { return w.isActiveWindow(); }},
    {"window:is_decorated", [](const ShellWindow& w) { return !w.windowFlags().testFlag(Qt::FramelessWindowHint); }},
    {"window:is_resizable", &resizable},
    {"window:is_maximizable", [](const ShellWindow& w) { return resizable(w) && has_button(w, Qt::WindowMaximizeButtonHint); }},
    {"window:is_minimizable", [](const ShellWindow& w) { return has_button(w, Qt::WindowMinimizeButtonHint); }},
    {"window:is_closable", [](const ShellWindow& w) { return has_button(w, Qt::WindowCloseButtonHint); }},
    {"window:is_visible", [](const ShellWindow& w) { return w.isVisible(); }},
    {"window:is_enabled", [](const ShellWindow& w) { return w.isEnabled(); }},
    {"window:is_always_on_top", [](const ShellWindow& w) { return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }},
};
// clang-format on

// The window follows the system's appearance; Qt reflects it in the palette.
std::string theme(const ShellWindow& w) {
  return w.palette().color(QPalette::Window).lightness() < 128 ? "dark" : "light";
}

}  // namespace

void add_window_state_commands(ShellCommandTable& table) {
  for (const auto& question : kQuestions) {
    table[question.key] = [answer = question.answer](QtApp& app, InvokeCall& call) {
      call.responder.resolve(answer(addressed_widget(app, call)));
    };
  }
  table["window:get_all"] = [](QtApp& app, InvokeCall& call) {
    auto labels = Json::array();
    for (const auto& window : app.windows()) labels.push_back(window->label());
    call.responder.resolve(labels);
  };
  table["window:title"] = [](QtApp& app, InvokeCall& call) {
    call.responder.resolve(addressed_widget(app, call).windowTitle().toStdString());
  };
  table["window:theme"] = [](QtApp& app, InvokeCall& call) {
    call.responder.resolve(theme(addressed_widget(app, call)));
  };
  table["window:scale_factor"] = [](QtApp& app, InvokeCall& call) {
    call.responder.resolve(addressed_widget(app, call).devicePixelRatioF());
  };
  table["window:inner_position"] = [](QtApp& app, InvokeCall& call) {
    const ShellWindow& w = addressed_widget(app, call);
    call.responder.resolve(position_json(w.geometry().topLeft(), w.devicePixelRatioF()));
  };
  table["window:outer_position"] = [](QtApp& app, InvokeCall& call) {
    const ShellWindow& w = addressed_widget(app, call);
    call.responder.resolve(position_json(w.frameGeometry().topLeft(), w.devicePixelRatioF()));
  };
  table["window:inner_size"] = [](QtApp& app, InvokeCall& call) {
    const ShellWindow& w = addressed_widget(app, call);
    call.responder.resolve(size_json(w.size(), w.devicePixelRatioF()));
  };
  table["window:outer_size"] = [](QtApp& app, InvokeCall& call) {
    const ShellWindow& w = addressed_widget(app, call);
    call.responder.resolve(size_json(w.frameGeometry().size(), w.devicePixelRatioF()));
  };
  // Android's activity and iOS's scene have no counterpart on a desktop.
  table["window:activity_name"] = &unsupported_command;
  table["window:scene_identifier"] = &unsupported_command;
}

}  // namespace webshell
