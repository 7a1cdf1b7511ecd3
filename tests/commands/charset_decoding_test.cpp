// Decoding a downloaded body by the charset its response names.

#include <commands/download/charset_decoding.hpp>

#include <gtest/gtest.h>

namespace vantrel::commands::download {
namespace {

TEST(CharsetDecoding, TheCharsetParameterIsFoundCaseBlindAndUnquoted) {
  const std::pair<const char*, const char*> cases[] = {
      {"text/plain; charset=ISO-8859-1", "ISO-8859-1"},
      {"text/plain;charset=\"utf-8\"", "utf-8"},
      {"text/plain; format=flowed; CharSet = latin1 ", "latin1"},
      {"text/plain", ""},
      {"", ""},
      {"text/plain; charsets=x", ""},
  };
  for (const auto& [content_type, charset] : cases)
    EXPECT_EQ(charset_of(content_type), charset) << content_type;
}

TEST(CharsetDecoding, BytesDecodeByTheirCharsetAndBadSequencesBecomeReplacementCharacters) {
  struct Case {
    std::string bytes;
    const char* charset;
    std::string text;
  };
  const Case cases[] = {
      {"caf\xe9", "ISO-8859-1", "caf\xc3\xa9"},
      {"caf\xe9", "iso-8859-1", "caf\xc3\xa9"},
      {"\x80", "windows-1252", "\xe2\x82\xac"},
      {"caf\xc3\xa9", "x-unknown-charset", "caf\xc3\xa9"},
      {"caf\xc3\xa9", "", "caf\xc3\xa9"},
      {"a\xff"
       "b",
       "utf-8",
       "a\xef\xbf\xbd"
       "b"},
      {"a\xff"
       "b",
       "x-unknown-charset",
       "a\xef\xbf\xbd"
       "b"},
      {"a\xe2\x82", "UTF-8", "a\xef\xbf\xbd"},
      {"\x81\x40", "SHIFT_JIS", "\xe3\x80\x80"},
      {"ok\x81", "SHIFT_JIS", "ok\xef\xbf\xbd"},
      {"ab", "UTF-8//TRANSLIT", "ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(decode_text(c.bytes, c.charset), c.text) << c.charset;
}

}  // namespace
}  // namespace vantrel::commands::download
