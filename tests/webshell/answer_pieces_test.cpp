// Long answers cut into pieces for the page: each piece is whole UTF-8 text
// (the page's side turns each into a string of its own), the pieces join to
// the answer byte for byte, and waiting answers take turns.

#include "answer_pieces.hpp"
#include "test_support/case_name.hpp"

#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace webshell {
namespace {

struct EndCase {
  std::string name;
  std::string text;
  std::size_t from;
  std::size_t max_bytes;
  std::size_t end;
};

class PieceEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(PieceEnd, StopsBeforeACharacterThatWouldNotFit) {
  const auto& c = GetParam();
  EXPECT_EQ(piece_end(c.text, c.from, c.max_bytes), c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PieceEnd,
    ::testing::Values(
        EndCase{"the_rest_when_it_fits", "abcdef", 2, 4, 6},
        EndCase{"ascii_at_the_limit", "abcdefgh", 0, 5, 5},
        EndCase{"two_byte_character_across_the_limit", "abc\xC3\xA9z", 0, 4, 3},
        EndCase{"three_byte_character_across_the_limit", "ab\xE2\x82\xACz", 0, 4, 2},
        EndCase{"four_byte_character_across_the_limit", "a\xF0\x9F\x98\x80z", 0, 4, 1},
        EndCase{"character_ending_at_the_limit",
                "a\xE2\x82\xAC"
                "bcd",
                0, 4, 4},
        EndCase{"from_the_middle", "xyabc\xC3\xA9z", 2, 4, 5},
        EndCase{"at_least_one_whole_character", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 0, 1, 4},
        EndCase{"bytes_that_are_not_utf8", "\x80\x80\x80\x80\x80\x80", 0, 4, 4}),
    vantrel::testing::CaseName{});

std::vector<std::string> pieces_of(const std::string& text, std::size_t max_bytes) {
  std::vector<std::string> pieces;
  AnswerPieces queue(max_bytes);
  queue.add("a", text);
  while (queue.send_next(
      [&](const std::string&, std::string_view piece, bool) { pieces.emplace_back(piece); })) {
  }
  return pieces;
}

TEST(AnswerPieces, EachPieceIsWholeTextAndThePiecesJoinToTheAnswer) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "a\"\\\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\n";
  for (std::size_t max_bytes : std::vector<std::size_t>{4, 5, 6, 7, 64, 1000}) {
    std::string joined;
    for (const auto& piece : pieces_of(text, max_bytes)) {
      EXPECT_LE(piece.size(), max_bytes);
      EXPECT_FALSE(piece.empty());
      EXPECT_EQ(QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size())).toStdString(),
                piece)
          << "a piece of " << max_bytes << " bytes parts a character";
      joined += piece;
    }
    EXPECT_EQ(joined, text) << max_bytes;
  }
}

TEST(AnswerPieces, WaitingAnswersTakeTurnsAndOnlyTheLastPieceEndsOne) {
  AnswerPieces queue(4);
  queue.add("long", "aaaabbbbcc");
  queue.add("short", "xy");
  std::vector<std::string> sent;
  std::vector<bool> more;
  auto record = [&](const std::string& id, std::string_view piece, bool last) {
    sent.push_back(id + ":" + std::string(piece) + (last ? " (last)" : ""));
  };
  for (int i = 0; i < 4; ++i) more.push_back(queue.send_next(record));
  EXPECT_EQ(sent, (std::vector<std::string>{"long:aaaa", "short:xy (last)", "long:bbbb",
                                            "long:cc (last)"}));
  EXPECT_EQ(more, (std::vector<bool>{true, true, true, false}));
  EXPECT_FALSE(queue.send_next(record));
  EXPECT_EQ(sent.size(), 4U);
}

TEST(AnswerPieces, ClearingForgetsWhatWasWaiting) {
  AnswerPieces queue(4);
  queue.add("old", "aaaabbbb");
  int sent = 0;
  auto count = [&](const std::string&, std::string_view, bool) { ++sent; };
  queue.send_next(count);
  queue.clear();
  EXPECT_FALSE(queue.send_next(count));
  EXPECT_EQ(sent, 1);
}

}  // namespace
}  // namespace webshell
