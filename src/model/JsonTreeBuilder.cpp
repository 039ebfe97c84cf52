/*
 * Grows a value from events. Open places an empty container in its parent and pushes its address,
 * so that later values land inside it until End pops it. With keepMembers off, Key marks the
 * coming value and Skipped swallows it whole.
 */
#include "model/JsonTreeBuilder.h"

#include <utility>

namespace marvisto {

JsonTreeBuilder::JsonTreeBuilder(bool keepMembers) : keepMembers(keepMembers) {}

void JsonTreeBuilder::Scalar(JsonValue value) {
  if (!Skipped(false)) {
    Place(std::move(value));
  }
}

void JsonTreeBuilder::StartObject() {
  if (!Skipped(true)) {
    Open(JsonValue::Object());
  }
}

void JsonTreeBuilder::StartArray() {
  if (!Skipped(true)) {
    Open(JsonValue::Array());
  }
}

void JsonTreeBuilder::Key(std::string_view key) {
  if (skipDepth > 0) {
    return;
  }
  if (keepMembers) {
    pendingKey = key;
  } else {
    skipNextValue = true;
  }
}

void JsonTreeBuilder::End() {
  if (skipDepth > 0) {
    --skipDepth;
    return;
  }
  open.pop_back();
}

JsonValue JsonTreeBuilder::Take() {
  placed = false;
  return std::move(root);
}

bool JsonTreeBuilder::Skipped(bool opens) {
  if (skipDepth > 0) {
    // Nested containers deepen the skip and End undoes one level at a time, so building resumes
    // after the skipped value's own end.
    skipDepth += opens ? 1 : 0;
    return true;
  }
  if (!skipNextValue) {
    return false;
  }
  skipNextValue = false;
  // A skipped scalar is over at once, so the depth stays 0.
  skipDepth = opens ? 1 : 0;
  return true;
}

JsonValue* JsonTreeBuilder::Place(JsonValue value) {
  if (open.empty()) {
    root = std::move(value);
    placed = true;
    return &root;
  }
  JsonValue& container = *open.back();
  if (container.GetKind() == JsonValue::Kind::Array) {
    return &container.Append(std::move(value));
  }
  return &container.AddMember(std::move(pendingKey), std::move(value));
}

void JsonTreeBuilder::Open(JsonValue container) { open.push_back(Place(std::move(container))); }

}  // namespace marvisto
