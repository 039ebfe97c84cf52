/*
 * Gathers the installation's settings from an INI file and an environment lookup, which takes
 * precedence value by value. FromSystem calls Load with the app's config folder and
 * ProcessEnvironment; Load accepts any other lookup as well. A text setting found in neither place
 * is left empty.
 */
#include "platform/sys/DeploymentSettings.h"

#include <QSettings>
#include <QStandardPaths>
#include <cstdlib>

#include "platform/net/ExtraTrust.h"

namespace marvisto {
namespace {

std::string Value(const QSettings& file, const char* key, const DeploymentSettings::Environment& environment,
                  const std::string& variable) {
  // Whatever the lookup returns wins, unchanged, even an empty string; only values from the file
  // are trimmed.
  if (const std::optional<std::string> fromEnvironment = environment(variable)) return *fromEnvironment;
  return file.value(QString::fromLatin1(key)).toString().trimmed().toStdString();
}

}  // namespace

DeploymentSettings DeploymentSettings::Load(const std::filesystem::path& settingsFile, const Environment& environment) {
  const QSettings file(QString::fromStdString(settingsFile.string()), QSettings::IniFormat);
  DeploymentSettings settings{
      .webServiceHost = Value(file, "webServiceHost", environment, "MARVISTO_WEB_SERVICE_HOST"),
      .mailerApiKey = Value(file, "mailerApiKey", environment, "MARVISTO_MAILER_API_KEY"),
      .feedbackAddress = Value(file, "feedbackAddress", environment, "MARVISTO_FEEDBACK_ADDRESS"),
      .productWebPage = Value(file, "productWebPage", environment, "MARVISTO_PRODUCT_WEB_PAGE"),
      .analyticsCollector = Value(file, "analyticsCollector", environment, "MARVISTO_ANALYTICS_COLLECTOR"),
      .extraTrustedCaFile = std::nullopt,
  };
  // This path is taken from the lookup alone, so the INI file cannot widen trust. It bypasses
  // ExtraTrust::FromEnvironment, so the warning is requested here.
  if (const std::optional<std::string> caFile = environment(ExtraTrust::variable)) {
    settings.extraTrustedCaFile = std::filesystem::path(*caFile);
    ExtraTrust::Warn(*settings.extraTrustedCaFile);
  }
  return settings;
}

DeploymentSettings DeploymentSettings::FromSystem() {
  const std::filesystem::path folder =
      QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString();
  return Load(folder / "deployment.ini", ProcessEnvironment);
}

std::optional<std::string> DeploymentSettings::ProcessEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  // An empty variable counts as unset, which lets the file's value apply.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

std::string DeploymentSettings::Endpoint(const std::string& path) const {
  if (webServiceHost.empty()) return {};
  // Trailing slashes go because the path brings its own: "host//" and "/a" give "host/a".
  std::string host = webServiceHost;
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host + path;
}

}  // namespace marvisto
