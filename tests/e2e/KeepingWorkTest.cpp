/*
 * Follows a user's work through saving, reopening, missing videos, dead links, quitting and a
 * terminate signal, in an editor window on an X display. The fixture builds a session over a
 * scratch folder, and its helpers turn user actions into key presses, clicks and drops. Tests then
 * compare three places: the window and its panels, the document held in memory, and the files on
 * disk, which Read() loads apart from the session. Loading and playback go on in the event loop,
 * so an action is usually followed by a wait for its visible result before the next one.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <csignal>
#include <fstream>
#include <sstream>

#include "app/EditorSession.h"
#include "app/EditorWindow.h"
#include "app/MarkPanel.h"
#include "marks/CuevaneController.h"
#include "model/Cuevane.h"
#include "model/CuevaneFileService.h"
#include "platform/media/MediaPlayer.h"
#include "playback/PlaylistItemView.h"
#include "playback/URLPlaylistEntryHandler.h"
#include "playback/UiCuevaneInfoButtonController.h"
#include "playback/VideoInfoButton.h"
#include "playback/VideoInfoButtonController.h"
#include "playback/VideoPanelController.h"
#include "playback/VideoPanelHandler.h"
#include "services/FileBrowser.h"
#include "services/ModalPanel.h"
#include "support/ClipServer.h"
#include "support/ScratchFolder.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

// Long enough for a slow machine to load a video; a wait ends as soon as its condition is met.
constexpr int deadlineMs = 30000;

// Loads a presentation from disk with a service of its own, so the result shows what was written
// and not what the session holds. It relies on Load calling back before it returns, and gives null
// when no document was delivered.
std::shared_ptr<Cuevane> Read(const std::filesystem::path& file) {
  std::shared_ptr<Cuevane> read;
  CuevaneFileService(false).Load(file.string(),
                                 [&read](std::shared_ptr<Cuevane> document) { read = std::move(document); });
  return read;
}

// A user keeps their work in the real window: everything goes through keys, clicks and drops.
class KeepingWork : public testing::Test {
 protected:
  // On a skip this returns before session is made, so it stays null. The folders are created
  // before the session that is told to use them, and the window must be active because key
  // shortcuts are not delivered to an inactive one.
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs the test command's X display";
    first = TestMedia::Video({.seconds = 20, .audio = false});
    second = TestMedia::Video({.seconds = 12, .audio = false});
    std::filesystem::create_directories(scratch.Path() / "home" / "Documents");
    std::filesystem::create_directories(scratch.Path() / "talks");
    session = std::make_unique<EditorSession>(
        EditorSession::Options{.stage = EditorSession::StageKind::OpenGl,
                               .players = {.audio = false},
                               .persistentDataFolder = scratch.Path() / "data",
                               .documentsFolder = scratch.Path() / "home" / "Documents"});
    session->Window().resize(1280, 860);
    session->Window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&session->Window()));
    session->Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&session->Window()));
  }

  // The session is null when SetUp skipped the test, or when it failed before making one.
  void TearDown() override {
    // Nothing is left to ask about when the test's window goes.
    if (session) session->Marks().Unsaved = false;
  }

  QWidget& Window() { return session->Window(); }
  FileBrowser& Browser() { return session->Browser(); }
  VideoInfoButtonController& Entries() { return *session->Videos().videoInfoButtonController; }

  void Press(QKeySequence keys) { QTest::keySequence(&Window(), keys); }

  // As the file manager does it: the files' addresses dragged in and dropped.
  void Drop(const std::vector<std::filesystem::path>& files) {
    // The mime data lives on the stack, which is enough because sendEvent handles both events
    // before it returns.
    QMimeData data;
    QList<QUrl> urls;
    for (const auto& file : files) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    data.setUrls(urls);
    const QPoint centre = Window().rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Window(), &enter);
    // A drop follows an accepted enter event, as in a real drag. An ASSERT in a helper leaves just
    // the helper: the test body goes on, so tests wait for the dropped videos themselves.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Window(), &drop);
  }

  // The index is not checked: 1 needs the second screen that the two-screen layout brings, or
  // panels that exist without it.
  VideoPanelHandler& Screen(int index) { return *session->Videos().videoPanels[index].videoPanelHandler; }

  // One press of Right moves on by a second. Waiting after the press keeps presses from piling up
  // while a seek is unfinished, and 999 in place of 1000 allows a millisecond of rounding: from
  // 2000 ms the wait ends at 2999.
  void StepForward(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      const double before = Screen(0).GetCurrentTimeMs();
      QTest::keyClick(&Window(), Qt::Key_Right);
      ASSERT_TRUE(QTest::qWaitFor([&] { return Screen(0).GetCurrentTimeMs() >= before + 999; }, deadlineMs));
    }
  }

  // Makes a jump from the current position, not from the start of the video. From 0, MakeJump(2,
  // 3) clicks the jump button at about 2 s and confirms with Return at about 5 s.
  void MakeJump(int startSteps, int lengthSteps) {
    StepForward(startSteps);
    QTest::mouseClick(session->GetMarkPanel().JumpButton(), Qt::LeftButton);
    StepForward(lengthSteps);
    QTest::keyClick(&Window(), Qt::Key_Return);
  }

  // A click into the field gives it the keys, as the user's would.
  static void TypeInto(QLineEdit* field, const std::string& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    // With the old text selected, the typed text replaces it instead of being added to it.
    field->selectAll();
    QTest::keyClicks(field, QString::fromStdString(text));
  }

  // Finds a file by the exact text of its row in the folder now shown, so the browser has to be in
  // the right folder first. Gives null when the name is not listed.
  QAbstractButton* Row(const std::string& name) {
    for (const auto& [index, row] : Browser().ItemMap()) {
      if (row->text().toStdString() == name) return row;
    }
    return nullptr;
  }

  // An empty string means that no modal panel is showing, which lets tests wait for a notice to go
  // away as well as for one to appear.
  std::string ModalMessage() {
    ModalPanel* panel = ModalPanel::Instance();
    if (panel == nullptr || !panel->Showing()) return {};
    return Window().findChild<QLabel*>(QStringLiteral("modalMessage"))->text().toStdString();
  }

  // Takes the button's object name and not its label, since the label changes with the question:
  // modalNo reads Skip in one of them. The visibility check catches a button that the current
  // question does not offer.
  void ClickModal(const char* button) {
    auto* widget = Window().findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_TRUE(widget != nullptr && widget->isVisible()) << button;
    QTest::mouseClick(widget, Qt::LeftButton);
  }

  // Ctrl+O, then a double click on the file in the in-app browser.
  void OpenInBrowser(const std::filesystem::path& file) {
    // The browser is expected to be open as soon as the key press returns, and to list the folder
    // as soon as Return is handled, so there are no waits in between.
    Press(QKeySequence::Open);
    TypeInto(Window().findChild<QLineEdit*>(QStringLiteral("fileBrowserAddress")), file.parent_path().string());
    QTest::keyClick(&Window(), Qt::Key_Return);
    QAbstractButton* row = Row(file.filename().string());
    ASSERT_NE(row, nullptr);
    // Two clicks in a row count as a double click, provided the second comes within the
    // double-click time.
    QTest::mouseClick(row, Qt::LeftButton);
    QTest::mouseClick(row, Qt::LeftButton);
  }

  // A presentation of one web link of 20 s holding one jump.
  std::filesystem::path LinkPresentation(const std::string& link) {
    // The jump lies inside the 20 s stated for the link, the same length as the clip in first,
    // which the link tests serve. Overwrites the file if it is there already.
    const auto file = scratch.Path() / "talks" / "link.cvn";
    std::ofstream(file)
        << R"({"markCollections":[{"marks":[{"bc":1.0,"bd":4.0,"be":3,"bf":0}],"DurationSec":20.0,"bm":")" << link
        << R"("}],"audioTracks":[],"playbackType":0})";
    return file;
  }

  // The path alone is not enough, because it can be set before the link has proved playable; a
  // duration above zero shows that the player has opened it.
  bool ShowsLink(const std::string& link) {
    return Screen(0).FilePath() == link && session->Videos().VideoReady() && Screen(0).mediaPlayer->DurationMs() > 0;
  }

  // HasFile comes first, so the second screen's player is not asked for its duration while that
  // screen is empty. The duration is checked apart from VideoReady so that the second video is
  // known to be open too.
  bool BothScreensReady() {
    return Screen(0).HasFile() && Screen(1).HasFile() && session->Videos().VideoReady() &&
           Screen(1).mediaPlayer->DurationMs() > 0;
  }

  // Declared before session, and so destroyed after it: the folder outlives the session that
  // writes its autosave there.
  ScratchFolder scratch;
  std::filesystem::path first;
  std::filesystem::path second;
  std::unique_ptr<EditorSession> session;
};

TEST_F(KeepingWork, SavedThroughTheBrowserClearedByNewAndReopenedWithVideosMarksNamesAndVolumes) {
  // Two screens, so that both dropped videos are loaded and can be compared by screen after
  // reopening.
  Press(QKeySequence(Qt::CTRL | Qt::Key_2));
  Drop({first, second});
  ASSERT_TRUE(QTest::qWaitFor([&] { return BothScreensReady(); }, deadlineMs));
  MakeJump(2, 3);
  ASSERT_EQ(session->MarkList().InfoButtons().size(), 1u);
  // The second entry is renamed, the first one's volume halved, in their playlist entries.
  QWidget& secondEntry = Entries().FindButton(second.string())->View();
  QTest::mouseClick(secondEntry.findChild<QToolButton*>(QStringLiteral("Rename Button")), Qt::LeftButton);
  auto* rename = secondEntry.findChild<QLineEdit*>();
  ASSERT_TRUE(rename != nullptr && rename->isVisible());
  rename->selectAll();
  QTest::keyClicks(rename, QStringLiteral("Closing words"));
  QTest::keyClick(rename, Qt::Key_Return);
  // The slider counts in thousandths: 500 becomes the volume 0.5 that is checked after the file is
  // reopened.
  Entries().FindButton(first.string())->View().findChild<QSlider*>()->setValue(500);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Window().isWindowModified(); }, deadlineMs));

  Press(QKeySequence::Save);
  ASSERT_TRUE(Browser().Showing()) << "a new presentation asks for a name";
  QLineEdit* address = Window().findChild<QLineEdit*>(QStringLiteral("fileBrowserAddress"));
  TypeInto(address, (scratch.Path() / "talks").string());
  QTest::keyClick(address, Qt::Key_Return);
  QLineEdit* name = Window().findChild<QLineEdit*>(QStringLiteral("fileBrowserName"));
  ASSERT_TRUE(name->isVisible());
  TypeInto(name, "talk");
  QTest::keyClick(name, Qt::Key_Return);
  // The name was typed as talk; the browser adds the .cvn.
  const auto saved = scratch.Path() / "talks" / "talk.cvn";
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(saved); }, deadlineMs));
  EXPECT_FALSE(Browser().Showing());
  EXPECT_EQ(ModalMessage(), "File saved to: " + saved.string());
  EXPECT_FALSE(session->Marks().Unsaved);
  // [*] is Qt's placeholder for the modified mark. windowTitle() returns it as it was set, whether
  // or not the window is modified.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return Window().windowTitle() == QStringLiteral("talk.cvn[*] - Marvisto"); }, deadlineMs))
      << Window().windowTitle().toStdString();
  EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "data" / "temp.cvn")) << "the autosave goes after a save";

  // The notice has to be gone before the next steps, so that the next message read is the question
  // about unsaved work.
  ASSERT_TRUE(QTest::qWaitFor([&] { return ModalMessage().empty(); }, deadlineMs)) << "the notice closes by itself";
  // A second jump, made after the save. It gives New something to ask about, and its absence after
  // reopening shows that answering No really dropped it.
  MakeJump(3, 2);
  ASSERT_TRUE(session->Marks().Unsaved);
  Press(QKeySequence::New);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ModalMessage().find("not saved") != std::string::npos; }, deadlineMs))
      << ModalMessage();
  ClickModal("modalNo");
  // Both the playlist and the screen are waited for, because an empty list does not by itself mean
  // that the video has left the screen.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return session->Videos().PlaylistCount() == 0 && !Screen(0).HasFile(); }, deadlineMs));
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return Window().windowTitle() == QStringLiteral("Untitled[*] - Marvisto"); }, deadlineMs))
      << Window().windowTitle().toStdString();
  EXPECT_TRUE(session->MarkList().InfoButtons().empty());
  EXPECT_TRUE(session->Marks().cuevane()->markCollections.empty());
  EXPECT_FALSE(Window().isWindowModified());

  Press(QKeySequence::Open);
  ASSERT_TRUE(Browser().Showing());
  // The address bar's folder ends with a slash, hence the one added here.
  EXPECT_EQ(Browser().PrevShownAddress(), (scratch.Path() / "talks").string() + "/") << "the folder used last";
  QAbstractButton* row = Row("talk.cvn");
  ASSERT_NE(row, nullptr);
  // A double click: the second press comes within the double-click time.
  QTest::mouseClick(row, Qt::LeftButton);
  QTest::mouseClick(row, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return BothScreensReady(); }, deadlineMs));
  // The order on the screens must be that of the drop: first on screen 0, second on screen 1.
  EXPECT_EQ(Screen(0).FilePath(), first.string());
  EXPECT_EQ(Screen(1).FilePath(), second.string());
  ASSERT_EQ(session->MarkList().InfoButtons().size(), 1u) << "the mark made after saving was given up";
  EXPECT_FLOAT_EQ(Screen(0).mediaPlayer->Volume(), 0.5F);
  // The new name must be in the document as well as on the playlist entry, since a save writes the
  // document.
  const std::optional<MarkCollection> closing = session->Marks().cuevane()->GetCollection(second.string());
  ASSERT_TRUE(closing.has_value());
  EXPECT_EQ(closing->Name, "Closing words");
  const VideoInfoButton* entry = Entries().FindButton(second.string());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->LabelText(), "Closing words");
  EXPECT_EQ(Entries().Entries().size(), 2u);
  EXPECT_FLOAT_EQ(Entries().FindButton(first.string())->Volume(), 0.5F);
  EXPECT_FALSE(session->Marks().Unsaved);
}

TEST_F(KeepingWork, AnOpenedPresentationKeepsItsMusicTracksWhenSavedAgain) {
  const auto file = scratch.Path() / "talks" / "with-music.cvn";
  const auto music = TestMedia::Audio(3);
  // A volume of 0.8 for the video and 0.4 for the music, neither of them a full volume, so a value
  // lost on the way would show.
  std::ofstream(file) << R"({"markCollections":[{"marks":[],"DurationSec":20.0,"bl":"Intro","bm":")" << first.string()
                      << R"(","bp":0.8}],"audioTracks":[{"ow":")" << music.string()
                      << R"(","ox":0.4}],"playbackType":0})";
  Press(QKeySequence::Open);
  ASSERT_TRUE(Browser().Showing());
  QLineEdit* address = Window().findChild<QLineEdit*>(QStringLiteral("fileBrowserAddress"));
  TypeInto(address, (scratch.Path() / "talks").string());
  QTest::keyClick(address, Qt::Key_Return);
  QAbstractButton* row = Row("with-music.cvn");
  ASSERT_NE(row, nullptr);
  // A single click and the submit button, the other way to open a file besides the double click in
  // OpenInBrowser.
  QTest::mouseClick(row, Qt::LeftButton);
  QTest::mouseClick(Window().findChild<QPushButton*>(QStringLiteral("fileBrowserSubmit")), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return session->Videos().VideoReady(); }, deadlineMs));
  EXPECT_FLOAT_EQ(Screen(0).mediaPlayer->Volume(), 0.8F);

  // The save needs a real change, or the wait for Unsaved to become false would pass at once and
  // prove nothing.
  MakeJump(1, 2);
  Press(QKeySequence::Save);
  EXPECT_FALSE(Browser().Showing()) << "an opened presentation is saved to its own file";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !session->Marks().Unsaved; }, deadlineMs));
  // Read back from disk: the music, the name and the new jump must have survived together,
  // although the test touched neither the music nor the name.
  const std::shared_ptr<Cuevane> reread = Read(file);
  ASSERT_EQ(reread->audioTracks.size(), 1u);
  EXPECT_EQ(reread->audioTracks[0].fileName, music.string());
  EXPECT_FLOAT_EQ(reread->audioTracks[0].volume, 0.4F);
  ASSERT_EQ(reread->markCollections.size(), 1u);
  EXPECT_EQ(reread->markCollections[0].GetMarks().size(), 1u);
  EXPECT_EQ(reread->markCollections[0].Name, "Intro");
}

TEST_F(KeepingWork, AMissingSecondVideoIsAskedForAndTheChosenFileTakesItsMarks) {
  // With two screens the missing video has a screen of its own, so the test can tell whether its
  // replacement lands there.
  Press(QKeySequence(Qt::CTRL | Qt::Key_2));
  const auto file = scratch.Path() / "talks" / "missing.cvn";
  const auto gone = scratch.Path() / "gone.mp4";
  // gone.mp4 is second in the list and is not created, so the first video loads normally and just
  // the second has to be asked for.
  std::ofstream(file) << R"({"markCollections":[{"marks":[],"DurationSec":20.0,"bm":")" << first.string()
                      << R"("},{"marks":[{"bc":1.0,"bd":4.0,"be":3,"bf":0}],"DurationSec":12.0,"bm":")" << gone.string()
                      << R"("}],"audioTracks":[],"playbackType":0})";
  OpenInBrowser(file);
  const std::string asked = "'" + gone.string() + "' file could not be found. Please select a valid path.";
  ASSERT_TRUE(QTest::qWaitFor([&] { return ModalMessage() == asked; }, deadlineMs)) << ModalMessage();
  // On this message modalCancel is the button that closes it and leads on to the browser; the
  // opening is not given up.
  ClickModal("modalCancel");
  ASSERT_TRUE(QTest::qWaitFor([&] { return Browser().Showing(); }, deadlineMs));
  EXPECT_EQ(Browser().Title(), "Find '" + gone.filename().string() + "'") << "it names the file it stands in for";
  TypeInto(Window().findChild<QLineEdit*>(QStringLiteral("fileBrowserAddress")), second.parent_path().string());
  QTest::keyClick(&Window(), Qt::Key_Return);
  QAbstractButton* row = Row(second.filename().string());
  ASSERT_NE(row, nullptr);
  QTest::mouseClick(row, Qt::LeftButton);
  QTest::mouseClick(Window().findChild<QPushButton*>(QStringLiteral("fileBrowserSubmit")), Qt::LeftButton);

  ASSERT_TRUE(QTest::qWaitFor([&] { return BothScreensReady(); }, deadlineMs))
      << Screen(0).FilePath() << " | " << Screen(1).FilePath() << " | " << ModalMessage() << " | "
      << Browser().Showing();
  EXPECT_EQ(Screen(0).FilePath(), first.string());
  EXPECT_EQ(Screen(1).FilePath(), second.string()) << "the chosen file on the missing one's screen";
  // The marks must move to the new path and not be copied: the old path may no longer have a
  // collection.
  EXPECT_FALSE(session->Marks().cuevane()->GetCollection(gone.string()).has_value());
  const auto moved = session->Marks().cuevane()->GetCollection(second.string());
  ASSERT_TRUE(moved.has_value());
  ASSERT_EQ(moved->GetMarks().size(), 1u);
  // The 4.0 written into the file above comes back as Value() 4, so this is the stored mark and
  // not a new one.
  EXPECT_FLOAT_EQ(moved->GetMarks()[0]->Value(), 4);

  EXPECT_TRUE(Window().isWindowModified()) << "the new path is a change to save";
  Press(QKeySequence::Save);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !session->Marks().Unsaved; }, deadlineMs));
  // Looks at the saved file as well, since the replacement could be right in memory and still be
  // written under the old path.
  const std::shared_ptr<Cuevane> reread = Read(file);
  EXPECT_FALSE(reread->GetCollection(gone.string()).has_value());
  ASSERT_TRUE(reread->GetCollection(second.string()).has_value());
  EXPECT_EQ(reread->GetMarks(second.string()).size(), 1u);
}

TEST_F(KeepingWork, EveryChangeToAnOpenedPresentationsVideosShowsAsUnsavedAndIsAutosaved) {
  const auto file = scratch.Path() / "talks" / "saved.cvn";
  std::ofstream(file) << R"({"markCollections":[{"marks":[],"DurationSec":20.0,"bm":")" << first.string()
                      << R"("}],"audioTracks":[],"playbackType":0})";
  OpenInBrowser(file);
  ASSERT_TRUE(QTest::qWaitFor([&] { return session->Videos().VideoReady(); }, deadlineMs));
  // Opening a file must not count as a change, or the checks below would pass without the action
  // they are about.
  ASSERT_FALSE(Window().isWindowModified());
  // Reads the autosave afresh on every call and gives null when there is none, so callers check
  // for null before they look inside.
  const auto autosaved = [&] { return Read(scratch.Path() / "data" / "temp.cvn"); };

  Drop({second});
  ASSERT_TRUE(QTest::qWaitFor([&] { return Entries().Entries().size() == 2; }, deadlineMs));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Window().isWindowModified(); }, deadlineMs)) << "a dropped video";
  ASSERT_NE(autosaved(), nullptr);
  EXPECT_TRUE(autosaved()->GetCollection(second.string()).has_value());
  // Saving clears the modified mark between the steps, so that the next change has to set it again
  // by itself.
  Press(QKeySequence::Save);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Window().isWindowModified(); }, deadlineMs));
  EXPECT_EQ(Read(file)->markCollections.size(), 2u) << "the file gets the video";

  // The dropped video is second in the list; moved up once it becomes entry 0, which the autosave
  // must show.
  QTest::mouseClick(Entries().FindButton(second.string())->View().findChild<QToolButton*>(QStringLiteral("Move Up Button")),
                    Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Window().isWindowModified(); }, deadlineMs)) << "a moved video";
  ASSERT_NE(autosaved(), nullptr);
  EXPECT_EQ(autosaved()->markCollections[0].FilePath, second.string());
  Press(QKeySequence::Save);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Window().isWindowModified(); }, deadlineMs));

  QTest::mouseClick(Entries().FindButton(second.string())->View().findChild<QToolButton*>(QStringLiteral("Remove Button")),
                    Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Window().isWindowModified(); }, deadlineMs)) << "a removed video";
  ASSERT_NE(autosaved(), nullptr);
  EXPECT_FALSE(autosaved()->GetCollection(second.string()).has_value());
  // The window is already modified by the removal, so this step looks at the autosave alone.
  // Slider value 500 is the volume 0.5, and entry 0 is the first video again now that the other is
  // gone.
  Entries().FindButton(first.string())->View().findChild<QSlider*>()->setValue(500);
  ASSERT_NE(autosaved(), nullptr);
  EXPECT_FLOAT_EQ(autosaved()->markCollections[0].Volume, 0.5F) << "a volume change is autosaved too";
  Press(QKeySequence::Save);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Window().isWindowModified(); }, deadlineMs));
  // The layout is changed after a save, so the modified mark can come from nothing else, and it
  // gives quitting something to ask about.
  Press(QKeySequence(Qt::CTRL | Qt::Key_2));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Window().isWindowModified(); }, deadlineMs)) << "another layout";
  Press(QKeySequence::Quit);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ModalMessage().find("not saved") != std::string::npos; }, deadlineMs))
      << "quitting asks";
}

TEST_F(KeepingWork, AMissingVideoLeftOutIsListedAsMissingAndSavedBackAsItWas) {
  const auto file = scratch.Path() / "talks" / "skip.cvn";
  const auto gone = scratch.Path() / "gone.mp4";
  std::ofstream(file) << R"({"markCollections":[{"marks":[],"DurationSec":20.0,"bm":")" << first.string()
                      << R"("},{"marks":[{"bc":1.0,"bd":4.0,"be":3,"bf":0}],"DurationSec":12.0,"bl":"Closing","bm":")"
                      << gone.string() << R"("}],"audioTracks":[],"playbackType":0})";
  OpenInBrowser(file);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ModalMessage().find("could not be found") != std::string::npos; }, deadlineMs));
  ClickModal("modalCancel");
  ASSERT_TRUE(QTest::qWaitFor([&] { return Browser().Showing(); }, deadlineMs));
  // Escape closes the browser with nothing chosen, which brings up the second question with its
  // three ways on.
  QTest::keyClick(&Window(), Qt::Key_Escape);
  const std::string asked = "'" + gone.string() +
                            "' was not chosen. Choose it (OK), leave it out for now (Skip) or stop loading this file "
                            "(Cancel).";
  ASSERT_TRUE(QTest::qWaitFor([&] { return ModalMessage() == asked; }, deadlineMs)) << ModalMessage();
  EXPECT_EQ(Window().findChild<QPushButton*>(QStringLiteral("modalNo"))->text(), QStringLiteral("Skip"));
  ClickModal("modalNo");

  // The first video can be ready while the presentation is still loading, so both conditions are
  // needed before the list is examined.
  ASSERT_TRUE(QTest::qWaitFor([&] { return session->Videos().VideoReady() && !session->Marks().isLoading(); },
                              deadlineMs));
  EXPECT_EQ(Screen(0).FilePath(), first.string());
  // The file has two videos but the playlist counts one: a video left out keeps its entry in the
  // panel, checked below, without being queued for playback.
  EXPECT_EQ(session->Videos().PlaylistCount(), 1) << "nothing tries to play it";
  const VideoInfoButton* missing = Entries().FindButton(gone.string());
  ASSERT_NE(missing, nullptr) << "the playlist lists it";
  EXPECT_EQ(missing->LabelText(), "Closing");
  // The entry can be seen but not pressed, and its tooltip holds the full path of the file that is
  // missing.
  EXPECT_FALSE(missing->Button()->isEnabled());
  EXPECT_NE(missing->View().toolTip().toStdString().find(gone.string()), std::string::npos);
  EXPECT_EQ(session->Marks().cuevane()->GetMarks(gone.string()).size(), 1u);

  // Saving now must not lose the video that was left out: it has to come back in second place with
  // its path, name and mark.
  Press(QKeySequence::Save);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ModalMessage().starts_with("File saved to"); }, deadlineMs));
  const std::shared_ptr<Cuevane> reread = Read(file);
  ASSERT_EQ(reread->markCollections.size(), 2u);
  EXPECT_EQ(reread->markCollections[1].FilePath, gone.string());
  EXPECT_EQ(reread->markCollections[1].Name, "Closing");
  ASSERT_EQ(reread->markCollections[1].GetMarks().size(), 1u);
  EXPECT_FLOAT_EQ(reread->markCollections[1].GetMarks()[0]->Value(), 4);
}

TEST_F(KeepingWork, AVideoInTheFolderWhereThePreviousMissingOneWasChosenIsTakenWithoutAsking) {
  const auto moved = scratch.Path() / "moved";
  std::filesystem::create_directories(moved);
  std::filesystem::copy_file(first, moved / "a.mp4");
  std::filesystem::copy_file(second, moved / "b.mp4");
  // This folder is not created, so both stored paths are missing although files with the same
  // names lie in moved.
  const auto old = scratch.Path() / "old";
  const auto file = scratch.Path() / "talks" / "two-moved.cvn";
  std::ofstream(file) << R"({"markCollections":[{"marks":[],"DurationSec":20.0,"bm":")" << (old / "a.mp4").string()
                      << R"("},{"marks":[{"bc":1.0,"bd":4.0,"be":3,"bf":0}],"DurationSec":12.0,"bm":")"
                      << (old / "b.mp4").string() << R"("}],"audioTracks":[],"playbackType":0})";
  OpenInBrowser(file);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ModalMessage().find("could not be found") != std::string::npos; }, deadlineMs));
  ClickModal("modalCancel");
  ASSERT_TRUE(QTest::qWaitFor([&] { return Browser().Showing(); }, deadlineMs));
  TypeInto(Window().findChild<QLineEdit*>(QStringLiteral("fileBrowserAddress")), moved.string());
  QTest::keyClick(&Window(), Qt::Key_Return);
  QAbstractButton* row = Row("a.mp4");
  ASSERT_NE(row, nullptr);
  // Just a.mp4 is picked by hand. b.mp4 has to be found by its name in the same folder, without a
  // second question.
  QTest::mouseClick(row, Qt::LeftButton);
  QTest::mouseClick(Window().findChild<QPushButton*>(QStringLiteral("fileBrowserSubmit")), Qt::LeftButton);

  // The notice names b.mp4 alone, because a.mp4 was chosen by the user and needs no report.
  const std::string named = "Videos not found where this presentation keeps them were found by their names:\n'" +
                            (old / "b.mp4").string() + "' was found at '" + (moved / "b.mp4").string() + "'.";
  ASSERT_TRUE(QTest::qWaitFor([&] { return ModalMessage() == named; }, deadlineMs)) << ModalMessage();
  ASSERT_TRUE(QTest::qWaitFor([&] { return session->Videos().PlaylistCount() == 2; }, deadlineMs));
  EXPECT_EQ(session->Videos().playlist[1].fileName, (moved / "b.mp4").string());
  // The mark stored for old/b.mp4 must now be found under moved/b.mp4.
  EXPECT_EQ(session->Marks().cuevane()->GetMarks((moved / "b.mp4").string()).size(), 1u);
  EXPECT_TRUE(Window().isWindowModified());
  ClickModal("modalCancel");
  EXPECT_TRUE(QTest::qWaitFor([&] { return ModalMessage().empty(); }, deadlineMs)) << "named once";
}

TEST_F(KeepingWork, AStoredLinkThatPlaysOpensOnItsScreenWithItsMarks) {
  // Serves the first clip over HTTP and stays in scope to the end of the test, so the link goes on
  // working while it plays.
  ClipServer server(first);
  const std::string link = server.Url(QStringLiteral("talk.mp4")).toStdString();
  OpenInBrowser(LinkPresentation(link));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ShowsLink(link); }, deadlineMs))
      << Screen(0).FilePath() << " | " << ModalMessage();
  // A link that plays must open without a question, and ShowsLink does not look at messages, so
  // this is checked apart.
  EXPECT_EQ(ModalMessage(), "");
  EXPECT_FALSE(session->Marks().isLoading());
  const auto collection = session->Marks().cuevane()->GetCollection(link);
  ASSERT_TRUE(collection.has_value());
  EXPECT_EQ(collection->GetMarks().size(), 1u);
}

TEST_F(KeepingWork, AStoredLinkThatNoLongerPlaysAsksForANewOneWhichTakesTheMarks) {
  ClipServer server(first);
  // The added query makes the link longer than the 25 characters that the message shows of it.
  const std::string dead = ClipServer::DeadUrl().toStdString() + "?expired-token=0123456789abcdef";
  OpenInBrowser(LinkPresentation(dead));
  const std::string asked = "The video from the URL: " + dead.substr(0, 25) +
                            "...  does not have a valid link. The URL may have expired or the video has been moved. "
                            "Please provide a new URL link to the video.";
  ASSERT_TRUE(QTest::qWaitFor([&] { return ModalMessage() == asked; }, deadlineMs)) << ModalMessage();
  EXPECT_TRUE(session->Marks().isLoading()) << "the opening waits for a new link";
  ClickModal("modalCancel");
  auto* field = Window().findChild<QLineEdit*>(QStringLiteral("linkField"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return field->isVisible(); }, deadlineMs));
  // The field starts empty: the dead link is not offered again for editing.
  EXPECT_EQ(field->text(), "");
  const std::string moved = server.Url(QStringLiteral("moved.mp4")).toStdString();
  TypeInto(field, moved);
  auto* apply = Window().findChild<QPushButton*>(QStringLiteral("addVideoApplyButton"));
  // The button is off until the typed link has been accepted, so a click before that would do
  // nothing.
  ASSERT_TRUE(QTest::qWaitFor([&] { return apply->isEnabled(); }, deadlineMs));
  QTest::mouseClick(apply, Qt::LeftButton);

  // The new link can be on the screen while the opening is still finishing, hence the second
  // condition. On a timeout the text shows which stage of the replacement was reached.
  ASSERT_TRUE(QTest::qWaitFor([&] { return ShowsLink(moved) && !session->Marks().isLoading(); }, deadlineMs))
      << Screen(0).FilePath() << " | " << ModalMessage() << " | " << session->Links().addedURL << " | "
      << URLPlaylistEntryHandler::isReplacingURL << URLPlaylistEntryHandler::addingURLVideo
      << session->Marks().isLoading() << " | " << field->text().toStdString();
  EXPECT_FALSE(session->Marks().cuevane()->GetCollection(dead).has_value());
  const auto collection = session->Marks().cuevane()->GetCollection(moved);
  ASSERT_TRUE(collection.has_value());
  // The served clip is 20 s long and the file states 20.0 for the dead link, so the lengths agree
  // and the mark is kept.
  ASSERT_EQ(collection->GetMarks().size(), 1u) << "a link of the same length keeps the marks";
  EXPECT_FLOAT_EQ(collection->GetMarks()[0]->Value(), 4);
  // The new link takes the place of the dead one; a count of 2 would mean that it was added beside
  // it.
  EXPECT_EQ(session->Videos().playlist.size(), 1u);
  EXPECT_TRUE(Window().isWindowModified()) << "the new link is a change to save";
}

TEST_F(KeepingWork, GivingUpOnADeadStoredLinkAsksWhetherToGoOn) {
  ClipServer server(first);
  const std::string dead = ClipServer::DeadUrl().toStdString();
  OpenInBrowser(LinkPresentation(dead));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ModalMessage().find("does not have a valid link") != std::string::npos; },
                              deadlineMs))
      << ModalMessage();
  ClickModal("modalCancel");
  auto* giveUp = Window().findChild<QPushButton*>(QStringLiteral("cancelLinkCheckButton"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return giveUp->isVisible(); }, deadlineMs)) << "the user can give up on the link";
  const std::string asked = "A valid URL must be selected to load this file. To stop loading this file, press Cancel.";

  QTest::mouseClick(giveUp, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ModalMessage() == asked; }, deadlineMs)) << ModalMessage();
  // OK goes back to waiting for a link, so the field and the give-up button must both show again
  // and the presentation still counts as loading.
  ClickModal("modalYes");
  auto* field = Window().findChild<QLineEdit*>(QStringLiteral("linkField"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return field->isVisible() && giveUp->isVisible(); }, deadlineMs));
  EXPECT_TRUE(session->Marks().isLoading()) << "OK waits for a link again";

  // Escape must lead to the same question as the button, which also shows that the question can be
  // put a second time.
  QTest::keyClick(&Window(), Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ModalMessage() == asked; }, deadlineMs)) << "Escape gives up too";
  ClickModal("modalNo");
  // Cancel starts a new presentation, which rebuilds the scene.
  ASSERT_TRUE(QTest::qWaitFor([&] { return session->Marks().cuevane() && !session->Marks().isLoading(); }, deadlineMs));
  EXPECT_FALSE(session->Marks().cuevane()->GetCollection(dead).has_value()) << "Cancel stops loading the file";
  // The flag is static and so outlives the presentation and the session; left set, it would affect
  // the next link that is added.
  EXPECT_FALSE(URLPlaylistEntryHandler::isReplacingURL);
  EXPECT_FALSE(giveUp->isVisible());
}

TEST_F(KeepingWork, QuittingWithUnsavedMarksAsksAndAClosedSavePanelQuitsNothing) {
  Drop({first});
  ASSERT_TRUE(QTest::qWaitFor([&] { return session->Videos().VideoReady(); }, deadlineMs));
  MakeJump(1, 2);
  Press(QKeySequence::Quit);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ModalMessage().find("not saved") != std::string::npos; }, deadlineMs));
  // The presentation has no file yet, so answering Yes opens the browser to ask for a name.
  ClickModal("modalYes");
  ASSERT_TRUE(Browser().Showing());
  QTest::keyClick(&Window(), Qt::Key_Escape);
  EXPECT_FALSE(Browser().Showing());
  // Past the two seconds of scene time a save waits before it quits.
  const float closedAt = session->Scene().GetTime().FrameTime();
  // Half a second beyond the two: had the closed panel been taken for a finished save, the window
  // would have gone by now. Scene time is used because a slow machine's clock could run ahead of
  // it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return session->Scene().GetTime().FrameTime() >= closedAt + 2.5F; }, deadlineMs));
  EXPECT_TRUE(Window().isVisible()) << "the work would be lost";
  EXPECT_TRUE(session->Marks().Unsaved);
  // The work is still unsaved, so its autosave must stay until the user decides.
  EXPECT_TRUE(std::filesystem::exists(scratch.Path() / "data" / "temp.cvn"));

  Press(QKeySequence::Quit);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ModalMessage().find("not saved") != std::string::npos; }, deadlineMs));
  // No gives the marks up: the window closes, and the autosave goes with them, so the next start
  // has nothing to offer.
  ClickModal("modalNo");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Window().isVisible(); }, deadlineMs));
  EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "data" / "temp.cvn"));
}

// A logout or shutdown ends the app with a signal: nobody is there to answer a question.
TEST_F(KeepingWork, ATerminateSignalQuitsWithoutAskingAndTheNextStartOffersTheWorkBack) {
  Drop({first});
  ASSERT_TRUE(QTest::qWaitFor([&] { return session->Videos().VideoReady(); }, deadlineMs));
  MakeJump(1, 2);
  const std::filesystem::path autosave = scratch.Path() / "data" / "temp.cvn";
  // Only the quit itself can write it again.
  ASSERT_TRUE(std::filesystem::remove(autosave));
  // Without a handler the default action would end the test process itself. raise() returns 0 once
  // the signal is delivered; the window then closes from the event loop, hence the wait.
  ASSERT_EQ(std::raise(SIGTERM), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Window().isVisible(); }, deadlineMs));
  EXPECT_EQ(ModalMessage(), "") << "no question";
  ASSERT_TRUE(std::filesystem::exists(autosave));
  // The autosave was removed just before the signal, so the jump found here was written on the way
  // out.
  EXPECT_EQ(Read(autosave)->GetMarks(first.string()).size(), 1u);
  // Destroyed first on purpose: assigning the new session directly would build it while the old
  // one was still alive on the same data folder.
  session.reset();

  // The same data folder is what links this start to the last one; the autosave is looked for
  // there.
  session = std::make_unique<EditorSession>(EditorSession::Options{.stage = EditorSession::StageKind::OpenGl,
                                                                   .players = {.audio = false},
                                                                   .persistentDataFolder = scratch.Path() / "data"});
  session->Window().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
  ASSERT_TRUE(session->Marks().AutosaveLeftOver());
  // The offer has to be asked for, since the test builds the session itself; the line above
  // confirms that there is something to offer.
  session->OfferAutosaveRestore();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ModalMessage().find("Restore the marks") != std::string::npos; },
                              deadlineMs));
  ClickModal("modalYes");
  ASSERT_TRUE(QTest::qWaitFor([&] { return Screen(0).FilePath() == first.string(); }, deadlineMs));
  EXPECT_EQ(session->Marks().cuevane()->GetMarks(first.string()).size(), 1u);
  // Restored work is not in a file of the user's own yet, so it must still count as unsaved.
  EXPECT_TRUE(session->Marks().Unsaved);
}

}  // namespace
}  // namespace marvisto
