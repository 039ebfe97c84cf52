#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineHandle.h"
#include "screens/ScreenLayout.h"
#include "screens/WebcamOptionEntry.h"

class QAbstractButton;
class QLabel;

namespace marvisto {

class PlatformCheck;
class RectTransform;
class VideoTexture;

// Lays out a new presentation by asking, one question at a time, how many screens it has, for two
// screens whether they stand side by side or overlaid, and what each screen shows: a playlist
// video, a webcam or a link. Keeps the machine's webcams as option entries while it asks.
class SetUpWizardHandler : public engine::Component {
 public:
  static constexpr const char* webcamSourcePrefix = "Webcam Stream: ";
  static constexpr const char* playlistVideo = "Playlist Video";
  static constexpr const char* webcam = "Webcam";
  static constexpr const char* url = "URL";
  static constexpr const char* grid = "Grid";
  static constexpr const char* overlay = "Overlay";
  static constexpr float webcamProbeSeconds = 0.25F;
  static constexpr int framesBeforeHiding = 5;

  struct Widgets {
    QWidget* setUpWizard = nullptr;
    QWidget* newPresentationPanel = nullptr;
    QWidget* existingPresentationButton = nullptr;
    QWidget* newPresentationButton = nullptr;
    QLabel* setUpHeaderText = nullptr;
    // Named "Set Up Button 1" to "Set Up Button 4".
    std::array<QAbstractButton*, 4> setUpButtons{};
    // Holds the webcam option entries, each with its live preview, in its layout.
    QWidget* webCamSelectionPanel = nullptr;
    QWidget* urlInputPanel = nullptr;
    // Ends the set-up at any step.
    QAbstractButton* cancelButton = nullptr;
    QWidget* zoomMarkButton = nullptr;
    // Shown only for two overlaid screens.
    QWidget* overlayOnlyElement = nullptr;
    // One per screen.
    std::vector<QLabel*> videoTypeTags;
  };

  // What the wizard reaches outside the screens subsystem.
  struct Services {
    // Puts a source on the screen of that index, replacing what it shows.
    std::function<void(const std::string&, int)> setVideo;
    // Checks a typed link as the add bar does, and hands it on only once it plays.
    std::function<void(const std::string&, std::function<void(const std::string&)>)> checkLink;
    // Called as the first question is asked; what it returns puts the editor back as it was then.
    std::function<std::function<void()>()> keepWhatIsShown;
    std::function<void(ScreenLayout)> applyLayout;
    // A one-button message with "OK".
    std::function<void(const std::string&)> showMessage;
    std::function<std::vector<std::string>()> webcamNames;
    // A live feed of the named device, not yet started: its preview must be ready for it first.
    std::function<std::unique_ptr<VideoTexture>(const std::string&)> openWebcam;
    // Whether an error was logged since the flag was last cleared, and clearing it.
    std::function<bool()> errorIsDetected;
    std::function<void()> clearError;
  };

  // Set before the scene is reloaded for a new presentation: the set-up then starts at once.
  static bool isNewPresentation;

  SetUpWizardHandler(const PlatformCheck& platformCheck, Widgets widgets, Services services);
  ~SetUpWizardHandler() override;

  void Awake() override;

  void StartNewPresentationSetUp();
  // The answer buttons' handler, with the pressed control's object name.
  void OnSetUpButtonPressed(const std::string& selectedName);
  void ChooseScreenCount(const std::string& buttonName);
  void ChooseTwoScreenLayout(const std::string& buttonName);
  void ChooseScreenSource(const std::string& buttonName);
  // A webcam option entry's handler, with the device name its label shows.
  void OnWebcamOptionChosen(const std::string& deviceName);
  void FinishSetUp();
  // The source for the screen being asked about: a chosen file, a link that passed its check.
  void OnScreenSourceChosen(const std::string& path);
  // The typed link of the link entry, checked before it goes on its screen.
  void OnLinkEntered(const std::string& link);
  // Cancel and Escape: ends the set-up and leaves the editor as it was before its first question.
  void CancelSetUp();
  bool Asking() const { return Shown(widgets.setUpWizard) && !finished; }

  // True while a webcam is being opened for its entry: its errors are not shown to the user.
  bool ProbingWebcam() const { return probingWebcam; }
  int Iteration() const { return iteration; }
  const std::array<std::optional<std::string>, 5>& SetUpInformation() const { return setUpInformation; }
  const std::vector<std::string>& WebcamInformation() const { return webcamInformation; }
  // The device names of the option entries on offer.
  std::vector<std::string> WebcamOptions() const;
  // The option entry offering the device, if any.
  WebcamOptionEntry* WebcamOption(const std::string& deviceName) const;
  int WebcamsAdded() const { return webcamsAdded; }

  // The crop frame, inset into the first screen's mask when the set-up finishes with several screens.
  RectTransform* cropAreaBorder = nullptr;
  // Asks for a playlist video for the screen being set up.
  engine::Event<> onPlaylistVideoAdded;

 private:
  struct WebcamOptionFeed {
    std::string deviceName;
    std::unique_ptr<VideoTexture> feed;
    // The panel may be gone before the wizard.
    QPointer<WebcamOptionEntry> entry;
  };

  engine::Routine PopulateWebcamOptionsPanel();
  engine::Routine DeactivateWizard();
  WebcamOptionEntry* MakeWebcamOption(const std::string& deviceName);
  void RemoveWebcamOption(WebcamOptionFeed& option);
  void ReleaseWebcamOptions();
  void SetHeader(const std::string& text);
  void SetLabels(const std::array<const char*, 4>& labels);
  void ShowButton(int index, bool shown);
  void AskForScreenSource(int screen);
  int ScreenCountAnswer() const;
  bool Shown(const QWidget* widget) const;

  const PlatformCheck& platformCheck;
  Widgets widgets;
  Services services;
  std::array<std::optional<std::string>, 5> setUpInformation;
  int iteration = 0;
  std::vector<std::string> webcamInformation;
  int webcamsAdded = 0;
  std::vector<WebcamOptionFeed> textures;
  bool probingWebcam = false;
  bool finished = false;
  engine::RoutineHandle populating;
  engine::RoutineHandle deactivating;
  std::function<void()> putBack;
};

}  // namespace marvisto
