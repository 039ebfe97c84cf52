#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/JsonEvents.h"
#include "model/JsonValue.h"

namespace marvisto {

// Builds one value from events. With a key filter it keeps only the outermost object's members
// whose keys the filter accepts and no members of objects nested in it, so that what nobody reads
// costs no memory.
class JsonTreeBuilder final : public JsonEventHandler {
 public:
  // None keeps every member.
  using KeyFilter = bool (*)(std::string_view key);

  explicit JsonTreeBuilder(KeyFilter keepKey = nullptr);

  void Scalar(JsonValue value) override;
  void StartObject() override;
  void StartArray() override;
  void Key(std::string key) override;
  void End() override;

  // The whole value has been read.
  bool Complete() const { return placed && open.empty(); }
  JsonValue Take();

 private:
  JsonValue* Place(JsonValue value);
  void Open(JsonValue container);
  // True when the event belongs to a value being skipped, which it then consumes.
  bool Skipped(bool opens);

  KeyFilter keepKey;
  JsonValue root;
  bool placed = false;
  // Only ancestors of the value being read: appending to the innermost never moves them.
  std::vector<JsonValue*> open;
  std::string pendingKey;
  bool skipNextValue = false;
  std::size_t skipDepth = 0;
};

}  // namespace marvisto
