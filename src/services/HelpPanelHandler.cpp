#include "services/HelpPanelHandler.h"

#include <QUrl>

#include "platform/sys/DeploymentSettings.h"
#include "platform/sys/Desktop.h"
#include "services/ModalPanel.h"

namespace marvisto {
namespace {

void ShowMessage(const std::string& message) {
  if (ModalPanel* panel = ModalPanel::Instance()) panel->Choice(message, [] {}, "OK");
}

}  // namespace

HelpPanelHandler::HelpPanelHandler(Desktop& desktop, const DeploymentSettings& settings)
    : desktop(desktop), settings(settings), webPage(desktop, settings) {}

void HelpPanelHandler::PlayDemoVideo() {
  if (demoVideoHandler) demoVideoHandler();
}

std::string HelpPanelHandler::FeedbackUrl(const std::string& address) {
  if (address.empty()) return {};
  QUrl url;
  url.setScheme(QStringLiteral("mailto"));
  url.setPath(QString::fromStdString(address));
  url.setQuery(QStringLiteral("subject=Marvisto%20feedback"));
  return url.toString(QUrl::FullyEncoded).toStdString();
}

void HelpPanelHandler::SendFeedback() {
  const std::string url = FeedbackUrl(settings.feedbackAddress);
  if (url.empty()) {
    ShowMessage("Feedback by e-mail is not set up on this computer.");
    return;
  }
  if (!desktop.OpenUrl(url)) ShowMessage("No mail program could be started for " + settings.feedbackAddress + ".");
}

void HelpPanelHandler::DirectToWebsite() { webPage.OpenWebPage(); }

}  // namespace marvisto
