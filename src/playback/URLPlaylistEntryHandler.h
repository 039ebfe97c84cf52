#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineHandle.h"
#include "platform/media/MediaPlayer.h"

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace marvisto {

class EditorUIControl;
class VideoPanelController;
class VideoPanelHandler;

// Adds a video given by a web link, but only once the link was tried on a hidden test screen and
// played: its first frame came (for audio, its metadata). A link that fails, or says nothing for
// ten seconds, is refused; one that takes a while shows the loading icon and can be cancelled. The
// presentation loader uses the same check for a stored link that may have expired.
class URLPlaylistEntryHandler : public engine::Component {
 public:
  static constexpr float checkSeconds = 10;
  static constexpr float loadingIconAfterSeconds = 0.5F;
  static constexpr const char* noneAdded = "none added";
  static constexpr const char* notValidMessage = "This URL is not valid, please try another.";

  // A check is running.
  static inline bool addingURLVideo = false;
  // The running check, or the one that failed and waits for a new link, is for a stored link.
  static inline bool isReplacingURL = false;

  QLineEdit* urlInputField = nullptr;
  QWidget* urlInputPanel = nullptr;
  VideoPanelController* videoPanelController = nullptr;
  VideoPanelHandler* testVideoPanel = nullptr;
  // Opens the link entry again, as a click on its button would.
  std::function<void()> webVideoButton;
  EditorUIControl* editorUIControl = nullptr;
  // Shown while a check takes long. The cancel button shows with it, and also while a stored link
  // waits for its replacement, so that the user can give up on it.
  QWidget* loadingIcon = nullptr;
  QAbstractButton* cancelButton = nullptr;

  // While a presentation is opened its loader shows the links that passed, so its videos fill the
  // screens in the document's order.
  bool loaderShowsPassedLinks = false;

  std::string addedURL = noneAdded;
  float addedDurationSec = 0;

  ~URLPlaylistEntryHandler() override;

  // Without a link the link typed in the field is checked; with one, it is a stored link to replace.
  void AddURLVideo(std::optional<std::string> link = std::nullopt);
  // Checks a link as one typed in the field is checked, but hands it to onPassed instead of adding it.
  void CheckLink(const std::string& link, std::function<void(const std::string&)> onPassed);
  void EndURLReplacement();
  // The user asked to try again after giving up: the stored link waits for a new one once more.
  void ResumeURLReplacement();
  // Stops the running check; nothing is added and nothing is said.
  void CancelCheck();
  // The cancel button: stops a running check and gives up on a stored link being replaced.
  void Cancel();
  bool Checking() const { return check.Running(); }

 private:
  enum class Outcome { Waiting, Playable, Refused };

  engine::Routine AddVideoIfValid(std::string link, bool replacement,
                                  std::function<void(const std::string&)> onPassed = nullptr);
  void ListenToTestPlayer(const std::string& link);
  void StopListening();
  void EndCheck();
  void Refuse(const std::string& link, bool replacement);
  void ShowLoading(bool shown);
  void ShowCancelButton();

  engine::RoutineHandle check;
  Outcome outcome = Outcome::Waiting;
  engine::ListenerId testPlayerListener = 0;
};

}  // namespace marvisto
