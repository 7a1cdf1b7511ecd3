#pragma once
// Long answers leave for the page in pieces, one piece per turn of the event
// loop, so that no single step of the main thread grows with an answer's
// size. The answers waiting take turns, so a long one never holds back the
// others; the isolated world joins each answer's pieces again.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace webshell {

// Where the piece of UTF-8 `text` that starts at `from` ends: at most
// `max_bytes` further on (four at the least), and never inside a character,
// so that each piece is valid text of its own.
std::size_t piece_end(std::string_view text, std::size_t from, std::size_t max_bytes);

class AnswerPieces {
 public:
  using Send = std::function<void(const std::string& id, std::string_view piece, bool last)>;

  explicit AnswerPieces(std::size_t piece_bytes);

  void add(std::string id, std::string text);
  // Sends the next piece of the answer whose turn it is; false when no
  // answer is waiting any more.
  bool send_next(const Send& send);
  void clear() { answers_.clear(); }

 private:
  struct Answer {
    std::string id;
    std::string text;
    std::size_t sent = 0;
  };
  std::size_t piece_bytes_;
  std::deque<Answer> answers_;
};

}  // namespace webshell
