#pragma once

#include <string>
#include <vector>

#include "model/JsonEvents.h"
#include "model/JsonValue.h"

namespace marvisto {

// Builds one value from events. Without members its objects stay empty, for readers that only need
// to know that there is an object, so that what nobody reads costs no memory.
class JsonTreeBuilder final : public JsonEventHandler {
 public:
  explicit JsonTreeBuilder(bool keepMembers = true);

  void Scalar(JsonValue value) override;
  void StartObject() override;
  void StartArray() override;
  void Key(std::string_view key) override;
  void End() override;

  // The whole value has been read.
  bool Complete() const { return placed && open.empty(); }
  JsonValue Take();

 private:
  JsonValue* Place(JsonValue value);
  void Open(JsonValue container);
  // True when the event belongs to a value being skipped, which it then consumes.
  bool Skipped(bool opens);

  bool keepMembers;
  JsonValue root;
  bool placed = false;
  // Only ancestors of the value being read: appending to the innermost never moves them.
  std::vector<JsonValue*> open;
  std::string pendingKey;
  bool skipNextValue = false;
  std::size_t skipDepth = 0;
};

}  // namespace marvisto
