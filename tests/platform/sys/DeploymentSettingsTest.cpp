#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/sys/DeploymentSettings.h"
#include "support/LogRecorder.h"
#include "support/ScratchFolder.h"

namespace marvisto {
namespace {

// Makes an environment lookup from a map. The lambda holds its own copy, so it may outlive the
// argument, and an absent name gives nullopt, which differs from a variable set to an empty
// string.
DeploymentSettings::Environment From(std::map<std::string, std::string> variables) {
  return [variables](const std::string& name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

TEST(DeploymentSettingsFile, IsReadAndTheEnvironmentOverridesIt) {
  ScratchFolder folder;
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load reads it.
  std::ofstream(folder.File("deployment.ini")) << "webServiceHost=https://files.example.org/\n"
                                                  "mailerApiKey=FromTheFile0123456789abcdefghijk\n"
                                                  "feedbackAddress=feedback@example.org\n"
                                                  "productWebPage=https://example.org/marvisto\n";
  const DeploymentSettings fromFile = DeploymentSettings::Load(folder.File("deployment.ini"), From({}));
  // The host ends in a slash and the path begins with one; the joined address has just one.
  EXPECT_EQ(fromFile.Endpoint("/marvisto/api/mailer.php"), "https://files.example.org/marvisto/api/mailer.php");
  EXPECT_EQ(fromFile.mailerApiKey, "FromTheFile0123456789abcdefghijk");
  EXPECT_EQ(fromFile.feedbackAddress, "feedback@example.org");
  EXPECT_EQ(fromFile.productWebPage, "https://example.org/marvisto");
  EXPECT_FALSE(fromFile.extraTrustedCaFile);

  // Created after the first Load, so the warning expected below must come from the second.
  const LogRecorder log;
  const DeploymentSettings overridden = DeploymentSettings::Load(
      folder.File("deployment.ini"),
      From({{"MARVISTO_MAILER_API_KEY", "FromTheEnvironment456789abcdefgh"}, {"MARVISTO_EXTRA_TRUSTED_CA_FILE", "ca.pem"}}));
  EXPECT_EQ(overridden.mailerApiKey, "FromTheEnvironment456789abcdefgh");
  // No variable replaces the host, so the file's value stays.
  EXPECT_EQ(overridden.webServiceHost, "https://files.example.org/");
  EXPECT_EQ(overridden.extraTrustedCaFile, std::filesystem::path("ca.pem"));
  EXPECT_TRUE(log.Has(LogKind::Warning, "https trusts the certificate authorities in 'ca.pem' besides the system's "
                                        "(MARVISTO_EXTRA_TRUSTED_CA_FILE is set)"));
}

TEST(DeploymentSettingsFile, NothingIsSetWithoutAFile) {
  const DeploymentSettings settings = DeploymentSettings::Load("no such folder/deployment.ini", From({}));
  EXPECT_TRUE(settings.webServiceHost.empty());
  EXPECT_TRUE(settings.mailerApiKey.empty());
  // Without a host the endpoint is empty, not a bare path.
  EXPECT_TRUE(settings.Endpoint("/marvisto/api/version.php").empty());
}

}  // namespace
}  // namespace marvisto
