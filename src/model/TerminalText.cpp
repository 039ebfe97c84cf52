/*
 * Rewrites text for a terminal in two passes. TerminalMessage splits its line at spaces, cuts
 * overlong words through Shortened and hands the rejoined line to TerminalEscaped, which steps
 * through it one UTF-8 character at a time and replaces control characters. Shortening comes
 * first, so the limits count bytes of the original text and an escape is not cut in half.
 */
#include "model/TerminalText.h"

#include <cstdio>

namespace marvisto {
namespace {

// Lengths in bytes. In well-formed UTF-8 a cut word has at most 100 + 3 + 43 = 146 bytes: the tail
// grows by up to three when its start moves back to a whole character.
constexpr std::size_t longestWord = 160;
constexpr std::size_t keptBefore = 100;
constexpr std::size_t keptAfter = 40;

std::string Hex(const char* format, unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Cut points moved off the middle of a UTF-8 sequence.
std::size_t CharacterStart(std::string_view text, std::size_t at) {
  while (at > 0 && at < text.size() && IsContinuation(text[at])) --at;
  return at;
}

// The bytes of the well-formed UTF-8 character at i, 0 when there is none.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 upwards would pass U+10FFFF, so such
  // leads count as malformed.
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  if (lead < 0x80) {
    length = 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  // Tested before the loop, so a sequence cut off by the end of the text is not read past it.
  if (length == 0 || i + length > text.size()) return 0;
  for (std::size_t next = i + 1; next < i + length; ++next) {
    if (!IsContinuation(text[next])) return 0;
  }
  return length;
}

std::string Shortened(std::string_view word) {
  if (word.size() <= longestWord) return std::string(word);
  const std::size_t headEnd = CharacterStart(word, keptBefore);
  const std::size_t tailStart = CharacterStart(word, word.size() - keptAfter);
  return std::string(word.substr(0, headEnd)) + "..." + std::string(word.substr(tailStart));
}

}  // namespace

std::string TerminalEscaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::size_t length = Utf8Length(text, i);
    if (byte == '\n') {
      escaped += "\\n";
    } else if (byte == '\r') {
      escaped += "\\r";
    } else if (byte == '\t') {
      escaped += "\\t";
    } else if (byte < 0x20 || byte == 0x7F || (length == 0 && byte >= 0x80 && byte <= 0x9F)) {
      // A stray byte of 0x80 to 0x9f is a C1 control to a terminal that does not read UTF-8.
      escaped += Hex("\\x%02x", byte);
    } else if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      escaped += Hex("\\u%04x", static_cast<unsigned char>(text[i + 1]));
    } else {
      // A stray byte of 0xA0 or above is copied alone, and decoding starts afresh at the next
      // byte.
      escaped.append(text.substr(i, length == 0 ? 1 : length));
    }
    i += length == 0 ? 1 : length;
  }
  return escaped;
}

std::string TerminalMessage(std::string_view text) {
  std::string shortened;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t space = text.find(' ', start);
    const std::size_t end = space == std::string_view::npos ? text.size() : space;
    // Two spaces in a row give an empty word between them, so the spacing survives.
    shortened += Shortened(text.substr(start, end - start));
    if (space == std::string_view::npos) break;
    shortened += ' ';
    start = space + 1;
  }
  return TerminalEscaped(shortened);
}

}  // namespace marvisto
