/*
 * Keeps the version text and labels from construction until Start, which derives Version, logs it
 * and fills the labels; before that Version is empty.
 */
#include "services/VersionInfo.h"

#include <QLabel>

#include "platform/log/Log.h"

namespace marvisto {

VersionInfo::VersionInfo(std::string appVersion, std::vector<QLabel*> texts)
    : appVersion(std::move(appVersion)), texts(std::move(texts)) {}

std::string VersionInfo::WithLeadingV(const std::string& version) {
  // A capital V is kept too: "V2.1" stays as it is, "2.1" becomes "v2.1", and an empty text gives
  // a bare "v".
  if (!version.empty() && (version.front() == 'v' || version.front() == 'V')) return version;
  return "v" + version;
}

void VersionInfo::Start() {
  Version = WithLeadingV(appVersion);
  Log::Message("version: " + Version);
  for (QLabel* text : texts) {
    if (text != nullptr) text->setText(QString::fromStdString(Version));
  }
}

}  // namespace marvisto
