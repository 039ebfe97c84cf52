/*
 * Each factory fills the variant alternative that GetKind reports, and Append and AddMember grow a
 * container in place.
 */
#include "model/JsonValue.h"

#include <utility>

namespace marvisto {

JsonValue::JsonValue() = default;

JsonValue::JsonValue(Content content) : content(std::move(content)) {}

// Defined here because inside the class JsonMember is only declared, and destroying or copying a
// vector of them needs the full type.
JsonValue::~JsonValue() = default;
JsonValue::JsonValue(const JsonValue& other) = default;
JsonValue::JsonValue(JsonValue&& other) noexcept = default;
JsonValue& JsonValue::operator=(const JsonValue& other) = default;
JsonValue& JsonValue::operator=(JsonValue&& other) noexcept = default;

JsonValue JsonValue::Boolean(bool value) { return JsonValue(Content(std::in_place_type<bool>, value)); }

JsonValue JsonValue::Integer(std::int64_t value) {
  // Keeps both forms: 9007199254740993 rounds to 9007199254740992 as a double, while the integer
  // stays exact.
  return JsonValue(Content(Numeric{static_cast<double>(value), value}));
}

JsonValue JsonValue::Number(double value) { return JsonValue(Content(Numeric{value, std::nullopt})); }

JsonValue JsonValue::String(std::string value) { return JsonValue(Content(std::move(value))); }

JsonValue JsonValue::Array() { return JsonValue(Content(std::vector<JsonValue>())); }

JsonValue JsonValue::Object() { return JsonValue(Content(std::vector<JsonMember>())); }

// Throws std::bad_variant_access unless this is an array. The returned reference may dangle after
// the next Append to the same array.
JsonValue& JsonValue::Append(JsonValue value) {
  auto& items = std::get<std::vector<JsonValue>>(content);
  items.push_back(std::move(value));
  return items.back();
}

JsonValue& JsonValue::AddMember(std::string key, JsonValue value) {
  auto& members = std::get<std::vector<JsonMember>>(content);
  members.push_back(JsonMember{std::move(key), std::move(value)});
  return members.back().value;
}

}  // namespace marvisto
