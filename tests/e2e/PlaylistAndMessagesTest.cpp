/*
 * Works the playlist and the message box of an editor window by mouse and keyboard: videos are
 * added by typed path, file dialog and link, shown again from the playlist, or refused with a
 * message. A fixture builds a new rig for each test and offers short helpers for clips, keys and
 * the first screen's path. Opening media and checking links take time, so the tests wait for the
 * path, the ready state or the message before they judge. Refusals are also checked for what must
 * not change: the entries, the playlist count and the video on screen.
 */
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <fstream>

#include "EditorWindowRig.h"
#include "app/AddVideoPanel.h"
#include "app/EditorWindow.h"
#include "app/MarkPanel.h"
#include "app/ModalPanelView.h"
#include "app/TransportPanel.h"
#include "marks/CuevaneConfirmDialogue.h"
#include "playback/PlaylistItemView.h"
#include "playback/VideoInfoButton.h"
#include "playback/VideoInfoButtonController.h"
#include "playback/VideoPanelController.h"
#include "playback/VideoPanelHandler.h"
#include "screens/ScreenLayout.h"
#include "playback/URLPlaylistEntryHandler.h"
#include "support/ClipServer.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

class PlaylistAndMessages : public testing::Test {
 protected:
  void SetUp() override {
    // Skipping leaves the rig null, which is harmless because the test body is then not run.
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs the test command's X display";
    rig = std::make_unique<EditorWindowRig>();
  }

  std::string Clip(double seconds) const { return TestMedia::Video({.seconds = seconds, .audio = false}).string(); }
  EditorSession& Session() const { return *rig->session; }
  // Read anew on each call, so a wait can poll it until the screen has changed over.
  std::string FirstScreenPath() const { return Session().Videos().videoPanels[0].videoPanelHandler->FilePath(); }
  void Key(Qt::Key key) const { QTest::keyClick(&Session().Window(), key); }

  std::unique_ptr<EditorWindowRig> rig;
};

TEST_F(PlaylistAndMessages, AMessageIsShownOnTopAndOneKeyClosesIt) {
  rig->AddAndWaitShown(Clip(10));
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  QTest::mouseClick(Session().GetMarkPanel().JumpButton(), Qt::LeftButton);
  ASSERT_TRUE(Session().GetMarkPanel().Dialogue()->isVisible());
  // Confirmed where it started: the end must differ.
  Key(Qt::Key_Return);
  ASSERT_TRUE(rig->WaitFor([&] { return rig->MessageOnTop(); }));
  EXPECT_TRUE(rig->Message().contains(QStringLiteral("not the same as the start point")));
  // The same key confirms a mark and closes a message. That the dialogue stays open shows the
  // message alone took this press.
  Key(Qt::Key_Return);
  EXPECT_FALSE(Session().ModalView().isVisible());
  EXPECT_TRUE(Session().GetMarkPanel().Dialogue()->isVisible()) << "the jump waits for its end";
}

TEST_F(PlaylistAndMessages, AddingAnotherVideoDuringASpeedMarkSaysWhyTheMarkWentAway) {
  rig->AddAndWaitShown(Clip(10));
  // The mark is left unfinished on purpose, so that the second video arrives while it is still
  // pending.
  QTest::mouseClick(Session().GetMarkPanel().SpeedButton(), Qt::LeftButton);
  rig->AddAndWaitShown(Clip(12));
  ASSERT_TRUE(rig->WaitFor([&] { return rig->MessageOnTop(); }));
  EXPECT_EQ(rig->Message(), QStringLiteral("Speed marks cannot span multiple videos."));
}

