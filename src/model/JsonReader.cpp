#include "model/JsonReader.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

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

class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  JsonValue root;
  std::string error;

  bool null() override { return Add(JsonValue()); }
  bool boolean(bool value) override { return Add(JsonValue::Boolean(value)); }
  bool number_integer(number_integer_t value) override { return Add(JsonValue::Integer(value)); }

  bool number_unsigned(number_unsigned_t value) override {
    if (value <= static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) {
      return Add(JsonValue::Integer(static_cast<std::int64_t>(value)));
    }
    return Add(JsonValue::Number(static_cast<double>(value)));
  }

  bool number_float(number_float_t value, const string_t&) override { return Add(JsonValue::Number(value)); }

  bool string(string_t& value) override { return Add(JsonValue::String(std::move(value))); }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return Open(JsonValue::Object()); }
  bool start_array(std::size_t) override { return Open(JsonValue::Array()); }

  bool key(string_t& value) override {
    pendingKey = std::move(value);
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
  JsonValue* Place(JsonValue value) {
    if (open.empty()) {
      root = std::move(value);
      return &root;
    }
    JsonValue& container = *open.back();
    if (container.GetKind() == JsonValue::Kind::Array) {
      return &container.Append(std::move(value));
    }
    return &container.AddMember(std::move(pendingKey), std::move(value));
  }

  bool Add(JsonValue value) {
    Place(std::move(value));
    return true;
  }

  bool Open(JsonValue container) {
    if (open.size() >= JsonReader::maxDepth) {
      error = "nesting deeper than " + std::to_string(JsonReader::maxDepth) + " levels";
      return false;
    }
    open.push_back(Place(std::move(container)));
    return true;
  }

  bool Close() {
    open.pop_back();
    return true;
  }

  // Only ancestors of the value being read: appending to the innermost never moves them.
  std::vector<JsonValue*> open;
  std::string pendingKey;
};

}  // namespace

JsonValue JsonReader::Parse(std::string_view text) {
  TreeBuilder builder;
  const bool parsed = nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder);
  if (!parsed) {
    throw FormatError(builder.error);
  }
  return std::move(builder.root);
}

}  // namespace marvisto
