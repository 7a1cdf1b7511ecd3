#include "bridge.hpp"

#include "caller_origin.hpp"
#include "qt_app.hpp"
#include "queued_call.hpp"
#include "webshell/acl/access_check.hpp"
#include "webshell/acl/refusal_texts.hpp"

#include <QByteArray>
#include <QMetaObject>
#include <QWebEnginePage>

#include <json_text/one_value.hpp>

namespace webshell {
namespace {

constexpr const char* kBytesKey = "__webshell_bytes";
constexpr const char* kCommandNotText = "Command name must be a string";

std::variant<nlohmann::json, RawBytes> payload_of(nlohmann::json args) {
  if (args.is_object() && args.size() == 1 && args.contains(kBytesKey) &&
      args[kBytesKey].is_string()) {
    const auto& text = args[kBytesKey].get_ref<const std::string&>();
    QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(text));
    return RawBytes(bytes.begin(), bytes.end());
  }
  return args;
}

const nlohmann::json* member(const nlohmann::json& message, const char* key) {
  auto it = message.find(key);
  return it == message.end() ? nullptr : &*it;
}

bool is_text(const nlohmann::json* value) {
  return value && value->is_string();
}

template <class J>
QString to_qstring(const J& value) {
  return QString::fromStdString(
      value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace

Bridge::Bridge(QtApp& app, QWebEnginePage& page, std::string window_label)
    : QObject(&page), app_(app), page_(page), window_label_(std::move(window_label)) {}

void Bridge::document_started() {
  listeners_.clear();
}

void Bridge::invoke(const QString& text) {
  auto parsed = json_text::parse_one_value(text.toStdString());
  if (!parsed.value || !parsed.value->is_object()) return;
  const nlohmann::json& message = *parsed.value;
  const auto* id_value = member(message, "id");
  const auto* url = member(message, "url");
  if (!is_text(id_value) || !is_text(url)) {
    return;  // not a call of our own scripts: nobody waits for an answer
  }
  std::string id = id_value->get<std::string>();
  // A name is never made out of another value: ["x"] would otherwise call x.
  const auto* command_value = member(message, "cmd");
  if (!is_text(command_value)) {
    answer(id, false, kCommandNotText);
    return;
  }
  std::string command = command_value->get<std::string>();
  QUrl caller_url(QString::fromStdString(url->get<std::string>()));

  // The stamp comes from the isolated world; it must still name the page
  // the window shows, so a call that raced a navigation is refused.
  std::string origin = origin_of(caller_url);
  if (origin.empty() || origin != origin_of(page_.url())) {
    answer(id, false, "Command " + command + " refused: the calling page is no longer shown");
    return;
  }

  acl::Caller caller{is_local_page(caller_url), caller_url.toString().toStdString(), window_label_,
                     window_label_};
  // Deny by default: an application without an access table admits nothing.
  // The table is built before the first window and never changed, so calls
  // read it without a lock.
  const auto& table = app_.context().access_table;
  if (!table || !acl::check(*table, command, caller).admitted) {
    answer(id, false, acl::not_allowed_text(command));
    return;
  }

  // The arguments come as JSON text of their own, so a value that cannot be
  // read is answered to its call instead of losing the whole message.
  const auto* args_text = member(message, "args");
  auto args = is_text(args_text) ? json_text::parse_one_value(args_text->get<std::string>())
                                 : json_text::OneValue{std::nullopt, "not JSON text"};
  if (!args.value) {
    answer(id, false, "Command " + command + " arguments cannot be read: " + args.error);
    return;
  }

  InvokeCall call;
  call.command = std::move(command);
  call.payload = payload_of(std::move(*args.value));
  call.window_label = window_label_;
  call.webview_label = window_label_;
  call.app = std::static_pointer_cast<AppHandle>(app_.shared_from_this());
  call.responder = Responder([bridge = QPointer<Bridge>(this), id](bool ok, Json value) {
    settle(bridge, id, ok, std::move(value));
  });
  app_.dispatch(std::move(call));
}

void Bridge::settle(QPointer<Bridge> bridge, std::string id, bool ok, Json value) {
  queue_on(bridge, [id = std::move(id), ok, value = std::move(value)](Bridge& b) {
    b.answer(id, ok, value);
  });
}

void Bridge::answer(const std::string& id, bool ok, const Json& value) {
  Q_EMIT answered(to_qstring(Json{{"id", id}, {"ok", ok}, {"value", value}}));
}

void Bridge::listen(const std::string& event, long long handler) {
  listeners_[event].insert(handler);
}

void Bridge::unlisten(const std::string& event, long long handler) {
  auto it = listeners_.find(event);
  if (it != listeners_.end()) it->second.erase(handler);
}

void Bridge::deliver(const std::string& event, const nlohmann::json& payload) {
  auto it = listeners_.find(event);
  if (it == listeners_.end()) return;
  for (long long handler : it->second) {
    Q_EMIT delivered(
        to_qstring(Json{{"event", event}, {"handler", handler}, {"payload", payload}}));
  }
}

}  // namespace webshell
