#include "bridge.hpp"

#include "caller_origin.hpp"
#include "qt_app.hpp"
#include "queued_call.hpp"
#include "webshell/acl/access_check.hpp"
#include "webshell/acl/refusal_texts.hpp"

#include <QByteArray>
#include <QTimer>
#include <QWebEnginePage>

#include <asio/post.hpp>
#include <json_text/compact.hpp>
#include <json_text/one_value.hpp>
#include <runtime/runtime.hpp>

namespace webshell {
namespace {

constexpr const char* kBytesKey = "__webshell_bytes";
constexpr const char* kCommandNotText = "Command name must be a string";
// An answer up to this long goes in one message; a longer one in pieces of
// this size, each of which costs the main thread a few milliseconds.
constexpr std::size_t kAnswerPieceBytes = 256 * 1024;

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

bool is_true(const nlohmann::json* value) {
  return value && value->is_boolean() && value->get<bool>();
}

// {"id":…,"ok":…,"value":…}: the value is moved in, never copied, since it
// may be the whole output of a script.
std::string answer_text(const std::string& id, bool ok, Json value) {
  Json message = Json::object();
  message["id"] = id;
  message["ok"] = ok;
  message["value"] = std::move(value);
  return json_text::compact(message);
}

std::string joined(std::vector<std::string> pieces) {
  std::size_t size = 0;
  for (const auto& piece : pieces) size += piece.size();
  std::string text;
  text.reserve(size);
  for (auto& piece : pieces) {
    text += piece;
    std::string().swap(piece);
  }
  return text;
}

}  // namespace

Bridge::Bridge(QtApp& app, QWebEnginePage& page, std::string window_label)
    : QObject(&page),
      app_(app),
      window_label_(std::move(window_label)),
      pieces_(kAnswerPieceBytes),
      pump_(new QTimer(this)) {
  // A zero timer runs once the events already waiting have been handled.
  pump_->setInterval(0);
  connect(pump_, &QTimer::timeout, this, &Bridge::send_next_piece);
}

void Bridge::document_started(const QString& document) {
  document_ = document.toStdString();
  listeners_.clear();
  carried_.clear();
  pieces_.clear();
}

bool Bridge::invoke(const QString& header) {
  auto parsed = json_text::parse_one_value(header.toStdString());
  if (!parsed.value || !parsed.value->is_object()) return false;
  const nlohmann::json& message = *parsed.value;
  const auto* id_value = member(message, "id");
  const auto* url = member(message, "url");
  const auto* document_value = member(message, "document");
  if (!is_text(id_value) || !is_text(url) || !is_text(document_value)) {
    return false;  // not a call of our own scripts: nobody waits for an answer
  }
  std::string id = id_value->get<std::string>();
  std::string document = document_value->get<std::string>();
  // A name is never made out of another value: ["x"] would otherwise call x.
  const auto* command_value = member(message, "cmd");
  if (!is_text(command_value)) {
    answer(document, id, false, kCommandNotText);
    return false;
  }
  std::string command = command_value->get<std::string>();
  if (document.empty() || document != document_) {
    // The call raced its document's end: nothing runs, and the refusal, like
    // every answer to that document, reaches no page.
    answer(document, id, false,
           "Command " + command + " refused: the calling page is no longer shown");
    return false;
  }

  // The address is the caller's own, as its isolated world reads it.
  QUrl caller_url(QString::fromStdString(url->get<std::string>()));
  acl::Caller caller{is_local_page(caller_url), caller_url.toString().toStdString(), window_label_,
                     window_label_};
  // Deny by default: an application without an access table admits nothing.
  // The table is built before the first window and never changed, so calls
  // read it without a lock.
  const auto& table = app_.context().access_table;
  if (!table || !acl::check(*table, command, caller).admitted) {
    answer(document, id, false, acl::not_allowed_text(command));
    return false;
  }

  Call call{std::move(id), std::move(command), std::move(document)};
  if (is_true(member(message, "pieces"))) {
    std::string key = call.id;
    carried_[key] = Carried{std::move(call), {}};
    return true;
  }
  // The arguments come as JSON text of their own, so a value that cannot be
  // read is answered to its call instead of losing the whole message.
  const auto* args_text = member(message, "args");
  run(std::move(call), is_text(args_text) ? read_arguments(args_text->get<std::string>())
                                          : Arguments{std::nullopt, "not JSON text"});
  return false;
}

void Bridge::carry(const QString& id, const QString& piece, bool last) {
  auto it = carried_.find(id.toStdString());
  if (it == carried_.end()) return;  // not asked for, or its document has gone
  it->second.pieces.push_back(piece.toStdString());
  if (!last) return;
  Carried carried = std::move(it->second);
  carried_.erase(it);
  // Long text is read on a worker; the call then runs here as any other.
  asio::post(runtime::executor(),
             [bridge = QPointer<Bridge>(this), carried = std::move(carried)]() mutable {
               Arguments arguments = read_arguments(joined(std::move(carried.pieces)));
               queue_on(bridge, [call = std::move(carried.call),
                                 arguments = std::move(arguments)](Bridge& b) mutable {
                 if (call.document != b.document_) return;  // its document went meanwhile
                 b.run(std::move(call), std::move(arguments));
               });
             });
}

Bridge::Arguments Bridge::read_arguments(std::string_view text) {
  auto args = json_text::parse_one_value(text);
  if (!args.value) return {std::nullopt, std::move(args.error)};
  return {payload_of(std::move(*args.value)), {}};
}

void Bridge::run(Call call, Arguments arguments) {
  if (!arguments.payload) {
    answer(call.document, call.id, false,
           "Command " + call.command + " arguments cannot be read: " + arguments.error);
    return;
  }
  InvokeCall invoke;
  invoke.command = std::move(call.command);
  invoke.payload = std::move(*arguments.payload);
  invoke.window_label = window_label_;
  invoke.webview_label = window_label_;
  invoke.app = std::static_pointer_cast<AppHandle>(app_.shared_from_this());
  invoke.responder =
      Responder([bridge = QPointer<Bridge>(this), document = std::move(call.document),
                 id = std::move(call.id)](bool ok, Json value) {
        settle(bridge, document, id, ok, std::move(value));
      });
  app_.dispatch(std::move(invoke));
}

void Bridge::settle(QPointer<Bridge> bridge, std::string document, std::string id, bool ok,
                    Json value) {
  std::string text = answer_text(id, ok, std::move(value));
  queue_on(bridge, [document = std::move(document), id = std::move(id), text = std::move(text)](
                       Bridge& b) mutable { b.send(document, id, std::move(text)); });
}

void Bridge::answer(const std::string& document, const std::string& id, bool ok,
                    const Json& value) {
  send(document, id, answer_text(id, ok, value));
}

void Bridge::send(const std::string& document, const std::string& id, std::string text) {
  if (document != document_) return;
  if (text.size() <= kAnswerPieceBytes) {
    Q_EMIT answered(QString::fromStdString(text));
    return;
  }
  pieces_.add(id, std::move(text));
  if (!pump_->isActive()) pump_->start();
}

void Bridge::send_next_piece() {
  bool more = pieces_.send_next([this](const std::string& id, std::string_view piece, bool last) {
    Q_EMIT answer_piece(QString::fromStdString(id),
                        QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size())),
                        last);
  });
  if (!more) pump_->stop();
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
    nlohmann::json message{
        {"event", event}, {"handler", handler}, {"payload", payload}, {"document", document_}};
    Q_EMIT delivered(QString::fromStdString(json_text::compact(message)));
  }
}

}  // namespace webshell
