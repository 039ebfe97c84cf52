/*
 * Passes the configured page to the desktop, and turns an empty setting or a failed launch into a
 * message with a single OK button.
 */
#include "services/WebPageLink.h"

#include "platform/sys/DeploymentSettings.h"
#include "platform/sys/Desktop.h"
#include "services/ModalPanel.h"

namespace marvisto {
namespace {

void ShowMessage(const std::string& message) {
  // With no panel instance the message is dropped and nothing else happens.
  if (ModalPanel* panel = ModalPanel::Instance()) panel->Choice(message, [] {}, "OK");
}

}  // namespace

void WebPageLink::OpenWebPage() {
  const std::string& page = settings.productWebPage;
  if (page.empty()) {
    ShowMessage("The product's web page is not set up on this computer.");
    return;
  }
  if (!desktop.OpenUrl(page)) ShowMessage("No web browser could be started for " + page + ".");
}

}  // namespace marvisto