TEST_F(PlaylistAndMessages, WhatIsNotThereOrIsNoMediaIsRefusedAndTheScreenKeepsItsVideo) {
  const std::string shown = Clip(10);
  rig->AddAndWaitShown(shown);
  const std::filesystem::path corrupt = rig->scratch.File("corrupt.mp4");
  std::ofstream(corrupt) << "this is no video at all, only some words in a file";
  const std::filesystem::path log = rig->scratch.File("player.log");
  std::ofstream(log) << "[info] opened\n[error] something went wrong\n";
  const std::string missing = rig->scratch.File("missing.mp4").string();
  // Four ways to be refused: a path that is missing, a text file, text under a video's extension,
  // and a folder. The folder exists, so it must get the second message and not the first. Each %1
  // is filled with the typed path.
  const struct {
    std::string path;
    QString message;
  } cases[] = {
      {missing, QStringLiteral("'%1' does not exist.")},
      {log.string(), QStringLiteral("'%1' is not a video or audio file that can be played.")},
      {corrupt.string(), QStringLiteral("'%1' is not a video or audio file that can be played.")},
      {rig->scratch.Path().string(), QStringLiteral("'%1' is not a video or audio file that can be played.")},
  };
  for (const auto& [path, message] : cases) {
    rig->TypePathAndEnter(path);
    ASSERT_TRUE(rig->WaitFor([&] { return rig->MessageOnTop(); })) << path;
    EXPECT_EQ(rig->Message(), message.arg(QString::fromStdString(path)));
    EXPECT_EQ(Session().AddVideo().PathField()->text().toStdString(), path) << "left to be mended";
    Key(Qt::Key_Return);
    EXPECT_FALSE(Session().ModalView().isVisible());
    // The entries shown and the controller's count are both checked, since a refused path could
    // linger in one of them. The 1 is the clip added at the start.
    EXPECT_EQ(Session().PlaylistEntries().Entries().size(), 1u) << path;
    EXPECT_EQ(Session().Videos().PlaylistCount(), 1) << path;
    EXPECT_EQ(FirstScreenPath(), shown) << path;
    // A refused path stays in the field, so it is emptied before the next case types its own.
    Session().AddVideo().PathField()->clear();
  }
}

TEST_F(PlaylistAndMessages, NoMarkCanBeStartedBeforeAVideoIsOpen) {
  for (QWidget* button : Session().GetMarkPanel().MarkButtons()) EXPECT_FALSE(button->isEnabled());
  // The enabled state is one half of the rule; a click on the disabled button must also leave the
  // dialogue closed.
  QTest::mouseClick(Session().GetMarkPanel().JumpButton(), Qt::LeftButton);
  EXPECT_FALSE(Session().GetMarkPanel().Dialogue()->isVisible());
  rig->TypePathAndEnter(Clip(10));
  ASSERT_TRUE(rig->WaitFor([&] { return Session().Videos().VideoReady(); }));
  for (QWidget* button : Session().GetMarkPanel().MarkButtons()) EXPECT_TRUE(button->isEnabled());
}

TEST_F(PlaylistAndMessages, EveryAddedSourceCanBeReachedAgain) {
  const std::string first = Clip(10);
  const std::string second = Clip(12);
  EXPECT_FALSE(Session().Transport().PreviousButton()->isEnabled());
  QTest::keyClick(&Session().Window(), Qt::Key_2, Qt::ControlModifier);
  rig->AddAndWaitShown(first);
  rig->AddAndWaitShown(second);
  // These pointers are used until the end of the test, which relies on the entries staying alive
  // while the shown video changes.
  const std::vector<VideoInfoButton*> entries = Session().PlaylistEntries().Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(entries[1]->Selected()) << "the second is on the left screen";
  EXPECT_TRUE(entries[0]->View().isVisible());
  for (const VideoInfoButton* entry : entries) {
    // Thumbnails arrive some time after their entries, so each is waited for.
    EXPECT_TRUE(rig->WaitFor([&] { return !entry->View().thumbnail->pixmap().isNull(); })) << entry->LabelText();
  }

  ASSERT_TRUE(Session().Transport().PreviousButton()->isEnabled());
  ASSERT_TRUE(Session().Transport().NextButton()->isEnabled());
  QTest::mouseClick(Session().Transport().PreviousButton(), Qt::LeftButton);
  // The second clip was showing, so one step back has to bring the first.
  ASSERT_TRUE(rig->WaitFor([&] { return FirstScreenPath() == first; }));

  // With one screen a click on an entry shows it.
  QTest::keyClick(&Session().Window(), Qt::Key_1, Qt::ControlModifier);
  ASSERT_EQ(Session().Videos().ScreenCount(), 1);
  QTest::mouseClick(entries[1]->Button(), Qt::LeftButton);
  ASSERT_TRUE(rig->WaitFor([&] { return FirstScreenPath() == second; }));
  EXPECT_EQ(Session().PlaylistEntries().Entries().size(), 2u);
  EXPECT_TRUE(entries[1]->Selected());
}

