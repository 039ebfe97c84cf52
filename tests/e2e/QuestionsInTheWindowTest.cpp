/*
 * These tests drive the editor window with simulated keys and mouse clicks while a message, a
 * question, a mark dialogue or the set-up wizard is open. A test first gets a clip on screen, then
 * raises the question, then tries input behind it or answers it. The outcome is read from session
 * state such as the player position, mark count, playlist count and the modal view. Reactions that
 * take frames are polled with WaitFor, while checks that nothing happened let some frames pass
 * first. A modal answer has to close one panel before the next keys count as the window's own.
 */
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "EditorWindowRig.h"
#include "app/AddVideoPanel.h"
#include "app/EditorWindow.h"
#include "app/MarkPanel.h"
#include "app/ModalPanelView.h"
#include "app/SetUpWizardPanel.h"
#include "app/TransportPanel.h"
#include "marks/CuevaneController.h"
#include "model/Cuevane.h"
#include "playback/PlaylistItemView.h"
#include "playback/VideoInfoButton.h"
#include "playback/VideoInfoButtonController.h"
#include "playback/VideoPanelController.h"
#include "playback/URLPlaylistEntryHandler.h"
#include "playback/VideoPanelHandler.h"
#include "screens/SetUpWizardHandler.h"
#include "services/ModalPanel.h"
#include "support/ClipServer.h"
#include "support/LoopbackWebService.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

// Questions as a user meets them in the real window: what they hold, and what stays free beside them.
class QuestionsInTheWindow : public testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so the bodies may use rig without testing
    // it for null.
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs the test command's X display";
    rig = std::make_unique<EditorWindowRig>();
  }

  EditorSession& Session() const { return *rig->session; }
  // The event is sent to the window itself and not to whichever child has the focus. A test that
  // means a particular button or field sends the key to that widget instead.
  void Key(Qt::Key key) const { QTest::keyClick(&Session().Window(), key); }
  // Reads the first screen's player, so a clip has to be shown there before the number means
  // something.
  double FirstScreenMs() const { return Session().Videos().videoPanels[0].videoPanelHandler->GetCurrentTimeMs(); }
  bool Playing() const { return Session().Transport().PlayPauseToggle()->isChecked(); }
  // Adds up the marks of each video's collection, so the count does not depend on which video a
  // mark belongs to.
  std::size_t MarkCount() const {
    std::size_t count = 0;
    for (const MarkCollection& collection : Session().Marks().cuevane()->markCollections) {
      count += collection.GetMarks().size();
    }
    return count;
  }
  // A jump from 2 s to 5 s, made with the keys and the mark buttons.
  void AddJumpMark() {
    // A press steps one second: two presses put the start at 2 s and three more put the end at 5 s
    // before Return confirms.
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    QTest::mouseClick(Session().GetMarkPanel().JumpButton(), Qt::LeftButton);
    for (int step = 0; step < 3; ++step) Key(Qt::Key_Right);
    Key(Qt::Key_Return);
    // The wait is for exactly one mark in the whole document, so the helper has to be called while
    // there are no marks yet.
    ASSERT_TRUE(rig->WaitFor([&] { return MarkCount() == 1; }));
  }

  // The set-up asked for two screens side by side, at the first screen's question.
  bool StartSideBySideSetUp(const std::function<void(int)>& answer) {
    // The answer callback takes a button number counted from 1 and presses it. It is called only
    // once the wizard is visible. A false result lets the caller stop with its own ASSERT, which a
    // fatal check in here could not do for it.
    Session().StartSetUp();
    if (!rig->WaitFor([&] { return Session().WizardPanel().isVisible(); })) return false;
    answer(2);
    answer(1);
    return true;
  }

  std::unique_ptr<EditorWindowRig> rig;
  // The clips are requested when the fixture is constructed, which comes before SetUp. Their
  // lengths differ, 10 s and 12 s, so that they are two distinct videos.
  std::string clip = TestMedia::Video({.seconds = 10, .audio = false}).string();
  std::string other = TestMedia::Video({.seconds = 12, .audio = false}).string();
};

