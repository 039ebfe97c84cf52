/*
 * Turns JSON text into handler calls in one forward pass. Run alternates between two states:
 * ReadValue when a value is due, otherwise the comma or closing bracket that must follow one. The
 * stack of open containers stands in for recursion and tells whether a comma leads to a key or
 * straight to a value. The reading helpers share one cursor and leave it just past what they read.
 * Errors throw at once, so a handler may already have received events from text that later proves
 * malformed.
 */
#include "model/JsonEvents.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "model/FormatError.h"

namespace marvisto {

namespace {

bool IsDigit(char character) { return character >= '0' && character <= '9'; }

// Returns -1 for a character that is not a hex digit, which ReadHex4 tests for; 'b' gives 1 + 10 =
// 11.
int HexDigit(char character) {
  if (character >= '0' && character <= '9') return character - '0';
  if (character >= 'a' && character <= 'f') return character - 'a' + 10;
  if (character >= 'A' && character <= 'F') return character - 'A' + 10;
  return -1;
}

// Expects a code point that ReadEscape has already checked: no surrogate, nothing past U+10FFFF.
// U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// A JSON text (RFC 8259, UTF-8) read in one pass, without recursion, into events. Written for this
// reader because presentations at the size limit must read in well under a second.
class EventReader {
 public:
  EventReader(std::string_view text, JsonEventHandler& handler)
      : begin(text.data()), at(text.data()), end(text.data() + text.size()), handler(handler) {}

  void Run() {
    // A byte order mark that some editors put first.
    if (end - at >= 3 && std::memcmp(at, "\xEF\xBB\xBF", 3) == 0) at += 3;
    bool valueNext = true;
    while (true) {
      if (valueNext) {
        valueNext = ReadValue();
        continue;
      }
      // A value has just ended and no container is open, so it was the top-level one.
      if (open.empty()) break;
      SkipSpace();
      if (at == end) Fail(at, "unexpected end of input");
      const bool inObject = open.back() == '{';
      if (*at == ',') {
        ++at;
        // The key is consumed here so that ReadValue starts at the value in both kinds of
        // container. A trailing comma is refused: in "[1,]" ReadValue meets ']' and fails.
        if (inObject) ReadKey();
        valueNext = true;
      } else if (*at == (inObject ? '}' : ']')) {
        ++at;
        Close();
      } else {
        Fail(at, inObject ? "expected ',' or '}'" : "expected ',' or ']'");
      }
    }
    SkipSpace();
    if (at != end) Fail(at, "unexpected text after the value");
  }

 private:
  [[noreturn]] void Fail(const char* where, const std::string& what) const {
    throw FormatError("parse error at byte " + std::to_string(where - begin) + ": " + what);
  }

