#pragma once

namespace marvisto {

class Desktop;
struct DeploymentSettings;

// Opens the product's web page in the system browser, saying so on the modal panel when the page
// is not set up or no browser starts.
class WebPageLink {
 public:
  WebPageLink(Desktop& desktop, const DeploymentSettings& settings) : desktop(desktop), settings(settings) {}

  void OpenWebPage();

 private:
  Desktop& desktop;
  const DeploymentSettings& settings;
};

}  // namespace marvisto
