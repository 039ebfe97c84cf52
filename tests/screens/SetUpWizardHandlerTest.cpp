/*
 * Walks the set-up wizard through its questions: the number of screens, the arrangement when there
 * are two, then a source for each screen. The fixture supplies real widgets, and services that
 * record what the wizard asks for, so tests press answers by button name and read the results from
 * the records. Webcams are probed over time, so those tests advance a manual clock and tick the
 * scene. A playlist file, link or webcam arrives by a separate call after the press, and only then
 * does the wizard move on.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/ui/FeedPreview.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VideoTexture.h"
#include "screens/PlatformCheck.h"
#include "screens/SetUpWizardHandler.h"
#include "screens/WebcamOptionEntry.h"

namespace marvisto {
namespace {

// A live feed that only remembers being started and let go.
class PreviewFeed : public VideoTexture {
 public:
  PreviewFeed(std::string name, std::vector<std::string>& releasedNames, std::function<void(PreviewFeed&)> onStart)
      : name(std::move(name)), releasedNames(releasedNames), onStart(std::move(onStart)) {}

  // Passes itself out so the fixture can check, at this very moment, whether a preview already
  // holds it.
  void Start() override { onStart(*this); }

  const std::string& Name() const override { return name; }
  MediaPlayer* Feed() const override { return nullptr; }
  const QImage& Still() const override { return still; }
  bool Released() const override { return released; }
  // May be called repeatedly; the name is recorded only the first time, so the list holds one
  // entry for each feed let go.
  void Release() override {
    if (!released) releasedNames.push_back(name);
    released = true;
  }

 private:
  std::string name;
  std::vector<std::string>& releasedNames;
  std::function<void(PreviewFeed&)> onStart;
  QImage still;
  bool released = false;
};

// Numbers count from 1, while the buttons vector counts from 0: Button(3) names buttons[2].
std::string Button(int number) { return "Set Up Button " + std::to_string(number); }

class SetUpWizardHandlerTest : public testing::Test {
 protected:
  SetUpWizardHandlerTest() {
    // Starts with zero offsets, so a later non-zero offset shows that the wizard has finished and
    // inset the frame.
    cropFrame.FillParent();
    new QVBoxLayout(&webcamPanel);
    webcamPanel.hide();
    urlPanel.hide();
    overlayElement.hide();
    for (int i = 0; i < 4; ++i) {
      // The wizard widget owns the buttons as their parent; the vector only points at them.
      buttons.push_back(new QPushButton(&wizard));
      buttons.back()->setObjectName(QString::fromStdString(Button(i + 1)));
    }
    wizard.hide();
  }

  // Builds the wizard and runs its first frame. The platform check is stored in the fixture first,
  // so it lives as long as the wizard that was given it.
  SetUpWizardHandler& MakeWizard(PlatformCheck platform = {{RuntimePlatform::LinuxPlayer},
                                                             RuntimePlatform::LinuxPlayer}) {
    platformCheck = std::move(platform);
    SetUpWizardHandler::Widgets widgets{.setUpWizard = &wizard,
                                        .setUpHeaderText = &header,
                                        .setUpButtons = {buttons[0], buttons[1], buttons[2], buttons[3]},
                                        .webCamSelectionPanel = &webcamPanel,
                                        .urlInputPanel = &urlPanel,
                                        .zoomMarkButton = &zoomButton,
                                        .overlayOnlyElement = &overlayElement};
    SetUpWizardHandler::Services services{
        .setVideo =
            [this](const std::string& path, int screen) {
              videosSet.push_back(path);
              screensSet.push_back(screen);
            },
        .keepWhatIsShown =
            [this] {
              // Remembers the layout in force at the moment of the call, which tells whether the
              // wizard kept it before changing anything.
              keptAt = layout_;
              return std::function<void()>([this] { putBack += 1; });
            },
        .applyLayout = [this](ScreenLayout layout) { layout_ = layout; },
        .showMessage = [this](const std::string& message) { messages.push_back(message); },
        .webcamNames = [this] { return webcamNames; },
        .openWebcam =
            [this](const std::string& name) {
              // A failing camera still yields a feed; the failure shows only through the error
              // flag, which the wizard reads with errorIsDetected and resets with clearError.
              if (name == failingWebcam) errorLogged = true;
              return std::make_unique<PreviewFeed>(name, releasedFeeds, [this](PreviewFeed& feed) {
                // The preview must hold the feed before it starts, or its first frames are lost.
                // Null while the wizard is still being made: its creation may open feeds already.
                const WebcamOptionEntry* entry = wizardMade ? wizardMade->WebcamOption(feed.Name()) : nullptr;
                startedWithPreview.push_back(entry && entry->Preview().Texture() == &feed);
              });
            },
        .errorIsDetected = [this] { return errorLogged; },
        .clearError = [this] { errorLogged = false; }};
    SetUpWizardHandler& made = scene.Add<SetUpWizardHandler>(*platformCheck, widgets, services);
    wizardMade = &made;
    made.cropAreaBorder = &cropFrame;
    made.onPlaylistVideoAdded.AddListener([this] { playlistRequests += 1; });
    // The wizard's start happens in this frame, after the crop frame and the playlist listener are
    // in place.
    scene.Tick();
    return made;
  }

  // Moves the clock before each tick. Tests pass webcamProbeSeconds as the step so that a single
  // frame spans a whole probe.
  void RunFrames(int count, double seconds = 1.0 / 60) {
    for (int i = 0; i < count; ++i) {
      clock->Advance(seconds);
      scene.Tick();
    }
  }

  // Presses an answer; a playlist video is then chosen, a link typed, as the user would.
  void Answer(SetUpWizardHandler& handler, int number) {
    // A rise in this count is how the helper tells that the press asked for a playlist video.
    // Answers about the number or arrangement of screens raise nothing and open no link entry, so
    // no source is sent for them.
    const int requests = playlistRequests;
    handler.OnSetUpButtonPressed(Button(number));
    if (playlistRequests > requests) handler.OnScreenSourceChosen("video.mp4");
    if (!urlPanel.isHidden()) handler.OnLinkEntered("https://example.org/talk.mp4");
  }

  void Press(SetUpWizardHandler& handler, std::initializer_list<int> numbers) {
    for (const int number : numbers) Answer(handler, number);
  }

  std::string Header() const { return header.text().toStdString(); }

  std::optional<PlatformCheck> platformCheck;
  QWidget wizard;
  QLabel header;
  std::vector<QPushButton*> buttons;
  QWidget webcamPanel;
  QWidget urlPanel;
  QWidget overlayElement;
  QPushButton zoomButton;
  RectTransform cropFrame{"crop frame"};
  std::vector<std::string> videosSet;
  std::vector<int> screensSet;
  // Empty until the wizard asks to keep what is shown.
  std::optional<ScreenLayout> keptAt;
  int putBack = 0;
  std::optional<ScreenLayout> layout_;
  std::vector<std::string> messages;
  std::vector<std::string> webcamNames;
  std::string failingWebcam;
  bool errorLogged = false;
  std::vector<std::string> releasedFeeds;
  std::vector<bool> startedWithPreview;
  SetUpWizardHandler* wizardMade = nullptr;
  int playlistRequests = 0;
  // Last, so the wizard goes before what it reports to.
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  engine::Scene scene{"editor", clock};
};

// The flag is static and outlives the fixture, so the wizard has to clear it; left set, it would
// start the wizard in later tests too.
TEST_F(SetUpWizardHandlerTest, StartsAtOnceWhenANewPresentationWasAskedFor) {
  SetUpWizardHandler::isNewPresentation = true;
  MakeWizard();
  EXPECT_FALSE(SetUpWizardHandler::isNewPresentation);
  EXPECT_FALSE(wizard.isHidden());
  EXPECT_EQ(Header(), "Select the Number of Screens");
  EXPECT_EQ(buttons[3]->text().toStdString(), "Four");
}

struct WizardPath {
  const char* name;
  std::vector<int> presses;
  ScreenLayout layout;
  // Slot 0 is the number of screens and the following slots are the sources by screen. Slot 4 has
  // two uses: the fourth screen's source, or the arrangement when there are two screens.
  std::array<std::optional<std::string>, 5> answers;
  // The header after the last press, in the frames before the wizard hides: never past the count.
  std::string lastHeader;
  int playlistRequests;
  // The horizontal inset on both sides; when it is not 0 the vertical one is 60. An inset of 450
  // gives a minimum offset of (450, 60) and a maximum of (-450, -60).
  float cropInset;
  bool overlayElementShown;
};

class SetUpWizardPaths : public SetUpWizardHandlerTest, public testing::WithParamInterface<WizardPath> {};

// Answers all but the last question while checking that the crop frame is untouched, then gives
// the last answer and compares everything recorded.
TEST_P(SetUpWizardPaths, LaysOutTheScreensAndFinishesAfterTheLastScreen) {
  const WizardPath& path = GetParam();
  SetUpWizardHandler& handler = MakeWizard();
  handler.StartNewPresentationSetUp();
  for (std::size_t i = 0; i + 1 < path.presses.size(); ++i) {
    Answer(handler, path.presses[i]);
    EXPECT_EQ(cropFrame.OffsetMin(), (Vector2{0, 0})) << "finished early, before press " << i + 2;
  }
  Answer(handler, path.presses.back());
  EXPECT_EQ(layout_, path.layout);
  EXPECT_EQ(handler.SetUpInformation(), path.answers);
  EXPECT_EQ(Header(), path.lastHeader);
  EXPECT_EQ(playlistRequests, path.playlistRequests);
  EXPECT_EQ(cropFrame.OffsetMin(), (Vector2{path.cropInset, path.cropInset == 0 ? 0.0F : 60.0F}));
  EXPECT_EQ(cropFrame.OffsetMax(), (Vector2{-path.cropInset, path.cropInset == 0 ? 0.0F : -60.0F}));
  EXPECT_EQ(!overlayElement.isHidden(), path.overlayElementShown);
  const int count = std::stoi(*path.answers[0]);
  std::vector<int> everyScreen(static_cast<std::size_t>(count));
  // Screens count from 0: with three screens the sources must have gone to 0, 1 and 2, in that
  // order and once each.
  for (int screen = 0; screen < count; ++screen) everyScreen[static_cast<std::size_t>(screen)] = screen;
  EXPECT_EQ(screensSet, everyScreen) << "each source on the screen it was chosen for";
  for (QPushButton* button : buttons) EXPECT_TRUE(button->isHidden()) << "nothing more is asked";
  // The wizard is still visible for some frames after the last answer, so a stray press in that
  // time must change neither the answers nor the header.
  handler.OnSetUpButtonPressed(Button(3));
  EXPECT_EQ(handler.SetUpInformation(), path.answers);
  EXPECT_EQ(Header(), path.lastHeader);
  RunFrames(SetUpWizardHandler::framesBeforeHiding + 2);
  EXPECT_TRUE(wizard.isHidden());
}

// In the source questions, button 1 is a playlist video and 3 a link. The presses 2, 1, 1, 3
// therefore mean two screens, side by side, a playlist video on the first and a link on the
// second.
INSTANTIATE_TEST_SUITE_P(
    Paths, SetUpWizardPaths,
    testing::Values(
        WizardPath{"OneScreen", {1, 1}, ScreenLayout::One, {"1", "Playlist Video"},
                   "Select What to Display on Screen 1", 1, 0, false},
        WizardPath{"TwoSideBySide", {2, 1, 1, 3}, ScreenLayout::SideBySide,
                   {"2", "Playlist Video", "URL", std::nullopt, "Grid"}, "Select What to Display on Screen 2", 1, 450,
                   false},
        WizardPath{"TwoOverlaid", {2, 2, 3, 1}, ScreenLayout::Overlaid,
                   {"2", "URL", "Playlist Video", std::nullopt, "Overlay"},
                   "Select What to Display on the Transparent, Foreground Screen", 1, 450, true},
        WizardPath{"Three", {3, 1, 3, 1}, ScreenLayout::Three, {"3", "Playlist Video", "URL", "Playlist Video"},
                   "Select What to Display on Screen 3", 2, 450, false},
        WizardPath{"Four", {4, 1, 1, 1, 3}, ScreenLayout::Grid,
                   {"4", "Playlist Video", "Playlist Video", "Playlist Video", "URL"},
                   "Select What to Display on Screen 4", 3, 175, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetUpWizardHandlerTest, ASourceQuestionWaitsUntilItsSourceComes) {
  SetUpWizardHandler& handler = MakeWizard();
  handler.StartNewPresentationSetUp();
  Press(handler, {2, 1});
  // The chooser is closed without a file, then the link entry is left without a link that plays.
  handler.OnSetUpButtonPressed(Button(1));
  EXPECT_EQ(playlistRequests, 1);
  handler.OnSetUpButtonPressed(Button(3));
  EXPECT_FALSE(urlPanel.isHidden());
  EXPECT_EQ(handler.Iteration(), 1);
  EXPECT_EQ(Header(), "Select What to Display on Screen 1");
  EXPECT_TRUE(videosSet.empty());
  // Enough frames for a finished wizard to hide; this one has to stay because its question is
  // still open.
  RunFrames(SetUpWizardHandler::framesBeforeHiding + 2);
  EXPECT_FALSE(wizard.isHidden());
  // The file arrives after the link entry was opened, yet it still answers screen 1 and closes
  // that entry.
  handler.OnScreenSourceChosen("first.mp4");
  EXPECT_EQ(Header(), "Select What to Display on Screen 2");
  EXPECT_TRUE(urlPanel.isHidden());
  EXPECT_EQ(screensSet, std::vector<int>{0});
}

class SetUpWizardCancel : public SetUpWizardHandlerTest, public testing::WithParamInterface<std::vector<int>> {};

// The presses go straight to the handler, so no source ever arrives. The steps cover cancelling
// before any answer, at the arrangement question, at an open source question, with the link entry
// open and with a chooser pending.
TEST_P(SetUpWizardCancel, EndsItAtAnyStepAndPutsBackWhatWasShown) {
  layout_ = ScreenLayout::Three;
  SetUpWizardHandler& handler = MakeWizard();
  handler.StartNewPresentationSetUp();
  for (const int number : GetParam()) handler.OnSetUpButtonPressed(Button(number));
  handler.CancelSetUp();
  EXPECT_TRUE(wizard.isHidden());
  EXPECT_TRUE(urlPanel.isHidden());
  EXPECT_FALSE(handler.Asking());
  EXPECT_EQ(keptAt, ScreenLayout::Three) << "kept before the first answer changed the layout";
  EXPECT_EQ(putBack, 1);
  handler.OnScreenSourceChosen("late.mp4");
  EXPECT_TRUE(videosSet.empty()) << "a chooser answered after the end puts nothing anywhere";
  // A cancelled wizard must be able to start again from the first question, with all four answers
  // on offer.
  handler.StartNewPresentationSetUp();
  EXPECT_EQ(Header(), "Select the Number of Screens");
  EXPECT_FALSE(buttons[3]->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Steps, SetUpWizardCancel,
                         testing::Values(std::vector<int>{}, std::vector<int>{2}, std::vector<int>{2, 1},
                                         std::vector<int>{2, 1, 3}, std::vector<int>{4, 1}));

TEST_F(SetUpWizardHandlerTest, TwoScreensAskTheLayoutBeforeTheFirstSource) {
  SetUpWizardHandler& handler = MakeWizard();
  handler.StartNewPresentationSetUp();
  Press(handler, {2});
  EXPECT_EQ(Header(), "Two Screens Side by Side or Overlayed?");
  // This question has only two answers; the third button has to return for the source question
  // that follows.
  EXPECT_TRUE(buttons[2]->isHidden());
  Press(handler, {2});
  EXPECT_EQ(handler.Iteration(), 1);
  EXPECT_EQ(Header(), "Select What to Display on the Opaque, Background Screen");
  EXPECT_FALSE(buttons[2]->isHidden());
}

TEST_F(SetUpWizardHandlerTest, APressFromNoAnswerButtonIsIgnored) {
  SetUpWizardHandler& handler = MakeWizard();
  handler.StartNewPresentationSetUp();
  handler.OnSetUpButtonPressed("Something else");
  EXPECT_EQ(handler.Iteration(), 0);
  EXPECT_FALSE(handler.SetUpInformation()[0]);
  EXPECT_FALSE(layout_);
  EXPECT_EQ(Header(), "Select the Number of Screens");
  RunFrames(SetUpWizardHandler::framesBeforeHiding + 2);
  EXPECT_FALSE(wizard.isHidden());
}

TEST_F(SetUpWizardHandlerTest, AChosenWebcamGoesOnTheScreenAndIsNoLongerOffered) {
  webcamNames = {"Cam A", "Cam B"};
  SetUpWizardHandler& handler = MakeWizard();
  handler.StartNewPresentationSetUp();
  // Two frames, each one probe long, are enough for both cameras to be tried and offered.
  RunFrames(2, SetUpWizardHandler::webcamProbeSeconds);
  ASSERT_EQ(handler.WebcamOptions(), (std::vector<std::string>{"Cam A", "Cam B"}));
  Press(handler, {2, 1, 2});
  EXPECT_FALSE(webcamPanel.isHidden());
  EXPECT_EQ(handler.Iteration(), 1) << "the first screen's question stays open";
  handler.OnWebcamOptionChosen("Cam A");
  // A webcam travels through the same setVideo service as files and links, marked by this prefix
  // before its name.
  EXPECT_EQ(videosSet, std::vector<std::string>{"Webcam Stream: Cam A"});
  EXPECT_EQ(handler.WebcamOptions(), std::vector<std::string>{"Cam B"});
  // Only the chosen camera's preview feed is let go; the other option keeps its feed and stays
  // usable for screen 2.
  EXPECT_EQ(releasedFeeds, std::vector<std::string>{"Cam A"});
  EXPECT_EQ(handler.WebcamOption("Cam A"), nullptr);
  EXPECT_EQ(handler.WebcamOption("Cam B")->Preview().Texture()->Name(), "Cam B") << "the others keep their pictures";
  EXPECT_TRUE(webcamPanel.isHidden());
  EXPECT_EQ(handler.Iteration(), 2);
  EXPECT_EQ(Header(), "Select What to Display on Screen 2");
}

TEST_F(SetUpWizardHandlerTest, EachOptionShowsItsFeedMirroredOnceItOpened) {
  webcamNames = {"Cam A", "Cam B"};
  SetUpWizardHandler& handler = MakeWizard();
  handler.StartNewPresentationSetUp();
  // The entry exists from the start of the probe but stays hidden until the probe succeeds.
  EXPECT_TRUE(handler.WebcamOption("Cam A")->isHidden()) << "offered only once it opened without an error";
  RunFrames(2, SetUpWizardHandler::webcamProbeSeconds);
  EXPECT_EQ(startedWithPreview, (std::vector<bool>{true, true}));
  for (const char* name : {"Cam A", "Cam B"}) {
    const WebcamOptionEntry* entry = handler.WebcamOption(name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_FALSE(entry->isHidden());
    EXPECT_EQ(entry->parentWidget(), &webcamPanel);
    EXPECT_EQ(entry->Preview().Texture()->Name(), name);
    EXPECT_TRUE(entry->Preview().Mirrored());
    EXPECT_EQ(entry->Button().text().toStdString(), name);
  }
}

TEST_F(SetUpWizardHandlerTest, ClosingTheWizardLetsGoOfEveryCamera) {
  webcamNames = {"Cam A", "Cam B"};
  SetUpWizardHandler& handler = MakeWizard();
  handler.StartNewPresentationSetUp();
  RunFrames(2, SetUpWizardHandler::webcamProbeSeconds);
  Press(handler, {1, 1});
  // The last answer alone releases nothing; the feeds go when the wizard hides some frames later.
  EXPECT_TRUE(releasedFeeds.empty());
  RunFrames(SetUpWizardHandler::framesBeforeHiding + 2);
  EXPECT_TRUE(wizard.isHidden());
  EXPECT_EQ(releasedFeeds, (std::vector<std::string>{"Cam A", "Cam B"}));
  EXPECT_TRUE(handler.WebcamOptions().empty());
}

// With no cameras named, pressing Webcam must not use up the question: the iteration stays at 1,
// so another source can still be chosen.
TEST_F(SetUpWizardHandlerTest, WebcamWithNoneLeftSaysSoAndAsksTheSameScreenAgain) {
  SetUpWizardHandler& handler = MakeWizard();
  handler.StartNewPresentationSetUp();
  Press(handler, {1, 2});
  EXPECT_EQ(messages, std::vector<std::string>{
                          "There are no more webcam streams that have not already been added to the presentation."});
  EXPECT_TRUE(webcamPanel.isHidden());
  EXPECT_EQ(handler.Iteration(), 1);
  EXPECT_EQ(Header(), "Select What to Display on Screen 1");
}

TEST_F(SetUpWizardHandlerTest, AWebcamThatFailsToOpenIsReleasedAndNotOffered) {
  webcamNames = {"Broken", "Cam B"};
  failingWebcam = "Broken";
  SetUpWizardHandler& handler = MakeWizard();
  handler.StartNewPresentationSetUp();
  EXPECT_TRUE(handler.ProbingWebcam());
  RunFrames(2, SetUpWizardHandler::webcamProbeSeconds);
  EXPECT_EQ(handler.WebcamOptions(), std::vector<std::string>{"Cam B"});
  EXPECT_EQ(releasedFeeds, std::vector<std::string>{"Broken"});
  // The flag must be reset after the failure, otherwise the error from the first camera would also
  // count against the next one.
  EXPECT_FALSE(errorLogged);
}

TEST_F(SetUpWizardHandlerTest, ANewSetUpLetsGoOfEveryPreview) {
  webcamNames = {"Cam A"};
  SetUpWizardHandler& handler = MakeWizard();
  handler.StartNewPresentationSetUp();
  RunFrames(2, SetUpWizardHandler::webcamProbeSeconds);
  // With no names left, the second start cannot open the camera again, so an empty option list
  // shows that the old one was dropped.
  webcamNames = {};
  handler.StartNewPresentationSetUp();
  EXPECT_EQ(releasedFeeds, std::vector<std::string>{"Cam A"});
  EXPECT_TRUE(handler.WebcamOptions().empty());
}

TEST_F(SetUpWizardHandlerTest, OnPhonesNothingIsAskedAndTheFirstWebcamFinishes) {
  webcamNames = {"Front"};
  // The fixture hides the wizard, so it is shown first; otherwise the check that it gets hidden
  // would pass without the handler doing anything.
  wizard.show();
  SetUpWizardHandler& handler = MakeWizard({{RuntimePlatform::Android}, RuntimePlatform::Android});
  RunFrames(2, SetUpWizardHandler::webcamProbeSeconds);
  EXPECT_TRUE(wizard.isHidden());
  EXPECT_FALSE(handler.WebcamOption("Front")->Preview().Mirrored());
  handler.OnWebcamOptionChosen("Front");
  EXPECT_EQ(videosSet, std::vector<std::string>{"Webcam Stream: Front"});
  EXPECT_FALSE(zoomButton.isEnabled());
  // A single choice completes the set-up: the iteration has moved past the only screen, though no
  // button was pressed.
  EXPECT_EQ(handler.Iteration(), 2);
}

}  // namespace
}  // namespace marvisto
