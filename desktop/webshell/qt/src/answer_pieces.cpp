#include "answer_pieces.hpp"

#include <algorithm>

namespace webshell {
namespace {

constexpr std::size_t kLongestCharacter = 4;

bool continues_character(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

}  // namespace

std::size_t piece_end(std::string_view text, std::size_t from, std::size_t max_bytes) {
  max_bytes = std::max(max_bytes, kLongestCharacter);
  if (text.size() - from <= max_bytes) return text.size();
  std::size_t end = from + max_bytes;
  while (end > from && continues_character(text[end])) --end;
  // Only text that is not UTF-8 has no character start this close.
  return end > from ? end : from + max_bytes;
}

AnswerPieces::AnswerPieces(std::size_t piece_bytes) : piece_bytes_(piece_bytes) {}

void AnswerPieces::add(std::string id, std::string text) {
  answers_.push_back({std::move(id), std::move(text)});
}

bool AnswerPieces::send_next(const Send& send) {
  if (answers_.empty()) return false;
  Answer answer = std::move(answers_.front());
  answers_.pop_front();
  const std::size_t end = piece_end(answer.text, answer.sent, piece_bytes_);
  const bool last = end == answer.text.size();
  send(answer.id, std::string_view(answer.text).substr(answer.sent, end - answer.sent), last);
  answer.sent = end;
  if (!last) answers_.push_back(std::move(answer));
  return !answers_.empty();
}

}  // namespace webshell
