#include "screens/SetUpWizardHandler.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "platform/engine/Wait.h"
#include "platform/ui/FeedPreview.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VideoTexture.h"
#include "screens/PlatformCheck.h"
#include "screens/WebcamOptionEntry.h"

namespace marvisto {
namespace {

constexpr std::array<const char*, 4> buttonNames{"Set Up Button 1", "Set Up Button 2", "Set Up Button 3",
                                                 "Set Up Button 4"};
constexpr std::array<const char*, 4> countLabels{"One", "Two", "Three", "Four"};
constexpr std::array<const char*, 4> sourceLabels{"Playlist Video", "Webcam", "URL Link to Video", ""};
constexpr std::array<const char*, 4> layoutLabels{"Side by Side", "Overlayed", "", ""};

// 1 to 4 for the four answer buttons, 0 for anything else.
int ButtonNumber(const std::string& name) {
  const auto found = std::ranges::find(buttonNames, name);
  return found == buttonNames.end() ? 0 : static_cast<int>(found - buttonNames.begin()) + 1;
}

ScreenLayout LayoutForCount(int count) {
  switch (count) {
    case 2: return ScreenLayout::SideBySide;
    case 3: return ScreenLayout::Three;
    case 4: return ScreenLayout::Grid;
    default: return ScreenLayout::One;
  }
}

std::string ScreenQuestion(int screen) { return "Select What to Display on Screen " + std::to_string(screen); }

void SetShown(QWidget* widget, bool shown) {
  if (widget) widget->setVisible(shown);
}

}  // namespace

bool SetUpWizardHandler::isNewPresentation = false;

SetUpWizardHandler::SetUpWizardHandler(const PlatformCheck& platformCheck, Widgets widgets, Services services)
    : platformCheck(platformCheck), widgets(std::move(widgets)), services(std::move(services)) {}

SetUpWizardHandler::~SetUpWizardHandler() { ReleaseWebcamOptions(); }

void SetUpWizardHandler::Awake() {
  if (isNewPresentation) {
    StartNewPresentationSetUp();
    isNewPresentation = false;
  }
  if (platformCheck.IsMobile()) populating = StartRoutine(PopulateWebcamOptionsPanel());
}

void SetUpWizardHandler::StartNewPresentationSetUp() {
  // A set-up started again while one is up puts back what the first one found.
  if (!Asking() || !putBack) putBack = services.keepWhatIsShown ? services.keepWhatIsShown() : nullptr;
  StopRoutine(deactivating);
  finished = false;
  SetShown(widgets.setUpWizard, true);
  SetShown(widgets.webCamSelectionPanel, false);
  SetShown(widgets.urlInputPanel, false);
  iteration = 0;
  setUpInformation = {};
  webcamInformation.clear();
  webcamsAdded = 0;
  // A list still being filled for the last set-up would offer its devices twice.
  StopRoutine(populating);
  ReleaseWebcamOptions();
  SetShown(widgets.existingPresentationButton, false);
  SetShown(widgets.newPresentationButton, false);
  SetShown(widgets.newPresentationPanel, true);
  SetHeader("Select the Number of Screens");
  SetLabels(countLabels);
  for (int index = 0; index < 4; ++index) ShowButton(index, true);
  populating = StartRoutine(PopulateWebcamOptionsPanel());
}

void SetUpWizardHandler::OnSetUpButtonPressed(const std::string& selectedName) {
  // Every screen has its answer: nothing more is asked.
  if (finished) return;
  if (iteration == 0) {
    // A press that came from none of the answer buttons would lay out no screens at all.
    if (ButtonNumber(selectedName) == 0) return;
    ChooseScreenCount(selectedName);
  } else if (setUpInformation[0] == "2" && iteration == 1 && !setUpInformation[4]) {
    ChooseTwoScreenLayout(selectedName);
    return;
  } else {
    ChooseScreenSource(selectedName);
  }
  if (iteration == ScreenCountAnswer()) FinishSetUp();
  iteration += 1;
}

void SetUpWizardHandler::ChooseScreenCount(const std::string& buttonName) {
  const int count = ButtonNumber(buttonName);
  setUpInformation[0] = std::to_string(count);
  if (services.applyLayout) services.applyLayout(LayoutForCount(count));
  if (count == 2) {
    SetHeader("Two Screens Side by Side or Overlayed?");
    SetLabels(layoutLabels);
    ShowButton(2, false);
  } else {
    SetHeader(ScreenQuestion(iteration + 1));
    SetLabels(sourceLabels);
  }
  ShowButton(3, false);
}

void SetUpWizardHandler::ChooseTwoScreenLayout(const std::string& buttonName) {
  const int number = ButtonNumber(buttonName);
  if (number == 1) setUpInformation[4] = grid;
  if (number == 2) setUpInformation[4] = overlay;
  if ((number == 1 || number == 2) && services.applyLayout) {
    services.applyLayout(number == 1 ? ScreenLayout::SideBySide : ScreenLayout::Overlaid);
  }
  SetHeader(setUpInformation[4] == overlay ? "Select What to Display on the Opaque, Background Screen"
                                           : ScreenQuestion(iteration));
  SetLabels(sourceLabels);
  ShowButton(2, true);
}

void SetUpWizardHandler::ChooseScreenSource(const std::string& buttonName) {
  switch (ButtonNumber(buttonName)) {
    case 1:
      setUpInformation[iteration] = playlistVideo;
      // The question stays until a file is chosen: a cancelled chooser leaves it open.
      iteration -= 1;
      onPlaylistVideoAdded.Invoke();
      break;
    case 2:
      SetShown(widgets.webCamSelectionPanel, true);
      setUpInformation[iteration] = webcam;
      if (textures.empty()) {
        SetShown(widgets.webCamSelectionPanel, false);
        if (services.showMessage) {
          services.showMessage(
              "There are no more webcam streams that have not already been added to the presentation.");
        }
      }
      // The same screen's question stays open until a webcam is picked.
      iteration -= 1;
      break;
    case 3:
      SetShown(widgets.urlInputPanel, true);
      setUpInformation[iteration] = url;
      // The question stays until a link passes its check.
      iteration -= 1;
      break;
    default: break;
  }
  AskForScreenSource(std::min(iteration + 1, std::max(ScreenCountAnswer(), 1)));
}

void SetUpWizardHandler::OnScreenSourceChosen(const std::string& path) {
  if (finished || iteration < 1) return;
  SetShown(widgets.urlInputPanel, false);
  if (services.setVideo) services.setVideo(path, iteration - 1);
  OnSetUpButtonPressed(path);
}

void SetUpWizardHandler::OnLinkEntered(const std::string& link) {
  if (link.empty() || finished) return;
  const int screen = iteration;
  const auto put = [this, screen](const std::string& passed) {
    // A link that passed after the wizard moved on or ended goes nowhere.
    if (Asking() && iteration == screen) OnScreenSourceChosen(passed);
  };
  if (services.checkLink) {
    services.checkLink(link, put);
  } else {
    put(link);
  }
}

void SetUpWizardHandler::CancelSetUp() {
  if (!Shown(widgets.setUpWizard)) return;
  StopRoutine(populating);
  StopRoutine(deactivating);
  ReleaseWebcamOptions();
  SetShown(widgets.webCamSelectionPanel, false);
  SetShown(widgets.urlInputPanel, false);
  SetShown(widgets.setUpWizard, false);
  finished = true;
  if (const std::function<void()> undo = std::exchange(putBack, nullptr)) undo();
}

void SetUpWizardHandler::AskForScreenSource(int screen) {
  SetHeader(setUpInformation[4] == overlay ? "Select What to Display on the Transparent, Foreground Screen"
                                           : ScreenQuestion(screen));
}

void SetUpWizardHandler::OnWebcamOptionChosen(const std::string& deviceName) {
  webcamInformation.push_back(deviceName);
  SetShown(widgets.webCamSelectionPanel, false);
  // The chosen webcam is no longer offered; its screen opens a feed of its own, so this one lets
  // go of the camera first.
  std::erase_if(textures, [this, &deviceName](WebcamOptionFeed& option) {
    if (option.deviceName != deviceName) return false;
    RemoveWebcamOption(option);
    return true;
  });
  webcamsAdded += 1;
  OnScreenSourceChosen(webcamSourcePrefix + deviceName);
}

void SetUpWizardHandler::FinishSetUp() {
  finished = true;
  // What the set-up put on the screens is the editor's now.
  putBack = nullptr;
  if (!platformCheck.IsMobile()) deactivating = StartRoutine(DeactivateWizard());
  const int count = ScreenCountAnswer();
  for (int screen = 0; screen < count && screen < static_cast<int>(widgets.videoTypeTags.size()); ++screen) {
    if (QLabel* tag = widgets.videoTypeTags[screen]) {
      tag->setText(QString::fromStdString(setUpInformation[screen + 1].value_or("")));
      tag->hide();
    }
  }
  if (count == 2 && setUpInformation[4] == overlay) SetShown(widgets.overlayOnlyElement, true);
  if (platformCheck.IsMobile()) {
    if (widgets.zoomMarkButton) widgets.zoomMarkButton->setEnabled(false);
  } else if (count != 1 && cropAreaBorder) {
    // The frame starts inside the first screen rather than over all of them.
    const float inset = count == 2 || count == 3 ? 450.0F : count == 4 ? 175.0F : 0.0F;
    cropAreaBorder->SetOffsetMin({inset, 60});
    cropAreaBorder->SetOffsetMax({-inset, -60});
  }
  // Nothing is left to answer while the wizard fades.
  for (int index = 0; index < 4; ++index) ShowButton(index, false);
}

std::vector<std::string> SetUpWizardHandler::WebcamOptions() const {
  std::vector<std::string> names;
  for (const WebcamOptionFeed& option : textures) names.push_back(option.deviceName);
  return names;
}

WebcamOptionEntry* SetUpWizardHandler::WebcamOption(const std::string& deviceName) const {
  const auto found = std::ranges::find(textures, deviceName, &WebcamOptionFeed::deviceName);
  return found == textures.end() ? nullptr : found->entry.data();
}

engine::Routine SetUpWizardHandler::PopulateWebcamOptionsPanel() {
  const auto names = [this] { return services.webcamNames ? services.webcamNames() : std::vector<std::string>{}; };
  for (std::size_t index = 0; index < names().size(); ++index) {
    const std::string name = names()[index];
    probingWebcam = true;
    std::unique_ptr<VideoTexture> feed = services.openWebcam ? services.openWebcam(name) : nullptr;
    if (!feed) {
      probingWebcam = false;
      continue;
    }
    // Made hidden before the feed starts, so the preview gets its very first frame.
    WebcamOptionEntry* entry = MakeWebcamOption(name);
    if (entry) entry->Preview().SetTexture(feed.get());
    VideoTexture& started = *feed;
    textures.push_back({name, std::move(feed), entry});
    // Opening the device is the media layer's work on its own threads; the main loop goes on.
    started.Start();
    co_await engine::Seconds(webcamProbeSeconds);
    probingWebcam = false;
    const auto option = std::ranges::find_if(textures, [&started](const auto& each) { return each.feed.get() == &started; });
    if (option == textures.end()) continue;
    if (services.errorIsDetected && services.errorIsDetected()) {
      // A camera that failed to open is let go at once rather than held until the next set-up.
      RemoveWebcamOption(*option);
      textures.erase(option);
      if (services.clearError) services.clearError();
      continue;
    }
    if (option->entry) option->entry->show();
  }
  if (platformCheck.IsMobile()) {
    iteration = 1;
    setUpInformation[0] = "1";
    SetShown(widgets.setUpWizard, false);
  }
}

engine::Routine SetUpWizardHandler::DeactivateWizard() {
  int quietFrames = 0;
  while (quietFrames < framesBeforeHiding) {
    co_await engine::EndOfFrame();
    if (!Shown(widgets.webCamSelectionPanel) && !Shown(widgets.urlInputPanel)) quietFrames += 1;
  }
  co_await engine::EndOfFrame();
  SetShown(widgets.setUpWizard, false);
  // No camera stays on for a panel that is gone.
  ReleaseWebcamOptions();
}

WebcamOptionEntry* SetUpWizardHandler::MakeWebcamOption(const std::string& deviceName) {
  if (!widgets.webCamSelectionPanel) return nullptr;
  auto* entry = new WebcamOptionEntry(deviceName, !platformCheck.IsMobile(), widgets.webCamSelectionPanel);
  entry->hide();
  if (QLayout* layout = widgets.webCamSelectionPanel->layout()) layout->addWidget(entry);
  QObject::connect(&entry->Button(), &QPushButton::clicked, entry,
                   [this, deviceName] { OnWebcamOptionChosen(deviceName); });
  return entry;
}

void SetUpWizardHandler::RemoveWebcamOption(WebcamOptionFeed& option) {
  if (option.entry) {
    option.entry->Preview().SetTexture(nullptr);
    // The entry may hold the very button whose click is being handled.
    option.entry->hide();
    option.entry->deleteLater();
  }
  if (option.feed) {
    option.feed->Stop();
    option.feed->Release();
  }
}

void SetUpWizardHandler::ReleaseWebcamOptions() {
  for (WebcamOptionFeed& option : textures) RemoveWebcamOption(option);
  textures.clear();
}

void SetUpWizardHandler::SetHeader(const std::string& text) {
  if (widgets.setUpHeaderText) widgets.setUpHeaderText->setText(QString::fromStdString(text));
}

void SetUpWizardHandler::SetLabels(const std::array<const char*, 4>& labels) {
  for (std::size_t index = 0; index < labels.size(); ++index) {
    if (QAbstractButton* button = widgets.setUpButtons[index]) button->setText(QString::fromUtf8(labels[index]));
  }
}

void SetUpWizardHandler::ShowButton(int index, bool shown) { SetShown(widgets.setUpButtons[index], shown); }

int SetUpWizardHandler::ScreenCountAnswer() const {
  return setUpInformation[0] ? std::stoi(*setUpInformation[0]) : 0;
}

bool SetUpWizardHandler::Shown(const QWidget* widget) const { return widget && !widget->isHidden(); }

}  // namespace marvisto
