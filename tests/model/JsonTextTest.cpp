/*
 * Pins down how floats and strings become JSON text and how JSON text is read back. FloatText
 * gives the short form of a float, JsonWriter turns floats and strings into tokens and lays out
 * containers, and JsonReader::Parse returns a JsonValue tree or throws FormatError. Most tests
 * walk a table and trace the current row, so a failure names its input. Where exact numbers
 * matter, std::from_chars provides the reference value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/FloatText.h"
#include "model/FormatError.h"
#include "model/JsonReader.h"
#include "model/JsonWriter.h"

namespace marvisto {
namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();

// The token differs from the text where JSON needs it: a missing decimal point is added, and
// non-finite values become quoted strings, since JSON has no number for them.
struct FloatCase {
  float value;
  std::string text;
  std::string token;
};

TEST(FloatForms, ShortestTextAndJsonTokenWithADecimalPoint) {
  // The added ".0" goes before an exponent, so 1e+20 becomes 1.0e+20. Negative zero keeps its
  // sign.
  const std::vector<FloatCase> cases = {
      {2.0F, "2", "2.0"},
      {12.5F, "12.5", "12.5"},
      {0.1F, "0.1", "0.1"},
      {-0.0F, "-0", "-0.0"},
      {16777216.0F, "16777216", "16777216.0"},
      {1e20F, "1e+20", "1.0e+20"},
      {1.5e-7F, "1.5e-07", "1.5e-07"},
      {std::numeric_limits<float>::max(), "3.4028235e+38", "3.4028235e+38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45", "1.0e-45"},
      {infinity, "Infinity", "\"Infinity\""},
      {-infinity, "-Infinity", "\"-Infinity\""},
      {std::numeric_limits<float>::quiet_NaN(), "NaN", "\"NaN\""},
  };
  for (const FloatCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FloatText(c.value), c.text);
    EXPECT_EQ(JsonWriter::FloatToken(c.value), c.token);
  }
}

TEST(FloatForms, EveryFiniteTokenReadsBackAsTheSameFloat) {
  for (const float value : {0.3F, 1.0F / 3.0F, 123456.789F, -7.25e-12F, 9.999999e37F, 33.333332F}) {
    const std::string token = JsonWriter::FloatToken(value);
    float back = 0.0F;
    // Parses straight into a float, so no detour through double can hide or cause a rounding
    // difference.
    std::from_chars(token.data(), token.data() + token.size(), back);
    EXPECT_EQ(back, value) << token;
    EXPECT_NE(token.find('.'), std::string::npos) << token;
  }
}

TEST(JsonStrings, EscapesQuotesBackslashesAndControlCharactersOnly) {
  // Bytes below 0x20 are escaped, by a short form where JSON has one. 0x7f and multi-byte UTF-8
  // pass through unchanged.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain /path", R"("plain /path")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"C:\\videos", R"("C:\\videos")"},
      {"a\nb\tc\rd\be\ff", R"("a\nb\tc\rd\be\ff")"},
      {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\x7f\""},
      {"Gr\xC3\xBC\xC3\x9F \xE2\x98\x83", "\"Gr\xC3\xBC\xC3\x9F \xE2\x98\x83\""},
  };
  for (const auto& [text, quoted] : cases) {
    SCOPED_TRACE(quoted);
    EXPECT_EQ(JsonWriter::Quoted(text), quoted);
    EXPECT_EQ(JsonReader::Parse(quoted).StringValue(), text);
  }
  // Written escaped, but refused when read: whoever used the string would cut it at the NUL.
  EXPECT_EQ(JsonWriter::Quoted(std::string("nul\0end", 7)), R"("nul\u0000end")");
}

TEST(JsonStrings, ANulAnywhereIsAFormatError) {
  // The explicit lengths keep the text after a raw NUL, where a plain literal would end. The first
  // NUL follows 22 characters and so sits at byte 22: it is refused even after a complete
  // document. An escaped NUL is reported without a position.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {std::string("{\"markCollections\":[]}\0garbage{{{", 33), "a NUL byte at byte 22"},
      {std::string("{\"a\":\"x\0y\"}", 11), "a NUL byte at byte 7"},
      {R"({"bm":"a\u0000b"})", "a string holds a NUL character"},
      {R"({"a\u0000":1})", "a string holds a NUL character"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(message);
    try {
      JsonReader::Parse(text);
      // Records the failure without leaving the test, so the remaining rows still run.
      ADD_FAILURE() << "no error raised";
    } catch (const FormatError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

TEST(JsonWriterLayout, EmptyContainersStayOnOneLineWhenIndented) {
  // True turns on indentation, two spaces per level.
  JsonWriter writer(true);
  writer.BeginObject();
  writer.Key("a");
  writer.BeginArray();
  writer.EndArray();
  writer.Key("b");
  writer.BeginArray();
  writer.Integer(1);
  writer.BeginObject();
  writer.EndObject();
  writer.EndArray();
  writer.EndObject();

  EXPECT_EQ(writer.Text(), "{\n  \"a\": [],\n  \"b\": [\n    1,\n    {}\n  ]\n}");
}

TEST(JsonReading, ObjectsKeepEveryKeyInFileOrderIncludingRepeats) {
  // Repeated keys are all kept, and "A" is distinct from "a".
  const JsonValue value = JsonReader::Parse(R"({"b":1,"a":2,"b":[true,null],"A":{}})");

  std::vector<std::string> keys;
  for (const JsonMember& member : value.Members()) keys.push_back(member.key);
  EXPECT_THAT(keys, testing::ElementsAre("b", "a", "b", "A"));
  EXPECT_EQ(value.Members()[0].value.IntegerValue(), 1);
  EXPECT_EQ(value.Members()[2].value.Items().size(), 2U);
  EXPECT_TRUE(value.Members()[2].value.Items()[1].IsNull());
}

TEST(JsonReading, NumbersRememberWhetherTheyWereIntegers) {
  // 7.0 is no integer because of how it is written, and 18446744073709551615 because it exceeds
  // the signed 64-bit range. The last number is exactly the lowest value that fits.
  const JsonValue value = JsonReader::Parse("[7, 7.0, 18446744073709551615, -9223372036854775808]");
  EXPECT_EQ(value.Items()[0].IntegerValue(), 7);
  EXPECT_EQ(value.Items()[1].IntegerValue(), std::nullopt);
  EXPECT_EQ(value.Items()[1].NumberValue(), 7.0);
  EXPECT_EQ(value.Items()[2].IntegerValue(), std::nullopt);
  EXPECT_EQ(value.Items()[3].IntegerValue(), std::numeric_limits<std::int64_t>::min());
}

TEST(JsonReading, DecimalsReadAsTheNearestDouble) {
  // Short ones take a quicker path than long or scaled ones; all must land on the same double.
  const std::vector<std::string> cases = {
      "0.1",   "-0.0",  "0.37", "180.0", "33.333332", "0.000000000000001", "999999999999999.0", "9999999999999999.0",
      "1.7976931348623157", "123456789012345.6", "2.5e-3"};
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    double expected = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    const double read = JsonReader::Parse(text).NumberValue();
    EXPECT_EQ(read, expected);
    // Needed because -0.0 and 0.0 compare equal.
    EXPECT_EQ(std::signbit(read), std::signbit(expected));
  }
}

TEST(JsonReading, KeysWithEscapesAreUnescaped) {
  const JsonValue value = JsonReader::Parse(R"({"plain":1,"t\u0061b\n":2,"after":3})");
  EXPECT_EQ(value.Members()[0].key, "plain");
  EXPECT_EQ(value.Members()[1].key, "tab\n");
  EXPECT_EQ(value.Members()[2].key, "after");
}

// Depth 2 gives "[[]]".
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonReading, NestingUpToTheLimitIsReadAndDeeperIsRefused) {
  EXPECT_NO_THROW(JsonReader::Parse(Nested(JsonReader::maxDepth)));
  EXPECT_THROW(JsonReader::Parse(Nested(JsonReader::maxDepth + 1)), FormatError);
}

TEST(JsonReading, MalformedTextNamesTheByteWhereReadingStopped) {
  // Positions count from zero: in the first text the brace at byte 5 stands where a value belongs.
  // For the overflowing 1e400 the position is that of the number's last digit.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"a":})", "parse error at byte 5: "}, {R"({"a":1} x)", "parse error at byte 8: "},
      {"", "parse error at byte 0: "},          {"\"\xff\"", "parse error at byte 1: "},
      {"[1e400]", "parse error at byte 5: "},
  };
  for (const auto& [text, start] : cases) {
    SCOPED_TRACE(text);
    try {
      JsonReader::Parse(text);
      ADD_FAILURE() << "no error raised";
    } catch (const FormatError& error) {
      EXPECT_THAT(error.what(), testing::StartsWith(start));
    }
  }
}

TEST(JsonReading, StringsAreUtf8WithEveryStandardEscape) {
  // The surrogates d83c and dfa5 combine into U+1F3A5, four bytes in UTF-8. A leading byte order
  // mark is skipped.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
      {R"("\u00e9\u20AC\ud83c\udfa5")", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xA5"},
      {"\"caf\xC3\xA9 \xF4\x8F\xBF\xBF\"", "caf\xC3\xA9 \xF4\x8F\xBF\xBF"},
      {"\xEF\xBB\xBF\"after a byte order mark\"", "after a byte order mark"},
  };
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(JsonReader::Parse(text).StringValue(), value);
  }
}

TEST(JsonReading, IllFormedTextIsRefused) {
  // The byte sequences are an overlong form, an encoded surrogate, a code point above U+10FFFF and
  // a cut-off character; two unpaired surrogate escapes follow. The rest breaks JSON's own
  // grammar.
  const std::vector<std::string> cases = {
      "\"\xC0\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xE2\x82\"", R"("\ud83c")", R"("\udfa5")",
      R"("\x")", R"("\u12G4")", "\"tab\there\"", "01", "1.", ".5", "-", "1e", "+1", "[1,]", R"({"a" 1})",
      R"({"a":1,})", "nul", "truth", "[1 2]", "{1:2}",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    EXPECT_THROW(JsonReader::Parse(text), FormatError);
  }
}

TEST(JsonReading, NumbersTooSmallForADoubleReadAsZero) {
  // Underflow gives zero, whereas the overflowing 1e400 is refused.
  EXPECT_EQ(JsonReader::Parse("1e-400").NumberValue(), 0.0);
  EXPECT_EQ(JsonReader::Parse("-1e-400").NumberValue(), 0.0);
  // One below the signed 64-bit minimum, so it is read as a double.
  EXPECT_EQ(JsonReader::Parse("-9223372036854775809").NumberValue(), -9223372036854775809.0);
}

}  // namespace
}  // namespace marvisto
