#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace marvisto {

// Where this installation's web services live and the key of its mailer. Read from
// "deployment.ini" in the app's config folder, each value overridable by an environment variable
// (MARVISTO_WEB_SERVICE_HOST, MARVISTO_MAILER_API_KEY, MARVISTO_FEEDBACK_ADDRESS,
// MARVISTO_PRODUCT_WEB_PAGE, MARVISTO_ANALYTICS_COLLECTOR). The key is a secret: nothing writes
// it anywhere but into the mailer's form.
struct DeploymentSettings {
  using Environment = std::function<std::optional<std::string>(const std::string& name)>;

  std::string webServiceHost;
  std::string mailerApiKey;
  std::string feedbackAddress;
  std::string productWebPage;
  std::string analyticsCollector;
  // Authorities trusted in addition to the system's; only the environment sets it
  // (MARVISTO_EXTRA_TRUSTED_CA_FILE, see ExtraTrust), for the loopback service of the tests.
  std::optional<std::filesystem::path> extraTrustedCaFile;

  static DeploymentSettings Load(const std::filesystem::path& settingsFile, const Environment& environment);
  // The app's config folder's "deployment.ini" and the process environment.
  static DeploymentSettings FromSystem();
  static std::optional<std::string> ProcessEnvironment(const std::string& name);

  // The host joined with an endpoint's path ("/marvisto/..."); empty while no host is set.
  std::string Endpoint(const std::string& path) const;
};

}  // namespace marvisto