TEST_F(PlaylistAndMessages, EnterInThePathFieldAddsTheVideo) {
  const std::string clip = Clip(10);
  rig->TypePathAndEnter(clip);
  // Both conditions are needed: the path names the right clip, and the ready state says that it
  // has opened.
  ASSERT_TRUE(rig->WaitFor([&] { return FirstScreenPath() == clip && Session().Videos().VideoReady(); }));
  EXPECT_TRUE(Session().AddVideo().PathField()->text().isEmpty());
}

TEST_F(PlaylistAndMessages, AFileChosenInBrowseIsAddedAtOnce) {
  const std::string clip = Clip(10);
  // Queued before the click because a dialog with an event loop of its own would hold the click
  // until it closes. The timer fires inside that loop and answers the dialog from there.
  QTimer::singleShot(0, [&] {
    // The timer may fire before the dialog exists, so its appearance is awaited and the lookup
    // then repeated.
    auto* dialog = rig->WaitFor([&] { return Session().AddVideo().findChild<QFileDialog*>() != nullptr; })
                       ? Session().AddVideo().findChild<QFileDialog*>()
                       : nullptr;
    // A fatal assertion inside a lambda leaves just the lambda; the wait at the end of the test is
    // what reports a clip that was not added.
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(QString::fromStdString(clip));
    // QFileDialog keeps accept protected, so it is called by name through the meta-object.
    QMetaObject::invokeMethod(dialog, "accept");
  });
  QTest::mouseClick(Session().AddVideo().BrowseButton(), Qt::LeftButton);
  ASSERT_TRUE(rig->WaitFor([&] { return FirstScreenPath() == clip && Session().Videos().VideoReady(); }));
}

TEST_F(PlaylistAndMessages, ALinkIsAddedOnceItPlaysAndADeadOneIsRefused) {
  ClipServer server(TestMedia::Video({.seconds = 6, .audio = false}));
  const QString link = server.Url(QStringLiteral("talk.mp4"));
  Session().AddVideo().ShowLinkEntry();
  QTest::keyClicks(Session().AddVideo().LinkField(), link);
  QTest::keyClick(Session().AddVideo().LinkField(), Qt::Key_Return);
  ASSERT_TRUE(rig->WaitFor([&] { return FirstScreenPath() == link.toStdString() && Session().Videos().VideoReady(); }));
  ASSERT_EQ(Session().PlaylistEntries().Entries().size(), 1u);
  // The entry's label is the link's last part without its extension: talk.mp4 becomes talk.
  EXPECT_EQ(Session().PlaylistEntries().Entries()[0]->LabelText(), "talk");
  const PlaylistItemView& view = Session().PlaylistEntries().Entries()[0]->View();
  EXPECT_TRUE(rig->WaitFor([&] { return !view.thumbnail->pixmap().isNull(); })) << "a still from the link";

  // A link that keeps the check waiting is given up with Escape.
  server.reply = ClipServer::Reply::Silence;
  Session().AddVideo().ShowLinkEntry();
  QTest::keyClicks(Session().AddVideo().LinkField(), server.Url(QStringLiteral("slow.mp4")));
  QTest::keyClick(Session().AddVideo().LinkField(), Qt::Key_Return);
  ASSERT_TRUE(rig->WaitFor([&] { return Session().AddVideo().LinkCheckIndicator()->isVisible(); }));
  EXPECT_TRUE(Session().AddVideo().CancelLinkCheckButton()->isVisible());
  Key(Qt::Key_Escape);
  // No wait here: Escape has to end the check and hide its indicator within the key press.
  EXPECT_FALSE(Session().AddVideo().LinkCheckIndicator()->isVisible());
  EXPECT_FALSE(Session().Links().Checking());

  Session().AddVideo().ShowLinkEntry();
  QTest::keyClicks(Session().AddVideo().LinkField(), ClipServer::DeadUrl());
  QTest::keyClick(Session().AddVideo().LinkField(), Qt::Key_Return);
  ASSERT_TRUE(rig->WaitFor([&] { return rig->MessageOnTop(); }));
  EXPECT_EQ(rig->Message(), QString::fromLatin1(URLPlaylistEntryHandler::notValidMessage));
  // Still the first link alone, so neither the abandoned check nor the dead link has left anything
  // in the playlist.
  EXPECT_EQ(Session().Videos().PlaylistCount(), 1);
  EXPECT_EQ(FirstScreenPath(), link.toStdString());
}

}  // namespace
}  // namespace marvisto
