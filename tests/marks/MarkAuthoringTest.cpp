/*
 * Drives the mark engine through an AuthoringRig by seeking, starting a kind of mark, seeking
 * again and confirming in the dialogue, then checks the stored marks, icons, info buttons, events
 * and messages. The order matters: the engine takes the start from the position at the Start call
 * and the end from the position at the confirm. Tests about removal begin with a document that
 * already holds marks. Each test builds its own rig, so nothing carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "AuthoringRig.h"
#include "support/ScratchFolder.h"

namespace marvisto {
namespace {

using test::AuthoringRig;
using Planned = AuthoringRig::Planned;

// Compared in full with the panel's text, so a change of wording in the engine has to be made here
// as well.
const std::string sameEndMessage =
    "The video slider must be used to select an end point that is not the same as the start point.";

// One case: the seconds sought before the jump is started and before it is confirmed, and whether
// a mark should result.
struct JumpEnd {
  float start;
  float end;
  bool accepted;
};

class JumpEndRounding : public testing::TestWithParam<JumpEnd> {};

// An end is refused when it rounds to the same whole second as the start, however far apart the
// two are. 10.6 and 11.4 both round to 11 and are refused, while 10.4 and 10.6 round to 10 and 11
// and pass, though only 0.2 s apart.
TEST_P(JumpEndRounding, RefusesAnEndInTheStartsWholeSecond) {
  const JumpEnd jump = GetParam();
  AuthoringRig rig;
  rig.SeekTo(jump.start);
  rig.Engine().StartJumpForward();
  rig.SeekTo(jump.end);
  rig.dialogue->ClickConfirm();
  // A refusal does not end the authoring: the state stays Jump and the dialogue goes on asking, so
  // another end can be picked.
  if (!jump.accepted) {
    EXPECT_TRUE(rig.Marks().empty());
    EXPECT_EQ(rig.PanelMessage(), sameEndMessage);
    EXPECT_EQ(rig.DialogueMessage(), "Select end of jump.");
    EXPECT_EQ(rig.Engine().UserAddMarkState(), AddMarkState::Jump);
    return;
  }
  ASSERT_EQ(rig.Marks().size(), 1U);
  // Rounding only decides whether the end is accepted; the mark keeps the exact times.
  EXPECT_FLOAT_EQ(rig.Marks()[0]->Time(), jump.start);
  EXPECT_FLOAT_EQ(rig.Marks()[0]->Value(), jump.end);
  EXPECT_EQ(rig.Engine().UserAddMarkState(), AddMarkState::None);
  EXPECT_EQ(rig.PanelMessage(), "");
}

// A half rounds to the even second, so 10.5 counts as 10 and 11.5 as 12. Rounding halves up would
// turn 10.5 into 11 and swap the results of the third and fourth cases.
INSTANTIATE_TEST_SUITE_P(HalvesGoToTheEvenSecond, JumpEndRounding,
                         testing::Values(JumpEnd{10.6F, 11.4F, false}, JumpEnd{10.4F, 10.6F, true},
                                         JumpEnd{10.5F, 10.4F, false}, JumpEnd{10.5F, 11.4F, true},
                                         JumpEnd{11.5F, 12.4F, false}));

TEST(MarkAuthoring, AJumpIsAddedWithItsIconsInfoButtonAndEventsInOrder) {
  AuthoringRig rig;
  rig.SeekTo(12);
  rig.Engine().StartJumpForward();
  EXPECT_FALSE(rig.Panels().IsPlaying());
  // The start icon is there before any mark is stored; confirming adds the second icon.
  ASSERT_EQ(rig.placer->MarkIcons().size(), 1U);
  EXPECT_EQ(rig.placer->MarkIcons()[0].position, MarkIconPosition::Start);
  rig.SeekTo(30);
  rig.dialogue->ClickConfirm();

  ASSERT_EQ(rig.Marks().size(), 1U);
  EXPECT_EQ(rig.Marks()[0]->Type(), MarkType::Jump);
  EXPECT_FLOAT_EQ(rig.Marks()[0]->Time(), 12);
  EXPECT_FLOAT_EQ(rig.Marks()[0]->Value(), 30);
  ASSERT_EQ(rig.placer->MarkIcons().size(), 2U);
  // A fraction is the time divided by the length of the video: 12 s of 100 s gives 0.12.
  EXPECT_DOUBLE_EQ(rig.placer->MarkIcons()[0].fraction, 0.12);
  EXPECT_NEAR(rig.placer->MarkIcons()[1].fraction, 0.30, 1e-6);
  EXPECT_EQ(rig.placer->MarkIcons()[1].toolTip, "Start: 00:12.00\nEnd: 00:30.00");
  ASSERT_EQ(rig.infoButtons->InfoButtons().size(), 1U);
  EXPECT_EQ(rig.infoButtons->InfoButtons()[0]->Information().toStdString(), "Start: 00:12.00\nEnd: 00:30.00");
  // The whole list is compared, so an extra, missing or reordered event fails. "added Jump" comes
  // after "end".
  EXPECT_EQ(rig.events, (std::vector<std::string>{"start", "first", "end", "added Jump"}));
  EXPECT_TRUE(rig.Engine().Unsaved);
  EXPECT_EQ(rig.Engine().MarkCount(), 1);
}

// A loop is stored the other way round from a jump: Time is the end, where playback turns back,
// and Value is the start it returns to.
TEST(MarkAuthoring, ALoopKeepsItsStartAsValueAndItsEndAsTime) {
  AuthoringRig rig;
  rig.SeekTo(20);
  rig.Engine().StartLoopMark();
  rig.SeekTo(30);
  // Entry 1 of the list gives a repeat count of 2, as checked below.
  rig.loops->setCurrentIndex(1);
  rig.dialogue->ClickConfirm();

  ASSERT_EQ(rig.Marks().size(), 1U);
  EXPECT_FLOAT_EQ(rig.Marks()[0]->Time(), 30);
  EXPECT_FLOAT_EQ(rig.Marks()[0]->Value(), 20);
  EXPECT_EQ(rig.Marks()[0]->RepeatCount(), 2);
  // The icons still run from start to end, 20 s and then 30 s, although the mark holds the end as
  // its Time.
  ASSERT_EQ(rig.placer->MarkIcons().size(), 2U);
  EXPECT_EQ(rig.placer->MarkIcons()[0].position, MarkIconPosition::Start);
  EXPECT_NEAR(rig.placer->MarkIcons()[0].fraction, 0.2, 1e-6);
  EXPECT_EQ(rig.placer->MarkIcons()[1].position, MarkIconPosition::End);
  EXPECT_NEAR(rig.placer->MarkIcons()[1].fraction, 0.3, 1e-6);
}

TEST(MarkAuthoring, TheNextVideoDuringAJumpEndsItThereAndStartsAnother) {
  AuthoringRig rig;
  rig.SeekTo(12);
  rig.Engine().StartJumpForward();
  rig.Panels().NextVideo();
  // Changing the video takes some frames, so wait for the new path and then let a few more pass
  // before checking.
  rig.rig.FrameUntil([&] { return rig.Panels().GetCurrentVideoPanelHandler()->FilePath() == "b.mp4"; });
  rig.rig.Frames(5);

  ASSERT_EQ(rig.Marks("a.mp4").size(), 1U);
  EXPECT_FLOAT_EQ(rig.Marks("a.mp4")[0]->Time(), 12);
  // The first jump is closed at the full length of the first video, and a second one starts at 0
  // in the next video.
  EXPECT_FLOAT_EQ(rig.Marks("a.mp4")[0]->Value(), AuthoringRig::firstSeconds);
  EXPECT_EQ(rig.Engine().UserAddMarkState(), AddMarkState::Jump);
  EXPECT_FLOAT_EQ(rig.Engine().CuevaneStartTime(), 0);
  // The second jump carries on the same authoring, so "start" is not raised again.
  EXPECT_EQ(rig.Count("start"), 1);
  EXPECT_EQ(rig.DialogueMessage(), "Select end of jump.");
  // The finished mark belongs to a.mp4; with b.mp4 current, only the icon of the pending start is
  // left.
  EXPECT_TRUE(rig.infoButtons->InfoButtons().empty());
  EXPECT_EQ(rig.placer->MarkIcons().size(), 1U);
}

// Unlike a jump, a speed mark is not carried into the next video: it is dropped from both, and the
// seek slider works again.
TEST(MarkAuthoring, AVideoChangeDuringASpeedMarkCancelsIt) {
  AuthoringRig rig;
  rig.SeekTo(5);
  rig.Engine().StartSpeedMark();
  rig.Panels().NextVideo();
  rig.rig.Frames(10);

  EXPECT_EQ(rig.Engine().UserAddMarkState(), AddMarkState::None);
  EXPECT_EQ(rig.PanelMessage(), "Speed marks cannot span multiple videos.");
  EXPECT_EQ(rig.Count("cancelled"), 1);
  EXPECT_TRUE(rig.Marks("a.mp4").empty());
  EXPECT_TRUE(rig.Marks("b.mp4").empty());
  EXPECT_FALSE(rig.dialogue->Shown());
  EXPECT_TRUE(rig.seekSlider->isEnabled());
}

TEST(MarkAuthoring, ANegativeStartIsRefused) {
  AuthoringRig rig;
  try {
    // AddMark has to throw before it stores anything, which the empty list at the end confirms.
    rig.Engine().AddMark(MarkType::Speed, -1, 2.0F);
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "cuevaneStartTime < 0");
  }
  EXPECT_TRUE(rig.Marks().empty());
}

TEST(MarkAuthoring, AnAnnotationsIconStandsFourSecondsAfterIt) {
  AuthoringRig rig(AuthoringRig::Document({{MarkType::Annotation, 30, 0, 0, std::nullopt, "hello"}}));
  ASSERT_EQ(rig.placer->MarkIcons().size(), 1U);
  // The icon stands at 30 + 4 = 34 s of 100 s, while the mark itself is at 30.
  EXPECT_NEAR(rig.placer->MarkIcons()[0].fraction, 0.34, 1e-6);
  EXPECT_EQ(rig.Engine().MarkCount(), 1);
}

TEST(MarkAuthoring, ACropZoomTakesTheFrameAndStepsPastItsMark) {
  AuthoringRig rig;
  rig.SeekTo(10);
  rig.Engine().StartZoom();
  EXPECT_TRUE(rig.cropFrame->isVisibleTo(&rig.window));
  rig.cropArea.SetOffsetMax({-200, -100});
  rig.cropArea.SetOffsetMin({200, 100});
  rig.zooms->setCurrentIndex(1);
  rig.dialogue->ClickConfirm();

  ASSERT_EQ(rig.Marks().size(), 1U);
  EXPECT_EQ(rig.Marks()[0]->Type(), MarkType::CropZoom);
  EXPECT_FLOAT_EQ(rig.Marks()[0]->Value(), -1);
  // The stored order is max y, max x, min y, min x, so the pairs (-200, -100) and (200, 100)
  // become -100, -200, 100, 200.
  EXPECT_EQ(rig.Marks()[0]->Offsets(), (std::vector<float>{-100, -200, 100, 200}));
  EXPECT_EQ(rig.cropArea.OffsetMax(), (Vector2{0, 0}));
  EXPECT_EQ(rig.cropArea.OffsetMin(), (Vector2{0, 0}));
  EXPECT_FALSE(rig.cropFrame->isVisibleTo(&rig.window));
  // Confirming leaves the video a quarter of a second after the mark at 10 s, and the zoom shows
  // within the next frames.
  EXPECT_NEAR(rig.rig.MediaSeconds(), 10.25, 1e-6);
  rig.rig.Frames(3);
  EXPECT_GT(rig.rig.ZoomArea().localScale.x, 1);
}

TEST(MarkAuthoring, CancelDropsTheStartAndItsCount) {
  AuthoringRig rig;
  rig.SeekTo(5);
  rig.Engine().StartSpeedMark();
  rig.Engine().Cancel();
  EXPECT_TRUE(rig.placer->MarkIcons().empty());
  EXPECT_EQ(rig.Engine().MarkCount(), 0);
  // A cancelled start raises "end" too, then "cleared" because no mark is left, and "cancelled"
  // last.
  EXPECT_EQ(rig.events, (std::vector<std::string>{"start", "first", "end", "cleared", "cancelled"}));
  EXPECT_FALSE(rig.dialogue->Shown());
  EXPECT_TRUE(rig.playPauseToggle->isEnabled());
  EXPECT_TRUE(rig.seekSlider->isEnabled());
}

TEST(MarkAuthoring, RemovingMarksSetsUnsavedEvenForTheLastOne) {
  AuthoringRig rig(AuthoringRig::Document({{MarkType::Speed, 2, 0.5F}, {MarkType::Jump, 10, 20}}));
  ASSERT_EQ(rig.infoButtons->InfoButtons().size(), 2U);
  // Reset before each removal, so that a true value afterwards can only come from that removal.
  rig.Engine().Unsaved = false;
  rig.infoButtons->InfoButtons()[1]->PressRemove();
  EXPECT_TRUE(rig.Engine().Unsaved);
  EXPECT_EQ(rig.Count("removed Jump"), 1);
  EXPECT_EQ(rig.Count("cleared"), 0);
  // A jump has two icons and a speed mark one, so removing the jump takes three icons down to one.
  EXPECT_EQ(rig.placer->MarkIcons().size(), 1U);

  rig.Engine().Unsaved = false;
  rig.infoButtons->InfoButtons()[0]->PressRemove();
  EXPECT_TRUE(rig.Engine().Unsaved);
  EXPECT_EQ(rig.Count("cleared"), 1);
  EXPECT_TRUE(rig.Marks().empty());
  EXPECT_TRUE(rig.placer->MarkIcons().empty());
  EXPECT_EQ(rig.Engine().MarkCount(), 0);
}

TEST(MarkAuthoring, RemovingASpeedMarkLeavesTheEarlierOnesRate) {
  AuthoringRig rig(AuthoringRig::Document({{MarkType::Speed, 2, 0.5F}, {MarkType::Speed, 5, 2}}));
  // Playing to 6 s passes both marks, so the later one sets the rate. Each removal below must
  // correct the rate by the next frame, without a seek: 2, then 0.5, then 1.
  rig.rig.PlayUntil(6);
  ASSERT_FLOAT_EQ(rig.rig.Player().PlaybackRate(), 2);
  rig.infoButtons->ListedButtons()[1]->PressRemove();
  rig.rig.Frame();
  EXPECT_FLOAT_EQ(rig.rig.Player().PlaybackRate(), 0.5F);
  rig.infoButtons->ListedButtons()[0]->PressRemove();
  rig.rig.Frame();
  EXPECT_FLOAT_EQ(rig.rig.Player().PlaybackRate(), 1);
}

TEST(MarkAuthoring, AddingAMarkAutosavesTheDocument) {
  ScratchFolder folder;
  AuthoringRig rig;
  // Set before the mark is added, since adding it is what writes the autosave.
  rig.Engine().persistentDataFolder = folder.Path();
  rig.SeekTo(5);
  rig.Engine().StartSpeedMark();
  rig.speeds->setCurrentIndex(1);
  rig.dialogue->ClickConfirm();

  const std::filesystem::path saved = folder.File("temp.cvn");
  ASSERT_EQ(rig.Engine().TempSavePath(), saved);
  ASSERT_TRUE(std::filesystem::exists(saved));
  std::shared_ptr<Cuevane> loaded;
  // The document arrives through the callback, which has to run before the call returns for the
  // checks below to see it.
  Cuevane::LoadFromFile(saved.string(), [&](std::shared_ptr<Cuevane> document) { loaded = document; });
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->GetMarks("a.mp4").size(), 1U);
  EXPECT_FLOAT_EQ(loaded->GetMarks("a.mp4")[0]->Value(), 0.5F);
  // The autosave does not become the document's own file name.
  EXPECT_EQ(rig.Engine().cuevane()->fileName, "tempfilename.cvn");
}

}  // namespace
}  // namespace marvisto
