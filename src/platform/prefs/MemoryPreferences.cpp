/*
 * Keeps preferences in one map whose values are either an integer or a string, so setting a key
 * replaces a value of either type. Nothing is converted on reading.
 */
#include "platform/prefs/MemoryPreferences.h"

namespace marvisto {

bool MemoryPreferences::HasKey(const std::string& key) const { return values.contains(key); }

int MemoryPreferences::GetInt(const std::string& key, int defaultValue) const {
  const auto found = values.find(key);
  if (found == values.end()) return defaultValue;
  // Null when the key holds a string: after SetString("a", "5"), GetInt("a", 1) returns 1.
  const int* value = std::get_if<int>(&found->second);
  return value ? *value : defaultValue;
}

std::string MemoryPreferences::GetString(const std::string& key, const std::string& defaultValue) const {
  const auto found = values.find(key);
  if (found == values.end()) return defaultValue;
  const std::string* value = std::get_if<std::string>(&found->second);
  return value ? *value : defaultValue;
}

void MemoryPreferences::SetInt(const std::string& key, int value) { values[key] = value; }
void MemoryPreferences::SetString(const std::string& key, const std::string& value) { values[key] = value; }
void MemoryPreferences::DeleteKey(const std::string& key) { values.erase(key); }

}  // namespace marvisto
