/*
 * Stores each preference in an INI file under a key prefixed with its type. The setters remove the
 * other type's entry first, so a key they write has one type at a time. The getters look only
 * under their own prefix, while HasKey and DeleteKey cover both.
 */
#include "platform/prefs/SettingsPreferences.h"

namespace marvisto {
namespace {

// The key "volume" is stored as "int/volume" or "string/volume".
const QString intGroup = QStringLiteral("int/");
const QString stringGroup = QStringLiteral("string/");

QString IntKey(const std::string& key) { return intGroup + QString::fromStdString(key); }
QString StringKey(const std::string& key) { return stringGroup + QString::fromStdString(key); }

}  // namespace

SettingsPreferences::SettingsPreferences(const std::filesystem::path& iniFile)
    : settings(QString::fromStdString(iniFile.string()), QSettings::IniFormat) {}

bool SettingsPreferences::HasKey(const std::string& key) const {
  return settings.contains(IntKey(key)) || settings.contains(StringKey(key));
}

int SettingsPreferences::GetInt(const std::string& key, int defaultValue) const {
  bool isNumber = false;
  // The flag stays false for a missing entry as well as for text that is no number.
  const int value = settings.value(IntKey(key)).toInt(&isNumber);
  return isNumber ? value : defaultValue;
}

std::string SettingsPreferences::GetString(const std::string& key, const std::string& defaultValue) const {
  const QVariant value = settings.value(StringKey(key));
  // Tests for presence, not content, so a stored empty string is returned instead of the default.
  return value.isValid() ? value.toString().toStdString() : defaultValue;
}

void SettingsPreferences::SetInt(const std::string& key, int value) {
  settings.remove(StringKey(key));
  settings.setValue(IntKey(key), value);
}

void SettingsPreferences::SetString(const std::string& key, const std::string& value) {
  settings.remove(IntKey(key));
  settings.setValue(StringKey(key), QString::fromStdString(value));
}

void SettingsPreferences::DeleteKey(const std::string& key) {
  settings.remove(IntKey(key));
  settings.remove(StringKey(key));
}

void SettingsPreferences::Save() { settings.sync(); }

}  // namespace marvisto
