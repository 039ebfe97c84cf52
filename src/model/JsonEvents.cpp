#include "model/JsonEvents.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "model/FormatError.h"

namespace marvisto {

namespace {

std::string Describe(const nlohmann::detail::exception& error) {
  std::string_view message = error.what();
  const auto tagEnd = message.find("] ");
  if (tagEnd != std::string_view::npos) {
    message.remove_prefix(tagEnd + 2);
  }
  // The library names line and column; we name the byte instead.
  if (message.starts_with("parse error")) {
    const auto colon = message.find(": ");
    if (colon != std::string_view::npos) {
      message.remove_prefix(colon + 2);
    }
  }
  return std::string(message);
}

// The player and the file system would cut such a string at the NUL and use a different one.
std::string WithoutNul(std::string value) {
  if (value.find('\0') != std::string::npos) {
    throw FormatError("a string holds a NUL character");
  }
  return value;
}

class EventAdapter final : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit EventAdapter(JsonEventHandler& handler) : handler(handler) {}

  std::string error;

  bool null() override { return Scalar(JsonValue()); }
  bool boolean(bool value) override { return Scalar(JsonValue::Boolean(value)); }
  bool number_integer(number_integer_t value) override { return Scalar(JsonValue::Integer(value)); }

  bool number_unsigned(number_unsigned_t value) override {
    if (value <= static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) {
      return Scalar(JsonValue::Integer(static_cast<std::int64_t>(value)));
    }
    return Scalar(JsonValue::Number(static_cast<double>(value)));
  }

  bool number_float(number_float_t value, const string_t&) override { return Scalar(JsonValue::Number(value)); }
  bool string(string_t& value) override { return Scalar(JsonValue::String(WithoutNul(std::move(value)))); }
  bool binary(binary_t&) override { return false; }

  bool start_object(std::size_t) override {
    Open();
    handler.StartObject();
    return true;
  }

  bool start_array(std::size_t) override {
    Open();
    handler.StartArray();
    return true;
  }

  bool key(string_t& value) override {
    handler.Key(WithoutNul(std::move(value)));
    return true;
  }

  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& exception) override {
    // The library counts characters read, the failing one included; we name its offset.
    const std::size_t offset = position > 0 ? position - 1 : 0;
    error = "parse error at byte " + std::to_string(offset) + ": " + Describe(exception);
    return false;
  }

 private:
  bool Scalar(JsonValue value) {
    handler.Scalar(std::move(value));
    return true;
  }

  void Open() {
    if (depth >= jsonMaxDepth) {
      throw FormatError("nesting deeper than " + std::to_string(jsonMaxDepth) + " levels");
    }
    ++depth;
  }

  bool Close() {
    --depth;
    handler.End();
    return true;
  }

  JsonEventHandler& handler;
  std::size_t depth = 0;
};

}  // namespace

void ReadJsonEvents(std::string_view text, JsonEventHandler& handler) {
  // The parser takes a NUL for the end of the text and would ignore whatever follows it.
  const void* nul = std::memchr(text.data(), '\0', text.size());
  if (nul != nullptr) {
    const auto offset = static_cast<const char*>(nul) - text.data();
    throw FormatError("a NUL byte at byte " + std::to_string(offset));
  }
  EventAdapter adapter(handler);
  if (!nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &adapter)) {
    throw FormatError(adapter.error);
  }
}

}  // namespace marvisto
