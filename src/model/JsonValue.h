#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace marvisto {

struct JsonMember;

// A parsed JSON value whose objects keep every key in file order, duplicates included.
class JsonValue {
 public:
  enum class Kind { Null, Boolean, Number, String, Array, Object };

  JsonValue();
  ~JsonValue();
  JsonValue(const JsonValue& other);
  JsonValue(JsonValue&& other) noexcept;
  JsonValue& operator=(const JsonValue& other);
  JsonValue& operator=(JsonValue&& other) noexcept;

  static JsonValue Boolean(bool value);
  static JsonValue Integer(std::int64_t value);
  static JsonValue Number(double value);
  static JsonValue String(std::string value);
  static JsonValue Array();
  static JsonValue Object();

  Kind GetKind() const { return static_cast<Kind>(content.index()); }
  bool IsNull() const { return GetKind() == Kind::Null; }
  // Each accessor expects the matching kind.
  bool BooleanValue() const { return std::get<bool>(content); }
  double NumberValue() const { return std::get<Numeric>(content).number; }
  // Set when the text was an integer that fits 64 bits, so no precision was lost.
  const std::optional<std::int64_t>& IntegerValue() const { return std::get<Numeric>(content).integer; }
  const std::string& StringValue() const { return std::get<std::string>(content); }
  const std::vector<JsonValue>& Items() const { return std::get<std::vector<JsonValue>>(content); }
  const std::vector<JsonMember>& Members() const { return std::get<std::vector<JsonMember>>(content); }

  JsonValue& Append(JsonValue value);
  JsonValue& AddMember(std::string key, JsonValue value);

 private:
  struct Numeric {
    double number = 0.0;
    std::optional<std::int64_t> integer;
  };

  // Alternatives in the order of Kind.
  using Content =
      std::variant<std::monostate, bool, Numeric, std::string, std::vector<JsonValue>, std::vector<JsonMember>>;

  explicit JsonValue(Content content);

  Content content;
};

struct JsonMember {
  std::string key;
  JsonValue value;
};

}  // namespace marvisto
