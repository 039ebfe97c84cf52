#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"

namespace marvisto {

class Desktop;
class Preferences;
struct DeploymentSettings;

// Asks once whether usage data may be sent and keeps the answer in "analytics": 0 not answered,
// 1 yes, -1 no; Escape presses "No", as it does in every question.
class AnalyticsConsent : public engine::Component {
 public:
  static constexpr const char* analyticsKey = "analytics";
  static constexpr const char* privacyPolicyPath = "/marvisto/privacy.html";
  static constexpr const char* question =
      "This application collects anonymous usage data to help improve your experience. Is this OK?";

  AnalyticsConsent(Preferences& preferences, Desktop& desktop, const DeploymentSettings& settings);

  void Start() override;

  // The user's later change of mind: "no" at once, "yes" from the next start.
  static void Withdraw(Preferences& preferences);
  static void Grant(Preferences& preferences);
  static bool Agreed(const Preferences& preferences);

  engine::Event<> onConsentDecided;
  const std::string privacyPolicyPage;

 private:
  void Ask();
  void Answer(int value);
  engine::Routine AskAgainAfterASecond();

  Preferences& preferences;
  Desktop& desktop;
};

}  // namespace marvisto
