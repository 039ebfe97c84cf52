/*
 * Turns a JSON object into tab-indented lines, one per member, where a nested object becomes a
 * heading line followed by its own lines one tab deeper. A level parses its text, renders each
 * member and passes the line through the brace check before adding it to the shared vector. Nested
 * objects are written back to JSON text and parsed again by the same method, so each level has its
 * own text to quote in an error. A std::exception is caught at the level where it arises and
 * becomes part of the output.
 */
#include "marks/AnnotationFormatter.h"

#include <array>
#include <charconv>
#include <stdexcept>

#include "model/JsonReader.h"
#include "model/JsonValue.h"
#include "model/JsonWriter.h"

namespace marvisto {

namespace {

constexpr std::string_view valueSeparator = ":     ";

std::string NumberText(const JsonValue& value) {
  if (value.IntegerValue()) return std::to_string(*value.IntegerValue());
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value.NumberValue());
  // std::to_chars writes no terminating zero, so the text ends at result.ptr. A value of 2.0
  // arrives as "2" and leaves as "2.0", while 0.5 already has its point and stays.
  std::string text(buffer.data(), result.ptr);
  // A fraction that happens to be whole still reads as a fraction, as it was written.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

// Declared ahead because JsonText and ContainerText call each other for nested values.
std::string JsonText(const JsonValue& value);

std::string ContainerText(const JsonValue& value) {
  std::string text;
  if (value.GetKind() == JsonValue::Kind::Array) {
    for (const JsonValue& item : value.Items()) text += (text.empty() ? "" : ",") + JsonText(item);
    return "[" + text + "]";
  }
  for (const JsonMember& member : value.Members()) {
    text += (text.empty() ? "" : ",") + JsonWriter::Quoted(member.key) + ":" + JsonText(member.value);
  }
  return "{" + text + "}";
}

std::string JsonText(const JsonValue& value) {
  switch (value.GetKind()) {
    case JsonValue::Kind::Null: return "null";
    case JsonValue::Kind::Boolean: return value.BooleanValue() ? "true" : "false";
    case JsonValue::Kind::Number: return NumberText(value);
    case JsonValue::Kind::String: return JsonWriter::Quoted(value.StringValue());
    case JsonValue::Kind::Array:
    case JsonValue::Kind::Object: return ContainerText(value);
  }
  return {};
}

// What a reader sees of a value: strings without their quotes, everything else as JSON.
std::string DisplayText(const JsonValue& value) {
  if (value.GetKind() == JsonValue::Kind::String) return value.StringValue();
  return JsonText(value);
}

// Only the outer array gets round brackets and bare strings; nested containers stay JSON, so
// ["a",1,["b"]] reads (a, 1, ["b"]).
std::string ListText(const JsonValue& array) {
  std::string text;
  for (const JsonValue& item : array.Items()) text += (text.empty() ? "" : ", ") + DisplayText(item);
  return "(" + text + ")";
}

// The lines go through the same formatter as messages with arguments, so braces must come doubled.
std::string FormatLine(std::string_view line) {
  std::string formatted;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char character = line[i];
    if (character != '{' && character != '}') {
      formatted += character;
      continue;
    }
    // A brace must be followed at once by its twin, and the pair gives one character: "a{{b"
    // becomes "a{b", but "a{b" throws for position 1.
    if (i + 1 >= line.size() || line[i + 1] != character) {
      throw std::invalid_argument("unpaired '" + std::string(1, character) + "' at position " + std::to_string(i) +
                                  " of the line \"" + std::string(line) + "\"");
    }
    formatted += character;
    ++i;
  }
  return formatted;
}

JsonValue ParseObject(std::string_view text) {
  JsonValue value = JsonReader::Parse(text);
  if (value.GetKind() != JsonValue::Kind::Object) throw std::invalid_argument("the annotation is not a JSON object");
  return value;
}

// The text goes in without FormatLine, so its braces stay as they are and cannot throw again from
// inside the catch block.
void AppendErrorLines(std::vector<std::string>& lines, const std::exception& error, std::string_view text, int depth) {
  lines.emplace_back();
  lines.emplace_back(error.what());
  lines.push_back("  at AppendJsonLines, depth " + std::to_string(depth));
  lines.push_back("Unparsed: " + std::string(text));
  lines.emplace_back();
}

}  // namespace

std::vector<std::string> AnnotationFormatter::FormatAnnotation(std::string_view text) {
  std::vector<std::string> lines;
  AppendJsonLines(lines, text, maxDepth, 0);
  return lines;
}

void AnnotationFormatter::AppendJsonLines(std::vector<std::string>& lines, std::string_view text, int maxDepth,
                                          int depth) {
  const std::string indent(static_cast<std::size_t>(depth), '\t');
  try {
    const JsonValue object = ParseObject(text);
    for (const JsonMember& member : object.Members()) {
      const JsonValue& value = member.value;
      if (value.GetKind() == JsonValue::Kind::Array) {
        lines.push_back(FormatLine(indent + member.key + std::string(valueSeparator) + ListText(value)));
        continue;
      }
      if (value.GetKind() != JsonValue::Kind::Object) {
        lines.push_back(FormatLine(indent + member.key + std::string(valueSeparator) + DisplayText(value)));
        continue;
      }
      // At the limit a nested object is dropped together with its heading. Starting from depth 0
      // with a limit of 10, members are still written at depth 10 but nothing below.
      if (depth >= maxDepth) continue;
      lines.push_back(FormatLine(indent + member.key + ":"));
      // The nested call catches its own errors, so a failure there ends only that object and this
      // loop goes on with the next member. Lines added before the failure stay.
      AppendJsonLines(lines, JsonText(value), maxDepth, depth + 1);
    }
  } catch (const std::exception& error) {
    AppendErrorLines(lines, error, text, depth);
  }
}

}  // namespace marvisto
