#pragma once

#include <QSettings>
#include <filesystem>

#include "platform/prefs/Preferences.h"

namespace marvisto {

// Preferences kept in an INI file. Integers and strings are told apart by a type prefix because
// INI stores every value as text.
class SettingsPreferences : public Preferences {
 public:
  explicit SettingsPreferences(const std::filesystem::path& iniFile);

  bool HasKey(const std::string& key) const override;
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
  void SetInt(const std::string& key, int value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void Save() override;

 private:
  QSettings settings;
};

}  // namespace marvisto