  void SkipSpace() {
    while (at != end && (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t')) ++at;
  }

  // True when a container was opened whose first value comes next.
  bool ReadValue() {
    SkipSpace();
    if (at == end) Fail(at, "unexpected end of input");
    switch (*at) {
      case '{': return OpenContainer('{', '}');
      case '[': return OpenContainer('[', ']');
      // Copied into a string of its own, because the view lasts only until the next string is
      // read.
      case '"': handler.Scalar(JsonValue::String(std::string(ReadString()))); return false;
      case 't': ReadLiteral("true"); handler.Scalar(JsonValue::Boolean(true)); return false;
      case 'f': ReadLiteral("false"); handler.Scalar(JsonValue::Boolean(false)); return false;
      case 'n': ReadLiteral("null"); handler.Scalar(JsonValue()); return false;
      default:
        if (*at == '-' || IsDigit(*at)) {
          handler.Scalar(ReadNumber());
          return false;
        }
        Fail(at, "unexpected character");
    }
  }

  bool OpenContainer(char opener, char closer) {
    // Tested before the push, so 256 containers may be open at once and the 257th throws.
    if (open.size() >= jsonMaxDepth) {
      throw FormatError("nesting deeper than " + std::to_string(jsonMaxDepth) + " levels");
    }
    open.push_back(opener);
    if (opener == '{') {
      handler.StartObject();
    } else {
      handler.StartArray();
    }
    ++at;
    SkipSpace();
    // An empty container is closed here, since Run would otherwise demand a first value. Returning
    // false sends Run on to whatever follows the container.
    if (at != end && *at == closer) {
      ++at;
      Close();
      return false;
    }
    if (opener == '{') ReadKey();
    return true;
  }

  void Close() {
    open.pop_back();
    handler.End();
  }

  void ReadKey() {
    SkipSpace();
    if (at == end) Fail(at, "unexpected end of input");
    if (*at != '"') Fail(at, "expected a key");
    // The handler gets the key before the colon has been checked, and must copy it if it wants to
    // keep it.
    handler.Key(ReadString());
    SkipSpace();
    if (at == end) Fail(at, "unexpected end of input");
    if (*at != ':') Fail(at, "expected ':'");
    ++at;
  }

  // Does not look at what follows the literal: for "truex" the value true is delivered first, then
  // Run fails on the 'x'.
  void ReadLiteral(std::string_view literal) {
    for (const char expected : literal) {
      if (at == end) Fail(at, "unexpected end of input");
      if (*at != expected) Fail(at, "unexpected character");
      ++at;
    }
  }

  // Into the text itself when the string holds no escape, else into a buffer that the next string
  // reuses: either way valid until the next string is read.
  std::string_view ReadString() {
    ++at;
    // Start of the plain bytes not yet copied. For a\nb the first escape copies "a", ReadEscape
    // adds the line feed, the run restarts at "b", and the closing quote appends that.
    const char* run = at;
    bool escaped = false;
    while (true) {
      if (at == end) Fail(at, "unexpected end of input in a string");
      // Unsigned, because where char is signed the bytes from 0x80 up would be negative and pass
      // for control characters.
      const auto byte = static_cast<unsigned char>(*at);
      if (byte == '"') {
        const std::string_view last(run, static_cast<std::size_t>(at - run));
        ++at;
        if (!escaped) return last;
        unescaped.append(last);
        return unescaped;
      }
      if (byte == '\\') {
        // Cleared at the first escape only; clearing at a later one would lose the part already
        // decoded.
        if (!escaped) unescaped.clear();
        escaped = true;
        unescaped.append(run, at);
        ReadEscape(unescaped);
        run = at;
      } else if (byte < 0x20) {
        Fail(at, "a control character in a string must be escaped");
      } else if (byte >= 0x80) {
        SkipUtf8Sequence();
      } else {
        ++at;
      }
    }
  }

  // Well-formed UTF-8 only: no overlong forms, no surrogates, nothing past U+10FFFF.
  void SkipUtf8Sequence() {
    // The lead byte sets how many bytes follow and narrows the range of the second. After E0 it
    // must be at least A0, else the form is overlong; after ED at most 9F, else it encodes a
    // surrogate. C0, C1 and anything above F4 cannot lead.
    const auto byte = static_cast<unsigned char>(*at);
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    int continuations = 0;
    if (byte >= 0xC2 && byte <= 0xDF) {
      continuations = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      continuations = 2;
      if (byte == 0xE0) low = 0xA0;
      if (byte == 0xED) high = 0x9F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      continuations = 3;
      if (byte == 0xF0) low = 0x90;
      if (byte == 0xF4) high = 0x8F;
    } else {
      Fail(at, "ill-formed UTF-8 byte");
    }
    ++at;
    for (int i = 0; i < continuations; ++i) {
      if (at == end) Fail(at, "unexpected end of input in a string");
      const auto next = static_cast<unsigned char>(*at);
      if (next < low || next > high) Fail(at, "ill-formed UTF-8 byte");
      // The narrowed range applies to the second byte alone; later ones may be anything from 80 to
      // BF.
      low = 0x80;
      high = 0xBF;
      ++at;
    }
  }

  // Entered with the cursor on the backslash and left with it after the whole escape, including
  // the second half of a surrogate pair.
  void ReadEscape(std::string& out) {
    ++at;
    if (at == end) Fail(at, "unexpected end of input in a string");
    const char escaped = *at++;
    switch (escaped) {
      case '"': out += '"'; return;
      case '\\': out += '\\'; return;
      case '/': out += '/'; return;
      case 'b': out += '\b'; return;
      case 'f': out += '\f'; return;
      case 'n': out += '\n'; return;
      case 'r': out += '\r'; return;
      case 't': out += '\t'; return;
      case 'u': break;
      default: Fail(at - 1, "invalid escape");
    }
    std::uint32_t codePoint = ReadHex4();
    if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) Fail(at - 1, "a lone low surrogate");
    if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
      // The length is tested first so that neither at[0] nor at[1] is read past the end.
      if (end - at < 2 || at[0] != '\\' || at[1] != 'u') Fail(at, "a high surrogate without its low half");
      at += 2;
      const std::uint32_t low = ReadHex4();
      if (low < 0xDC00 || low > 0xDFFF) Fail(at - 1, "a high surrogate without its low half");
      codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
    }
    // Whoever used the string would cut it at the NUL.
    if (codePoint == 0) throw FormatError("a string holds a NUL character");
    AppendUtf8(out, codePoint);
  }

