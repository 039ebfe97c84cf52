/*
 * Settles one question, whether usage data may be sent, and announces the outcome through
 * onConsentDecided. A stored answer skips the dialog; otherwise Ask shows it and Answer saves the
 * choice before raising the event. Opening the policy page is no answer, so a routine brings the
 * question back.
 */
#include "services/AnalyticsConsent.h"

#include "platform/engine/Wait.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/sys/DeploymentSettings.h"
#include "platform/sys/Desktop.h"
#include "services/ModalPanel.h"

namespace marvisto {

AnalyticsConsent::AnalyticsConsent(Preferences& preferences, Desktop& desktop, const DeploymentSettings& settings)
    : privacyPolicyPage(settings.Endpoint(privacyPolicyPath)), preferences(preferences), desktop(desktop) {}

void AnalyticsConsent::Start() { Ask(); }

void AnalyticsConsent::Ask() {
  if (preferences.GetInt(analyticsKey, 0) != 0) {
    onConsentDecided.Invoke();
    return;
  }
  // Without a panel nothing is stored and no event is raised, so the question stays open.
  ModalPanel* panel = ModalPanel::Instance();
  if (panel == nullptr) return;
  panel->Choice(
      question, [this] { Answer(1); }, [this] { Answer(-1); },
      [this] {
        if (privacyPolicyPage.empty()) {
          Log::Warning("The privacy policy's address is not set up on this computer.");
        } else {
          desktop.OpenUrl(privacyPolicyPage);
        }
        // Ask reads the stored value again, so an answer saved meanwhile ends the loop without a
        // second dialog.
        StartRoutine(AskAgainAfterASecond());
      },
      "Privacy Policy");
}

void AnalyticsConsent::Answer(int value) {
  preferences.SetInt(analyticsKey, value);
  preferences.Save();
  onConsentDecided.Invoke();
}

engine::Routine AnalyticsConsent::AskAgainAfterASecond() {
  co_await engine::Seconds(1);
  Ask();
}

void AnalyticsConsent::Withdraw(Preferences& preferences) {
  preferences.SetInt(analyticsKey, -1);
  preferences.Save();
}

void AnalyticsConsent::Grant(Preferences& preferences) {
  preferences.SetInt(analyticsKey, 1);
  preferences.Save();
}

// Both 0 and -1 count as no, so silence is never consent.
bool AnalyticsConsent::Agreed(const Preferences& preferences) { return preferences.GetInt(analyticsKey, 0) == 1; }

}  // namespace marvisto
