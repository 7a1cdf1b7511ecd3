#pragma once
// The native end of one window's page bridge. Only webshell's isolated world
// of the top frame holds the transport to this object.
//
// Every call belongs to the document that sent it, named by a token its
// isolated world draws when the document starts. Only the document shown
// last hears answers and events: what a document leaves waiting when it goes
// is dropped here, and its isolated world, being gone with it, cannot be
// answered anyway.

#include "answer_pieces.hpp"

#include <QObject>
#include <QPointer>
#include <QString>

#include "webshell/invoke.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QTimer;
class QWebEnginePage;

namespace webshell {

class QtApp;

class Bridge : public QObject {
  Q_OBJECT
 public:
  Bridge(QtApp& app, QWebEnginePage& page, std::string window_label);

  // From the isolated world: a call's header {id, cmd, url, document} with
  // its arguments' JSON text as `args`, or with `pieces` true when that text
  // is long. The answer is true when native wants the pieces: the access
  // check comes first, so a refused call's arguments are never carried.
  Q_INVOKABLE bool invoke(const QString& header);
  // One piece of the arguments' text of a call that invoke asked for.
  Q_INVOKABLE void carry(const QString& id, const QString& piece, bool last);
  // A new document: nothing of the one before is answered, and it holds no
  // listeners of the one before.
  Q_INVOKABLE void document_started(const QString& document);

  void listen(const std::string& event, long long handler);
  void unlisten(const std::string& event, long long handler);
  // Hands an event to this page's listeners of it, if any.
  void deliver(const std::string& event, const nlohmann::json& payload);
  // Settles one call of a page; safe from any thread. The answer's text is
  // written on the calling thread.
  static void settle(QPointer<Bridge> bridge, std::string document, std::string id, bool ok,
                     Json value);

  const std::string& window_label() const { return window_label_; }

 Q_SIGNALS:
  void answered(const QString& text);
  // A piece of a long answer's text; the last one completes it.
  void answer_piece(const QString& id, const QString& piece, bool last);
  void delivered(const QString& text);

 private:
  // A call the access check has admitted.
  struct Call {
    std::string id;
    std::string command;
    std::string document;
  };
  // The arguments as the command reads them, or why they cannot be read.
  struct Arguments {
    std::optional<decltype(InvokeCall::payload)> payload;
    std::string error;
  };
  struct Carried {
    Call call;
    std::vector<std::string> pieces;
  };

  static Arguments read_arguments(std::string_view text);
  void run(Call call, Arguments arguments);
  void answer(const std::string& document, const std::string& id, bool ok, const Json& value);
  void send(const std::string& document, const std::string& id, std::string text);
  void send_next_piece();

  QtApp& app_;
  std::string window_label_;
  std::string document_;
  std::map<std::string, std::set<long long>> listeners_;
  std::map<std::string, Carried> carried_;
  AnswerPieces pieces_;
  QTimer* pump_ = nullptr;
};

}  // namespace webshell
