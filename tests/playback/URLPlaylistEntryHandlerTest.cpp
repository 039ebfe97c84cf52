/*
 * Checks how a typed or stored link is tried on a test screen before it enters the playlist. A
 * real player opens the link while local servers deliver a clip, report an error or stay silent. A
 * test starts a check, steps the scene until it is over, and reads the outcome from the playlist,
 * the message panel and the entry's public fields. Some of the state is static and outlasts a
 * test, so it has to be put back.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "ScreenRig.h"
#include "platform/media/MpvPlayer.h"
#include "playback/URLPlaylistEntryHandler.h"
#include "services/ModalPanel.h"
#include "services/ModalPanelLog.h"
#include "support/ClipServer.h"
#include "support/LogRecorder.h"
#include "support/LoopbackWebService.h"
#include "support/ScratchFolder.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

constexpr double clipSeconds = 4;

// Links checked by a real player against a server on loopback; the scene's clock is stepped as
// real frames pass, or faster where only the check's own time-out matters.
class URLPlaylistEntryHandlerTest : public ::testing::Test {
 protected:
  URLPlaylistEntryHandlerTest()
      : server(TestMedia::Video({.seconds = clipSeconds, .audio = false})),
        messageText(new QLabel(&rig.window)),
        okButton(new QPushButton(&rig.window)),
        urlField(new QLineEdit(&rig.window)),
        loadingIcon(new QWidget(&rig.window)),
        cancelButton(new QPushButton(&rig.window)) {
    // The panel's cancel button is the one these tests press as OK.
    rig.scene.Add<ModalPanel>(ModalPanel::Widgets{.panelObject = &panelObject,
                                                  .messageText = messageText,
                                                  .cancelButton = okButton},
                              Vector2{0, 0});
    links = &rig.scene.Add<URLPlaylistEntryHandler>();
    links->urlInputField = urlField;
    links->videoPanelController = rig.controller;
    links->testVideoPanel = &testScreen;
    // Counts the requests to open the link entry instead of opening anything.
    links->webVideoButton = [this] { ++linkEntryOpened; };
    links->loadingIcon = loadingIcon;
    links->cancelButton = cancelButton;
    loadingIcon->hide();
    cancelButton->hide();
    rig.Frames(1);
  }

  // The flag is static: a test that ends while a replacement is awaited would otherwise hand that
  // state to the next one.
  ~URLPlaylistEntryHandlerTest() override { URLPlaylistEntryHandler::isReplacingURL = false; }

  // Steps the scene frame by frame, each frame lasting frameSeconds on the scene's clock.
  bool RunUntil(const std::function<bool()>& done, double frameSeconds = 1.0 / 60, int maxFrames = 1200) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (done()) return true;
      // Real time and scene time run apart. The wait lets Qt, the player and the server do their
      // work, while the clock below moves by frameSeconds; at 0.25 a frame, ten seconds of scene
      // time pass in 40 frames.
      QTest::qWait(15);
      rig.clock->Advance(frameSeconds);
      rig.scene.Tick();
    }
    // The last frame may have met the condition, so it is asked once more; false means the frames
    // ran out.
    return done();
  }

  void Check(const QString& link) {
    urlField->setText(link);
    links->AddURLVideo();
  }

  // Both must be clear: the static flag and the entry's own running check.
  bool CheckDone() const { return !URLPlaylistEntryHandler::addingURLVideo && !links->Checking(); }
  bool Listed(const std::string& link) const {
    return std::ranges::any_of(rig.controller->playlist, [&link](const PlayListItem& item) { return item.fileName == link; });
  }
  // An empty string means that no panel is showing.
  std::string Message() const { return ModalPanel::Instance()->Showing() ? messageText->text().toStdString() : ""; }

  // Comes first because the widgets below take its window as parent. panelObject is a member as
  // well as a child of that window; it is destroyed earlier and then leaves the window's child
  // list, so it is not deleted twice.
  ScreenRig rig;
  ClipServer server;
  MpvPlayer testPlayer{{.audio = false, .video = true, .renderApi = false}};
  VideoPanelHandler testScreen{&testPlayer};
  QWidget panelObject{&rig.window};
  QLabel* messageText;
  QPushButton* okButton;
  QLineEdit* urlField;
  QWidget* loadingIcon;
  QPushButton* cancelButton;
  URLPlaylistEntryHandler* links = nullptr;
  int linkEntryOpened = 0;
};

TEST_F(URLPlaylistEntryHandlerTest, ALinkThatPlaysIsAddedWithItsDuration) {
  // An error logged before has nothing to do with this link.
  ModalPanelLog::errorIsDetected = true;
  const QString link = server.Url(QStringLiteral("clip.mp4"));
  Check(link);
  EXPECT_TRUE(URLPlaylistEntryHandler::addingURLVideo);
  ASSERT_TRUE(RunUntil([&] { return CheckDone(); }));
  EXPECT_TRUE(Listed(link.toStdString()));
  EXPECT_EQ(links->addedURL, link.toStdString());
  EXPECT_NEAR(links->addedDurationSec, clipSeconds, 0.1);
  EXPECT_EQ(Message(), "");
  EXPECT_FALSE(testScreen.HasFile()) << "the test screen lets go of the link";
  // Set at the start of this test and static, so it is put back for those that follow.
  ModalPanelLog::errorIsDetected = false;
}

// One way for a link to fail. With deadPort the link comes from DeadUrl() and the server's reply
// plays no part; frameSeconds is the scene time that each frame of the wait lasts.
struct RefusalCase {
  const char* name;
  ClipServer::Reply reply;
  int delayMs;
  bool deadPort;
  double frameSeconds;
};

class URLRefusalTest : public URLPlaylistEntryHandlerTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(URLRefusalTest, ALinkThatDoesNotPlayIsRefusedAndTheFieldClearedOnOk) {
  const RefusalCase& refusal = GetParam();
  server.reply = refusal.reply;
  server.delayMs = refusal.delayMs;
  const QString link = refusal.deadPort ? ClipServer::DeadUrl() : server.Url(QStringLiteral("clip.mp4"));
  Check(link);
  ASSERT_TRUE(RunUntil([&] { return CheckDone(); }, refusal.frameSeconds));
  EXPECT_EQ(Message(), URLPlaylistEntryHandler::notValidMessage);
  EXPECT_FALSE(Listed(link.toStdString()));
  EXPECT_EQ(links->addedURL, URLPlaylistEntryHandler::noneAdded);
  EXPECT_TRUE(loadingIcon->isHidden());
  okButton->click();
  EXPECT_TRUE(urlField->text().isEmpty());
}

// The silent case steps a quarter of a second per frame, so its ten seconds need about 40 frames
// and well under a minute of real time. The last argument turns each case's name into the test's
// name, which may hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Links, URLRefusalTest,
    ::testing::Values(RefusalCase{"DeadPort", ClipServer::Reply::Clip, 0, true, 1.0 / 60},
                      // Past the half second an error used to be awaited for.
                      RefusalCase{"NotFoundAfterASecond", ClipServer::Reply::NotFound, 1000, false, 1.0 / 60},
                      RefusalCase{"SilentForTenSeconds", ClipServer::Reply::Silence, 0, false, 0.25}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(URLPlaylistEntryHandlerTest, ALinkThatTakesLongShowsTheLoadingIconAndCanBeCancelled) {
  server.reply = ClipServer::Reply::Silence;
  const QString link = server.Url(QStringLiteral("clip.mp4"));
  const double started = rig.clock->Now();
  Check(link);
  ASSERT_TRUE(RunUntil([&] { return !loadingIcon->isHidden(); }));
  EXPECT_FALSE(cancelButton->isHidden());
  // The icon must not appear before its delay has passed on the scene's clock, which is why the
  // start time was taken before the check.
  EXPECT_GE(rig.clock->Now() - started, URLPlaylistEntryHandler::loadingIconAfterSeconds);
  links->CancelCheck();
  EXPECT_TRUE(CheckDone());
  EXPECT_TRUE(loadingIcon->isHidden());
  EXPECT_TRUE(cancelButton->isHidden());
  // The condition is never met, so all 30 frames run: 15 s of scene time in which a check still
  // alive could time out and show its message.
  RunUntil([] { return false; }, 0.5, 30);
  EXPECT_EQ(Message(), "") << "a cancelled check says nothing";
  EXPECT_FALSE(Listed(link.toStdString()));
}

TEST_F(URLPlaylistEntryHandlerTest, ATypedSourceThatIsNotAWebAddressIsRefusedAndOpensNothing) {
  ScratchFolder folder;
  const std::string written = folder.File("written.txt").string();
  // A media player could open each of these: a generated source that would write a file, a device,
  // another scheme wrapped around a working web link, and a plain path to a playable clip. The
  // refusal must therefore come from the form of the address.
  for (const std::string& typed : {"av://lavfi:testsrc=d=1,metadata=mode=print:file=" + written,
                                   std::string("file:///dev/zero"), std::string("ytdl://") + server.Url("clip.mp4").toStdString(),
                                   TestMedia::Video({.seconds = clipSeconds, .audio = false}).string()}) {
    Check(QString::fromStdString(typed));
    ASSERT_TRUE(RunUntil([&] { return CheckDone(); })) << typed;
    EXPECT_EQ(Message(), URLPlaylistEntryHandler::notValidMessage) << typed;
    EXPECT_FALSE(Listed(typed));
    // Closes the message, so the next round cannot pass on the text left by this one.
    okButton->click();
  }
  // Had the first source been opened, this file would exist; had the wrapped link been followed,
  // the server would have counted a request.
  EXPECT_FALSE(std::filesystem::exists(written));
  EXPECT_EQ(server.requests, 0);
}

// The trust a player gets is fixed when it is made, so each case makes its own test screen.
TEST_F(URLPlaylistEntryHandlerTest, AnHttpsLinkPlaysOnlyWithACertificateTheMachineTrusts) {
  const LoopbackWebService service;
  const std::string link = service.FileLink(TestMedia::Video({.seconds = clipSeconds, .audio = false}));
  {
    // Lasts until the end of this block, so the player below has to be made inside it.
    const LoopbackWebService::WithoutExtraTrust untrusted;
    const LogRecorder log;
    MpvPlayer player{{.audio = false, .video = true, .renderApi = false}};
    VideoPanelHandler screen{&player};
    links->testVideoPanel = &screen;
    Check(QString::fromStdString(link));
    ASSERT_TRUE(RunUntil([&] { return CheckDone(); }));
    EXPECT_EQ(Message(), URLPlaylistEntryHandler::notValidMessage);
    EXPECT_FALSE(Listed(link));
    EXPECT_TRUE(log.Contains("certificate failed verification")) << "the reason is in the log";
    okButton->click();
  }
  MpvPlayer player{{.audio = false, .video = true, .renderApi = false}};
  VideoPanelHandler screen{&player};
  // The earlier screen ended with its block, so the entry must point at this one before another
  // check starts.
  links->testVideoPanel = &screen;
  Check(QString::fromStdString(link));
  ASSERT_TRUE(RunUntil([&] { return CheckDone(); }));
  EXPECT_TRUE(Listed(link)) << "the test service's authority is trusted in addition";
  // The screen is local to this test, while the entry lives on in the fixture and must not keep a
  // pointer to it.
  links->testVideoPanel = &testScreen;
}

TEST_F(URLPlaylistEntryHandlerTest, AStoredLinkThatNoLongerPlaysAsksForANewOne) {
  const std::string link = ClipServer::DeadUrl().toStdString() + "?expired-token=0123456789abcdef";
  // The message shows the first 25 characters of the link, so a short link would not prove the
  // cut.
  ASSERT_GT(link.size(), 50u);
  // This overload takes a link that is already stored; it marks a replacement as pending at once,
  // and failure keeps it pending.
  links->AddURLVideo(link);
  EXPECT_TRUE(URLPlaylistEntryHandler::isReplacingURL);
  ASSERT_TRUE(RunUntil([&] { return CheckDone(); }));
  EXPECT_EQ(Message(), "The video from the URL: " + link.substr(0, 25) +
                           "...  does not have a valid link. The URL may have expired or the video has been moved. "
                           "Please provide a new URL link to the video.");
  EXPECT_TRUE(URLPlaylistEntryHandler::isReplacingURL) << "the loader waits for a new link";
  okButton->click();
  // For a stored link, OK leads back to the link entry, counted here by the fixture's callback.
  EXPECT_EQ(linkEntryOpened, 1);

  const QString replacement = server.Url(QStringLiteral("moved.mp4"));
  Check(replacement);
  ASSERT_TRUE(RunUntil([&] { return CheckDone(); }));
  EXPECT_EQ(links->addedURL, replacement.toStdString());
  // A replacement that plays ends the pending state.
  EXPECT_FALSE(URLPlaylistEntryHandler::isReplacingURL);
}

}  // namespace
}  // namespace marvisto