TEST_F(QuestionsInTheWindow, AnErrorHoldsTheWindowUntilItIsAnswered) {
  rig->AddAndWaitShown(clip);
  Key(Qt::Key_Right);
  // The jump's start is taken at the current position, and no step follows before Return, so start
  // and end coincide and the confirmation is refused.
  QTest::mouseClick(Session().GetMarkPanel().JumpButton(), Qt::LeftButton);
  // Confirmed where it started: the end must differ.
  Key(Qt::Key_Return);
  ASSERT_TRUE(rig->WaitFor([&] { return rig->MessageOnTop(); }));
  // Read after the message is up, and compared for exact equality later. That works because a
  // paused player reports the same time until something seeks it.
  const double shownAt = FirstScreenMs();
  // The next lines try each way past the message in turn: a seek key, the play key, the play
  // button, another mark button and the seek bar.
  Key(Qt::Key_Right);
  Key(Qt::Key_Space);
  QTest::mouseClick(Session().Transport().PlayPauseToggle(), Qt::LeftButton);
  QTest::mouseClick(Session().GetMarkPanel().LoopButton(), Qt::LeftButton);
  QSlider& seekBar = *Session().Transport().SeekSlider();
  // Nine tenths along the bar of a 10 s clip is about 9 s, far from the 1 s on show, so a click
  // that got through would be plain to see.
  QTest::mouseClick(&seekBar, Qt::LeftButton, {}, QPoint(seekBar.width() * 9 / 10, seekBar.height() / 2));
  // There is no event to wait for when nothing should happen, so a few frames give a late seek or
  // play the time to show itself.
  ASSERT_TRUE(rig->PassFrames(6));
  EXPECT_EQ(FirstScreenMs(), shownAt) << "neither keys nor clicks seek behind the message";
  EXPECT_FALSE(Playing());
  // The refused confirmation leaves the jump still being made, so the state has to be Jump here
  // and not empty.
  EXPECT_EQ(Session().Marks().UserAddMarkState(), AddMarkState::Jump) << "no loop was started behind it";
  Key(Qt::Key_Escape);
  EXPECT_TRUE(rig->MessageOnTop()) << "a message with only OK stays until it is answered";
  Key(Qt::Key_Return);
  EXPECT_FALSE(Session().ModalView().isVisible());
  Key(Qt::Key_Right);
  // A step is 1000 ms. Half of it is enough to prove the seek and leaves room for where the player
  // lands.
  EXPECT_TRUE(rig->WaitFor([&] { return FirstScreenMs() > shownAt + 500; })) << "the keys are the window's again";
}

TEST_F(QuestionsInTheWindow, NothingIsRemovedOrAddedBehindAQuestion) {
  rig->AddAndWaitShown(other);
  rig->AddAndWaitShown(clip);
  AddJumpMark();
  // The 12 s clip was added first, so it is entry 0 and the 10 s clip is entry 1. Entry 1 is the
  // one asked about.
  const std::vector<VideoInfoButton*> entries = Session().PlaylistEntries().Entries();
  ASSERT_EQ(entries.size(), 2U);
  QTest::mouseClick(entries[1]->View().removeButton, Qt::LeftButton);
  ASSERT_TRUE(rig->WaitFor([&] { return rig->MessageOnTop(); }));
  ASSERT_TRUE(rig->Message().startsWith(QStringLiteral("Remove '")));
  // The whole text is kept, since a second question taking the first one's place would also begin
  // with "Remove '".
  const QString question = rig->Message();
  // Holding is what separates a question from a notice, which is shown in the same view but leaves
  // the window free.
  ASSERT_TRUE(Session().ModalView().Holds());

  QTest::mouseClick(entries[0]->View().removeButton, Qt::LeftButton);
  QLineEdit* path = Session().AddVideo().PathField();
  QTest::mouseClick(path, Qt::LeftButton);
  QTest::keyClicks(path, QString::fromStdString(clip));
  QTest::mouseClick(Session().AddVideo().ApplyButton(), Qt::LeftButton);
  ASSERT_TRUE(rig->PassFrames(6));
  // The question on show is not part of this count, so zero means that neither the other remove
  // button nor the add bar queued one.
  EXPECT_EQ(ModalPanel::Instance()->PendingCount(), 0U) << "no second question waits behind the first";
  EXPECT_TRUE(path->text().isEmpty()) << "the add bar takes no typing";
  EXPECT_EQ(Session().Videos().PlaylistCount(), 2);
  EXPECT_EQ(rig->Message(), question);

  // The keys are the panel's: Space plays nothing, Tab and Space answer on the panel itself, "Keep".
  Key(Qt::Key_Space);
  EXPECT_FALSE(Playing());
  EXPECT_TRUE(Session().ModalView().isVisible());
  // Space sent to the window answered nothing. Tab has to bring the focus to a button first, and
  // it reaches Yes before No.
  Key(Qt::Key_Tab);
  EXPECT_TRUE(Session().ModalView().YesButton()->hasFocus());
  Key(Qt::Key_Tab);
  EXPECT_TRUE(Session().ModalView().NoButton()->hasFocus());
  // Sent to the button directly, because Key would hand it to the window.
  QTest::keyClick(Session().ModalView().NoButton(), Qt::Key_Space);
  EXPECT_FALSE(Session().ModalView().isVisible());
  // A queued question could come up only once this one has closed, so visibility is checked again
  // some frames later.
  ASSERT_TRUE(rig->PassFrames(6));
  EXPECT_FALSE(Session().ModalView().isVisible()) << "nothing asked behind it comes up afterwards";
  EXPECT_EQ(Session().Videos().PlaylistCount(), 2);
  EXPECT_EQ(MarkCount(), 1U);
}

