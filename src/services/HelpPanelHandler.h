#pragma once

#include <functional>
#include <string>

#include "services/WebPageLink.h"

namespace marvisto {

class Desktop;
struct DeploymentSettings;

// The help panel's commands: the demo video, feedback by e-mail, the product's web page.
class HelpPanelHandler {
 public:
  HelpPanelHandler(Desktop& desktop, const DeploymentSettings& settings);

  void PlayDemoVideo();
  void SendFeedback();
  void DirectToWebsite();

  // The mailto address that starts a feedback message; empty while no address is set.
  static std::string FeedbackUrl(const std::string& address);

  // Asks the video side to play the demo video.
  std::function<void()> demoVideoHandler;

 private:
  Desktop& desktop;
  const DeploymentSettings& settings;
  WebPageLink webPage;
};

}  // namespace marvisto
