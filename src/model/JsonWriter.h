#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace marvisto {

// Writes JSON text token by token: compact, or indented by two spaces with one
// member per line. Floats always carry a decimal point, as the file format wants.
class JsonWriter {
 public:
  explicit JsonWriter(bool indented);

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view key);
  void String(std::string_view value);
  void Integer(std::int64_t value);
  void Float(float value);

  const std::string& Text() const { return text; }

  static std::string FloatToken(float value);
  static std::string Quoted(std::string_view value);

 private:
  void BeforeValue();
  void Open(char bracket);
  void Close(char bracket);
  void NewLine();

  bool indented;
  std::string text;
  // Items written so far in each open container.
  std::vector<std::size_t> counts;
  bool afterKey = false;
};

}  // namespace marvisto
