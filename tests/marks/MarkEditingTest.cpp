/*
 * Edits marks of a loaded document through their info buttons and the dialogue. Pressing edit
 * takes the mark out of the document and asks for a new time, then the dialogue of its kind asks
 * for the rest. At each question the existing answer can be kept, and closing the dialogue has to
 * put the old mark back unchanged. Kinds that cannot be edited must be turned down before anything
 * is removed.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <string>
#include <vector>

#include "AuthoringRig.h"

namespace marvisto {
namespace {

using test::AuthoringRig;

TEST(MarkEditing, KeepingEverythingReAddsTheSpeedMarkAsItWas) {
  AuthoringRig rig(AuthoringRig::Document({{MarkType::Speed, 5, 2}}));
  // Away from the mark's 5 s, so that keeping the old time cannot be confused with taking the
  // current position.
  rig.SeekTo(30);
  rig.infoButtons->InfoButtons()[0]->PressEdit();
  EXPECT_TRUE(rig.Marks().empty());
  EXPECT_TRUE(rig.Engine().IsEditing());
  EXPECT_EQ(rig.DialogueMessage(), "Set new mark time");
  EXPECT_FALSE(rig.editingElement->isHidden());
  EXPECT_TRUE(rig.addingElement->isHidden());

  // The first press keeps the time of 5 s, the second the speed of 2.
  rig.dialogue->ClickUseExisting();
  EXPECT_EQ(rig.DialogueMessage(), "Select speed");
  rig.dialogue->ClickUseExisting();

  ASSERT_EQ(rig.Marks().size(), 1U);
  EXPECT_FLOAT_EQ(rig.Marks()[0]->Time(), 5);
  EXPECT_FLOAT_EQ(rig.Marks()[0]->Value(), 2);
  EXPECT_FALSE(rig.Engine().IsEditing());
  EXPECT_EQ(rig.Engine().MarkCount(), 1);
  EXPECT_TRUE(rig.editingElement->isHidden());
  EXPECT_FALSE(rig.addingElement->isHidden());
}

TEST(MarkEditing, TheLoopsKeepButtonReturnsToItsOldEndBeforeItsCount) {
  AuthoringRig rig(AuthoringRig::Document({{MarkType::Loop, 30, 20, 3}}));
  rig.infoButtons->InfoButtons()[0]->PressEdit();
  EXPECT_EQ(rig.DialogueMessage(), "Set new loop start time");
  // One press keeps both the start of 20 s and the end of 30 s, so the next question is already
  // the repeat count.
  rig.dialogue->ClickUseExisting();
  EXPECT_FLOAT_EQ(rig.Engine().CuevaneStartTime(), 20);
  EXPECT_EQ(rig.DialogueMessage(), "How many times?");
  rig.dialogue->ClickUseExisting();

  ASSERT_EQ(rig.Marks().size(), 1U);
  EXPECT_FLOAT_EQ(rig.Marks()[0]->Time(), 30);
  EXPECT_FLOAT_EQ(rig.Marks()[0]->Value(), 20);
  EXPECT_EQ(rig.Marks()[0]->RepeatCount(), 3);
  EXPECT_TRUE(rig.Logged("HandleLoopOnConf val: 3"));
}

// Whether the edit is cancelled at the question about the new time or in the kind's own dialogue.
class CancelledEdit : public testing::TestWithParam<bool> {};

TEST_P(CancelledEdit, PutsTheMarkBackAsItWas) {
  const bool afterNewStart = GetParam();
  AuthoringRig rig(AuthoringRig::Document({{MarkType::Jump, 2, 3}, {MarkType::Speed, 5, 2}}));
  rig.Engine().Unsaved = false;
  // If the cancelled edit kept this position, the mark would come back at 40 s instead of 5.
  rig.SeekTo(40);
  rig.infoButtons->ListedButtons()[1]->PressEdit();
  // Qt destroys objects passed to deleteLater only when this event is delivered. Delivering it
  // here, and again after the close, makes sure the rest does not depend on a button that is
  // already gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // With true, 40 s is confirmed as the new time first, so the close happens at the speed question
  // and has to undo that time too.
  if (afterNewStart) rig.dialogue->ClickConfirm();
  rig.dialogue->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  const std::vector<MarkPtr> marks = rig.Marks();
  ASSERT_EQ(marks.size(), 2U);
  EXPECT_EQ(marks[1]->Type(), MarkType::Speed);
  EXPECT_FLOAT_EQ(marks[1]->Time(), 5);
  EXPECT_FLOAT_EQ(marks[1]->Value(), 2);
  EXPECT_FALSE(rig.Engine().IsEditing());
  EXPECT_EQ(rig.Engine().UserAddMarkState(), AddMarkState::None);
  EXPECT_EQ(rig.Engine().MarkCount(), 2);
  EXPECT_FALSE(rig.Engine().Unsaved);
  EXPECT_FALSE(rig.dialogue->Shown());
  // Two icons for the jump and one for the speed mark.
  EXPECT_EQ(rig.placer->MarkIcons().size(), 3U);
  ASSERT_EQ(rig.infoButtons->InfoButtons().size(), 2U);
  EXPECT_EQ(rig.infoButtons->ListedButtons()[1]->Information().toStdString(), "2x speed\nAt: 00:05.00");

  // Plays across 5 s to show that the restored mark still acts on playback and is not merely
  // listed.
  rig.SeekTo(4);
  rig.rig.PlayUntil(6);
  EXPECT_FLOAT_EQ(rig.rig.Player().PlaybackRate(), 2);
}

INSTANTIATE_TEST_SUITE_P(BeforeOrAfterTheNewStart, CancelledEdit, testing::Bool());

// The parameter is a kind of mark for which pressing edit is refused with a message.
class UneditableMark : public testing::TestWithParam<MarkType> {};

TEST_P(UneditableMark, StaysInPlace) {
  // The same fields serve both kinds, so the text is given to the Zoom mark as well.
  AuthoringRig rig(AuthoringRig::Document({{GetParam(), 30, 2, 0, std::nullopt, "note"}}));
  rig.infoButtons->InfoButtons()[0]->PressEdit();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  EXPECT_EQ(rig.Marks().size(), 1U);
  EXPECT_EQ(rig.placer->MarkIcons().size(), 1U);
  EXPECT_EQ(rig.infoButtons->InfoButtons().size(), 1U);
  EXPECT_EQ(rig.Engine().MarkCount(), 1);
  EXPECT_FALSE(rig.Engine().IsEditing());
  EXPECT_FALSE(rig.dialogue->Shown());
  EXPECT_EQ(rig.PanelMessage(), std::string(MarkTypeName(GetParam())) + " marks cannot be edited.");
}

INSTANTIATE_TEST_SUITE_P(NoDialogueMakesThem, UneditableMark, testing::Values(MarkType::Zoom, MarkType::Annotation));

TEST(MarkEditing, EditingACropZoomShowsItsAreaAndKeepingItRestoresIt) {
  const std::vector<float> area{-100, -200, 100, 200};
  AuthoringRig rig(AuthoringRig::Document({{MarkType::CropZoom, 10, -1, 0, area}}));
  rig.infoButtons->InfoButtons()[0]->PressEdit();
  // The area is stored as max y, max x, min y, min x, so its first two numbers, -100 and -200,
  // show up here swapped.
  EXPECT_EQ(rig.cropArea.OffsetMax(), (Vector2{-200, -100}));
  rig.dialogue->ClickUseExisting();
  EXPECT_EQ(rig.DialogueMessage(), "Select Area to Zoom");
  // Moves the frame before the keep button is pressed, so the result shows that the stored area is
  // used and not the frame as it stands.
  rig.cropArea.SetOffsetMin({0, 0});
  rig.dialogue->ClickUseExisting();

  ASSERT_EQ(rig.Marks().size(), 1U);
  EXPECT_FLOAT_EQ(rig.Marks()[0]->Time(), 10);
  EXPECT_EQ(rig.Marks()[0]->Offsets(), area);
}

TEST(MarkEditing, ACropAreaOutsideTheScreensIsPutInsideThemForEditing) {
  // Read in stored order this is a max of (-2000, 300) and a min of (1700, 100). Each number out
  // of range is pulled in on its own: x to -782.5 and 782.5, max y to 0, while min y already fits
  // and stays 100.
  const std::vector<float> outside{300, -2000, 100, 1700};
  AuthoringRig rig(AuthoringRig::Document({{MarkType::CropZoom, 10, -1, 0, outside}}));
  rig.infoButtons->InfoButtons()[0]->PressEdit();
  EXPECT_EQ(rig.cropArea.OffsetMax(), (Vector2{-782.5F, 0}));
  EXPECT_EQ(rig.cropArea.OffsetMin(), (Vector2{782.5F, 100}));
}

}  // namespace
}  // namespace marvisto
