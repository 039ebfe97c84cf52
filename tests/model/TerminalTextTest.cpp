/*
 * Checks that text is printed with its control characters made visible and that overlong words in
 * messages are shortened.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/TerminalText.h"

namespace marvisto {
namespace {

TEST(TerminalText, OnlyControlCharactersAreEscaped) {
  // The string with a zero byte needs its length, 8, or it would end there. Literals are split
  // after \x9b because the digits 31 would otherwise be read as part of the escape.
  const std::pair<std::string, std::string> cases[] = {
      {"plain name.mp4", "plain name.mp4"},
      {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
      {"one\ntwo\rthree\tfour", "one\\ntwo\\rthree\\tfour"},
      {std::string("nul\0del\x7f", 8), "nul\\x00del\\x7f"},
      {"caf\xc3\xa9 \xc4\x81 \xe2\x82\xac \xf0\x9f\x8e\xac", "caf\xc3\xa9 \xc4\x81 \xe2\x82\xac \xf0\x9f\x8e\xac"},
      {"csi\xc2\x9b" "31m next\xc2\x85", "csi\\u009b31m next\\u0085"},
      {"raw\x9b" "31m latin\xe9", "raw\\x9b31m latin\xe9"},
      {"C:\\talks\\new.cvn", "C:\\talks\\new.cvn"},
  };
  for (const auto& [text, escaped] : cases) {
    SCOPED_TRACE(escaped);
    EXPECT_EQ(TerminalEscaped(text), escaped);
  }
}

TEST(TerminalText, AMessageCutsLongWordsAndKeepsTheRest) {
  const std::string digits = "1" + std::string(10000, '0');
  const std::string message = TerminalMessage("number overflow parsing '" + digits + "'\n at byte 3");

  // The opening quote and 99 digits make up the 100 bytes kept in front; 38 zeros, the quote and
  // the line break, counted before escaping, make the 40 kept at the end.
  EXPECT_EQ(message, "number overflow parsing '" + digits.substr(0, 99) + "..." + std::string(38, '0') +
                         "'\\n at byte 3");
  // With its quotes this word is exactly 160 bytes long and stays whole.
  const std::string path = "/home/user/" + std::string(147, 'a');
  EXPECT_EQ(TerminalMessage("cannot read '" + path + "'"), "cannot read '" + path + "'");
  // A cut never splits a character.
  std::string wide;
  for (int i = 0; i < 100; ++i) wide += "\xc3\xa9";
  EXPECT_EQ(TerminalMessage(wide), wide.substr(0, 100) + "..." + wide.substr(160));
}

}  // namespace
}  // namespace marvisto