  std::uint32_t ReadHex4() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      if (at == end) Fail(at, "unexpected end of input in a string");
      const int digit = HexDigit(*at);
      if (digit < 0) Fail(at, "invalid \\u escape");
      value = value * 16 + static_cast<std::uint32_t>(digit);
      ++at;
    }
    return value;
  }

  // Demands at least one digit, which is what refuses "-", "1." and "1e".
  void ReadDigits() {
    if (at == end || !IsDigit(*at)) Fail(at, at == end ? "unexpected end of input" : "expected a digit");
    while (at != end && IsDigit(*at)) ++at;
  }

  // First marks out the number by the JSON grammar, then converts it by the cheapest route that
  // fits: 64-bit integer, short decimal, general conversion.
  JsonValue ReadNumber() {
    const char* start = at;
    const bool negative = *at == '-';
    if (negative) ++at;
    const char* digits = at;
    // A leading zero stands alone, so "012" yields 0 and Run then fails on the '1'.
    if (at != end && *at == '0') {
      ++at;
    } else {
      ReadDigits();
    }
    const char* point = at;
    bool integral = true;
    bool scaled = false;
    if (at != end && *at == '.') {
      ++at;
      ReadDigits();
      integral = false;
    }
    const char* fractionEnd = at;
    if (at != end && (*at == 'e' || *at == 'E')) {
      ++at;
      if (at != end && (*at == '+' || *at == '-')) ++at;
      ReadDigits();
      integral = false;
      scaled = true;
    }
    if (integral) {
      std::int64_t integer = 0;
      // An integer too large for 64 bits falls through and becomes a double, without an integer
      // value.
      if (std::from_chars(start, at, integer).ec == std::errc()) return JsonValue::Integer(integer);
    }
    // ShortDecimal knows nothing of exponents, so "1e5" goes to the general conversion.
    if (!scaled) {
      const auto fast = ShortDecimal(digits, point, fractionEnd);
      if (fast) return JsonValue::Number(negative ? -*fast : *fast);
    }
    double number = 0;
    const std::from_chars_result result = std::from_chars(start, at, number);
    if (result.ec == std::errc()) return JsonValue::Number(number);
    // Out of range: too small reads as zero, as elsewhere; too large does not fit any number.
    const std::string text(start, at);
    number = std::strtod(text.c_str(), nullptr);
    if (number == HUGE_VAL || number == -HUGE_VAL) Fail(at - 1, "number overflow parsing '" + text + "'");
    return JsonValue::Number(number);
  }

  // What most numbers of a presentation are, a few digits with a point, is exact in a double without
  // the general conversion: up to 15 digits and a power of ten up to 22 are, so one division rounds
  // correctly.
  static std::optional<double> ShortDecimal(const char* digits, const char* point, const char* fractionEnd) {
    constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // Steps over the point only if there is one. For "12.50" the mantissa is 1250 with two
    // fraction digits, giving 1250 / 100 = 12.5.
    const char* fraction = point == fractionEnd ? point : point + 1;
    // Leading zeros count as digits too, so the test may turn away a number that would fit, but
    // never lets more than 15 through.
    if ((point - digits) + (fractionEnd - fraction) > 15) return std::nullopt;
    std::uint64_t mantissa = 0;
    for (const char* digit = digits; digit != point; ++digit) mantissa = mantissa * 10 + (*digit - '0');
    for (const char* digit = fraction; digit != fractionEnd; ++digit) mantissa = mantissa * 10 + (*digit - '0');
    return static_cast<double>(mantissa) / powersOfTen[fractionEnd - fraction];
  }

  // Stays at the start of the text, so that Fail can report a byte offset.
  const char* begin;
  const char* at;
  const char* end;
  JsonEventHandler& handler;
  // The containers open around the reading point, '{' or '['.
  std::vector<char> open;
  std::string unescaped;
};

}  // namespace

void ReadJsonEvents(std::string_view text, JsonEventHandler& handler) {
  // A NUL byte is never part of a JSON text; some readers take it for the end and ignore the rest.
  const void* nul = std::memchr(text.data(), '\0', text.size());
  // The whole text is searched before parsing begins, so a raw NUL is reported before the handler
  // receives a single event.
  if (nul != nullptr) {
    const auto offset = static_cast<const char*>(nul) - text.data();
    throw FormatError("a NUL byte at byte " + std::to_string(offset));
  }
  EventReader(text, handler).Run();
}

}  // namespace marvisto