// One form of question and what Escape should make of it. The ask function puts the question with
// callbacks that write their name into the string. An empty expected answer means that no callback
// runs and the panel stays open. The name becomes part of the test's name, so it is limited to
// letters and digits.
struct EscapeCase {
  const char* name;
  std::function<void(ModalPanel&, std::string&)> ask;
  const char* answered;
};

class EscapeInTheWindow : public QuestionsInTheWindow, public testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeInTheWindow, PressesCancelOrNoAndNothingElse) {
  std::string answer;
  GetParam().ask(*ModalPanel::Instance(), answer);
  ASSERT_TRUE(rig->WaitFor([&] { return rig->MessageOnTop(); }));
  Key(Qt::Key_Escape);
  EXPECT_EQ(answer, GetParam().answered);
  // Covers both outcomes: a callback has run and the panel is gone, or the answer is still empty
  // and the panel is still there.
  EXPECT_EQ(Session().ModalView().isVisible(), answer.empty());
}

// Escape takes the cancel callback where there is one and the no callback otherwise. For YesNo it
// runs the second callback, giving "no"; for YesNoCancel it skips the second and runs the third,
// giving "cancel". OnlyOk offers neither, so the string stays empty.
INSTANTIATE_TEST_SUITE_P(
    Forms, EscapeInTheWindow,
    testing::Values(
        EscapeCase{"YesNo", [](ModalPanel& p, std::string& a) { p.Choice("q", [&a] { a = "yes"; }, [&a] { a = "no"; }); },
                   "no"},
        EscapeCase{"OkCancel",
                   [](ModalPanel& p, std::string& a) {
                     p.Choice("q", [&a] { a = "ok"; }, [&a] { a = "cancel"; }, "OK", "Cancel");
                   },
                   "cancel"},
        EscapeCase{"YesNoCancel",
                   [](ModalPanel& p, std::string& a) {
                     p.Choice("q", [&a] { a = "yes"; }, [&a] { a = "no"; }, [&a] { a = "cancel"; });
                   },
                   "cancel"},
        EscapeCase{"OnlyOk", [](ModalPanel& p, std::string& a) { p.Choice("q", [&a] { a = "ok"; }, "OK"); }, ""}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

TEST_F(QuestionsInTheWindow, ANoticeLeavesPlayAndTheSeekBarFree) {
  rig->AddAndWaitShown(clip);
  // With a message alone, and neither callback nor button text, the panel shows a notice that does
  // not hold the window.
  ModalPanel::Instance()->Choice("Saved.");
  ASSERT_TRUE(rig->WaitFor([&] { return Session().ModalView().isVisible(); }));
  const double before = FirstScreenMs();
  Key(Qt::Key_Right);
  EXPECT_TRUE(rig->WaitFor([&] { return FirstScreenMs() > before + 500; }));
  QTest::mouseClick(Session().Transport().PlayPauseToggle(), Qt::LeftButton);
  EXPECT_TRUE(Playing());
}

TEST_F(QuestionsInTheWindow, TheLoopDialogueSaysItsEndIsPickedFirstAndLeavesTheSeekBarFree) {
  rig->AddAndWaitShown(clip);
  Key(Qt::Key_Right);
  QTest::mouseClick(Session().GetMarkPanel().LoopButton(), Qt::LeftButton);
  QWidget* dialogue = Session().GetMarkPanel().Dialogue();
  ASSERT_TRUE(dialogue->isVisible());
  EXPECT_EQ(Session().GetMarkPanel().DialogueMessage()->text(), QStringLiteral("How many times?"));
  const auto* hint = dialogue->findChild<QLabel*>(QStringLiteral("loopEndHint"));
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->isVisible());
  EXPECT_TRUE(hint->text().contains(QStringLiteral("play or scrub"), Qt::CaseInsensitive)) << hint->text().toStdString();
  EXPECT_TRUE(hint->text().contains(QStringLiteral("end"))) << hint->text().toStdString();

  const double start = FirstScreenMs();
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  // Both steps are needed. With the start at 1000 ms, one step gives 2000, which is not above
  // 2000, and the second gives 3000.
  ASSERT_TRUE(rig->WaitFor([&] { return FirstScreenMs() > start + 1000; })) << "the end is scrubbed to";
  Key(Qt::Key_Return);
  EXPECT_TRUE(rig->WaitFor([&] { return MarkCount() == 1; }));
  EXPECT_FALSE(hint->isVisible());
  // An end equal to the start would have raised the error message, so its absence shows that the
  // scrubbed position was taken.
  EXPECT_FALSE(Session().ModalView().isVisible());
}

TEST_F(QuestionsInTheWindow, TheSetUpCanBeLeftAtAnyStepAndLeavesTheEditorAsItWas) {
  rig->AddAndWaitShown(clip);
  SetUpWizardPanel& wizard = Session().WizardPanel();
  // Buttons are numbered from 1 as a user would count them, while the list starts at 0.
  const auto answer = [&](int button) { QTest::mouseClick(wizard.Buttons()[button - 1], Qt::LeftButton); };
  ASSERT_TRUE(StartSideBySideSetUp(answer));
  // The new layout is already in place before a source is chosen, so leaving the wizard has
  // something to undo.
  ASSERT_EQ(Session().Videos().ScreenCount(), 2);

  // A chooser closed without a file leaves the same screen's question.
  answer(1);
  QFileDialog* chooser = nullptr;
  // The predicate also stores the chooser it finds, so the pointer is set once the wait succeeds.
  ASSERT_TRUE(rig->WaitFor([&] { return (chooser = Session().Window().findChild<QFileDialog*>()) != nullptr; }));
  chooser->reject();
  ASSERT_TRUE(rig->PassFrames(12));
  EXPECT_TRUE(wizard.isVisible());
  EXPECT_EQ(wizard.Header()->text(), QStringLiteral("Select What to Display on Screen 1"));

  // A link that does not play is refused as the add bar refuses it, and the question stays.
  answer(3);
  QTest::keyClicks(wizard.LinkField(), ClipServer::DeadUrl());
  QTest::mouseClick(wizard.LinkButton(), Qt::LeftButton);
  ASSERT_TRUE(rig->WaitFor([&] { return rig->MessageOnTop(); }));
  EXPECT_EQ(rig->Message(), QString::fromLatin1(URLPlaylistEntryHandler::notValidMessage));
  // Return answers the error message and leaves the wizard open. The Escape further down reaches
  // the wizard only because this message has gone.
  Key(Qt::Key_Return);
  EXPECT_EQ(Session().Videos().PlaylistCount(), 1);
  EXPECT_EQ(wizard.Header()->text(), QStringLiteral("Select What to Display on Screen 1"));

  Key(Qt::Key_Escape);
  EXPECT_FALSE(wizard.isVisible());
  EXPECT_TRUE(rig->WaitFor([&] { return Session().Videos().ScreenCount() == 1; })) << "the layout it had before";
  EXPECT_EQ(Session().Videos().PlaylistCount(), 1);
  // The screen count alone would not show whether the first screen kept its video, so its file is
  // compared too.
  EXPECT_EQ(Session().Videos().videoPanels[0].videoPanelHandler->FilePath(), clip);
}

TEST_F(QuestionsInTheWindow, TheSetUpPutsEachSourceOnItsScreenAndAsksNoMoreThanTheCount) {
  rig->AddAndWaitShown(clip);
  SetUpWizardPanel& wizard = Session().WizardPanel();
  const auto answer = [&](int button) { QTest::mouseClick(wizard.Buttons()[button - 1], Qt::LeftButton); };
  ASSERT_TRUE(StartSideBySideSetUp(answer));
  // Lives to the end of the test, since the players fetch the clips from it through the links.
  const LoopbackWebService service;
  const std::string otherLink = service.FileLink(other);
  const std::string clipLink = service.FileLink(clip);
  // The other clip's link goes first and so belongs to screen 1, where the local clip is showing.
  // Its arrival there proves a replacement.
  for (const std::string& link : {otherLink, clipLink}) {
    answer(3);
    QTest::keyClicks(wizard.LinkField(), QString::fromStdString(link));
    QTest::mouseClick(wizard.LinkButton(), Qt::LeftButton);
    // The playlist starts with one entry, so the first link makes it 2 and the second makes it 3.
    // Waiting here keeps the next link from being typed too early.
    ASSERT_TRUE(rig->WaitFor([&] { return Session().Videos().PlaylistCount() == (link == clipLink ? 3 : 2); }));
    EXPECT_FALSE(wizard.Header()->text().contains(QStringLiteral("Screen 3")));
  }
  EXPECT_TRUE(wizard.Buttons()[3]->isHidden());
  EXPECT_TRUE(rig->WaitFor([&] { return wizard.isHidden(); }));
  EXPECT_TRUE(rig->WaitFor([&] {
    return Session().Videos().videoPanels[0].videoPanelHandler->FilePath() == otherLink &&
           Session().Videos().videoPanels[1].videoPanelHandler->FilePath() == clipLink;
  })) << "screen 1's video is replaced by the one chosen for it";
}

}  // namespace
}  // namespace marvisto
