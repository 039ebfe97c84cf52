#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/prefs/Preferences.h"

namespace marvisto {

// Preferences that live only as long as the object: for tests and throwaway runs.
class MemoryPreferences : public Preferences {
 public:
  bool HasKey(const std::string& key) const override;
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
  void SetInt(const std::string& key, int value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void Save() override {}

 private:
  std::map<std::string, std::variant<int, std::string>> values;
};

}  // namespace marvisto
