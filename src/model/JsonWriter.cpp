/*
 * Builds JSON in one string as calls arrive, with the separators placed by the writer and not the
 * caller. Key, the value methods and Open all pass through BeforeValue, which uses the innermost
 * entry of counts to decide on a comma and a new line. Open pushes an entry and Close pops it, so
 * each End call needs its matching Begin.
 */
#include "model/JsonWriter.h"

#include <array>
#include <cmath>

#include "model/FloatText.h"

namespace marvisto {

namespace {

void AppendEscaped(std::string& out, char character) {
  switch (character) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\n': out += "\\n"; return;
    case '\t': out += "\\t"; return;
    case '\r': out += "\\r"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    default: break;
  }
  const auto byte = static_cast<unsigned char>(character);
  if (byte >= 0x20) {
    out += character;
    return;
  }
  constexpr std::array<char, 16> hex{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  out += "\\u00";
  out += hex[byte >> 4];
  out += hex[byte & 0x0F];
}

}  // namespace

JsonWriter::JsonWriter(bool indented) : indented(indented) {}

void JsonWriter::BeginObject() { Open('{'); }

void JsonWriter::EndObject() { Close('}'); }

void JsonWriter::BeginArray() { Open('['); }

void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::Key(std::string_view key) {
  BeforeValue();
  text += Quoted(key);
  text += indented ? ": " : ":";
  afterKey = true;
}

void JsonWriter::String(std::string_view value) {
  BeforeValue();
  text += Quoted(value);
}

void JsonWriter::Integer(std::int64_t value) {
  BeforeValue();
  text += std::to_string(value);
}

void JsonWriter::Float(float value) {
  BeforeValue();
  text += FloatToken(value);
}

std::string JsonWriter::FloatToken(float value) {
  // JSON has no number for these, so they are stored as the strings the reader accepts.
  if (!std::isfinite(value)) {
    return Quoted(FloatText(value));
  }
  std::string token = FloatText(value);
  if (token.find('.') != std::string::npos) {
    return token;
  }
  // The fraction goes before any exponent: 5 becomes 5.0 and 1e20 becomes 1.0e20.
  const auto exponent = token.find('e');
  token.insert(exponent == std::string::npos ? token.size() : exponent, ".0");
  return token;
}

std::string JsonWriter::Quoted(std::string_view value) {
  std::string out = "\"";
  for (const char character : value) {
    AppendEscaped(out, character);
  }
  out += '"';
  return out;
}

void JsonWriter::BeforeValue() {
  // The key already took the comma and the count, so its value adds neither.
  if (afterKey) {
    afterKey = false;
    return;
  }
  if (counts.empty()) {
    return;
  }
  if (counts.back() > 0) {
    text += ',';
  }
  ++counts.back();
  NewLine();
}

void JsonWriter::Open(char bracket) {
  BeforeValue();
  text += bracket;
  counts.push_back(0);
}

void JsonWriter::Close(char bracket) {
  const bool empty = counts.back() == 0;
  // Popped before NewLine, so the bracket lines up with the parent's items; an empty container
  // closes on the same line, as {} or [].
  counts.pop_back();
  if (!empty) {
    NewLine();
  }
  text += bracket;
}

void JsonWriter::NewLine() {
  if (!indented) {
    return;
  }
  text += '\n';
  text.append(counts.size() * 2, ' ');
}

}  // namespace marvisto
