/*
 * Checks the dialogue that asks for a mark's value, through the full authoring rig. A table starts
 * a mark of one kind after another and looks at the message, the hint and whether the seek bar and
 * play toggle stay usable, then closes the dialogue and expects both back. The other tests cover
 * the value lists, indexes outside them and a confirmed speed that ends up as a mark in the
 * document.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "AuthoringRig.h"

namespace marvisto {
namespace {

using test::AuthoringRig;

struct ValueForm {
  void (CuevaneController::*start)();
  std::string message;
  bool controlsUsable;
  // The loop's end is picked on the seek bar before its count: the form says so.
  bool saysToPickTheEnd = false;
};

class DialogueForm : public testing::TestWithParam<ValueForm> {};

TEST_P(DialogueForm, TakesTheSeekBarAndToggleOnlyWhileAValueIsChosen) {
  const ValueForm form = GetParam();
  AuthoringRig rig;
  rig.SeekTo(5);
  (rig.Engine().*form.start)();
  EXPECT_EQ(rig.DialogueMessage(), form.message);
  EXPECT_TRUE(rig.menus->MenuState(EditorUIControl::showMarkConfirmDialogue));
  EXPECT_EQ(rig.seekSlider->isEnabled(), form.controlsUsable);
  EXPECT_EQ(rig.playPauseToggle->isEnabled(), form.controlsUsable);
  // Asks isHidden and not isVisible because the rig does not show its window, and a child of an
  // unshown window is not visible whatever its own state.
  EXPECT_EQ(!rig.loopEndHint->isHidden(), form.saysToPickTheEnd);
  if (form.saysToPickTheEnd) {
    EXPECT_EQ(rig.loopEndHint->text().toStdString(), CuevaneConfirmDialogue::loopEndHintText);
  }

  // Closing without a choice must leave both controls usable and no mark pending, also for the
  // forms that had not locked them.
  rig.dialogue->Close();
  EXPECT_TRUE(rig.seekSlider->isEnabled());
  EXPECT_TRUE(rig.playPauseToggle->isEnabled());
  EXPECT_EQ(rig.Engine().UserAddMarkState(), AddMarkState::None);
}

// Speed and zoom lock the seek bar and toggle; jump and loop leave them usable, and loop alone
// shows the hint as well.
INSTANTIATE_TEST_SUITE_P(
    EachKind, DialogueForm,
    testing::Values(ValueForm{&CuevaneController::StartSpeedMark, "Select speed", false},
                    ValueForm{&CuevaneController::StartZoom, "Select Area to Zoom", false},
                    ValueForm{&CuevaneController::StartJumpForward, "Select end of jump.", true},
                    ValueForm{&CuevaneController::StartLoopMark, "How many times?", true, true}));

TEST(CuevaneConfirmDialogue, FillsEmptyListsFromTheirValues) {
  AuthoringRig rig;
  ASSERT_EQ(rig.speeds->count(), 7);
  EXPECT_EQ(rig.speeds->itemText(0).toStdString(), "0.25x");
  ASSERT_EQ(rig.loops->count(), 11);
  EXPECT_EQ(rig.loops->itemText(10).toStdString(), "forever");
  // The last entry, forever, stands for a count of 0.
  EXPECT_EQ(rig.dialogue->GetLoopCount(10), 0);
}

TEST(CuevaneConfirmDialogue, AnIndexOutsideTheValuesIsAnError) {
  AuthoringRig rig;
  try {
    // There are seven speeds, so 7 is the first index past the end. The error is caught by hand
    // because its text is compared too.
    rig.dialogue->GetSpeedValue(7);
    FAIL() << "no error";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "index: 7");
  }
  EXPECT_THROW(rig.dialogue->GetLoopCount(-1), std::out_of_range);
}

TEST(CuevaneConfirmDialogue, ConfirmingASpeedGivesTheControlsBack) {
  AuthoringRig rig;
  rig.SeekTo(5);
  rig.Engine().StartSpeedMark();
  // Index 6 is the last of the seven speeds, and the new mark must carry its value, 2.
  rig.speeds->setCurrentIndex(6);
  rig.dialogue->ClickConfirm();
  ASSERT_EQ(rig.Marks().size(), 1U);
  EXPECT_FLOAT_EQ(rig.Marks()[0]->Value(), 2);
  EXPECT_TRUE(rig.seekSlider->isEnabled());
  EXPECT_TRUE(rig.playPauseToggle->isEnabled());
  EXPECT_FALSE(rig.menus->MenuState(EditorUIControl::showMarkConfirmDialogue));
}

}  // namespace
}  // namespace marvisto
