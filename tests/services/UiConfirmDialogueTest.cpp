/*
 * Tests the confirm dialogue on real Qt widgets without a visible window. The fixture builds the
 * widgets, a small tree of transforms and a scene that holds the dialogue. Tests call Show with
 * actions made by Record, click the buttons, and compare the names gathered in ran, so both a
 * missing and a repeated action show up.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"
#include "services/UiConfirmDialogue.h"

namespace marvisto {
namespace {

class UiConfirmDialogueTest : public testing::Test {
 protected:
  // The dialogue's rect goes in the middle, neither first nor last, so finding it last after Show
  // proves that it was moved.
  UiConfirmDialogueTest() {
    sibling.SetParent(&canvas);
    rect.SetParent(&canvas);
    other.SetParent(&canvas);
  }
  // This body runs before any member is destroyed, so each transform leaves the canvas while both
  // still exist.
  ~UiConfirmDialogueTest() override {
    rect.SetParent(nullptr);
    sibling.SetParent(nullptr);
    other.SetParent(nullptr);
  }

  // The name is captured by value because the action runs long after this call has returned.
  UiConfirmDialogue::Action Record(std::string name) {
    return [this, name] { ran.push_back(name); };
  }

  std::string Message() const { return message->text().toStdString(); }
  std::string Label() const { return confirmButton->text().toStdString(); }

  // Owns the widgets below through Qt's parent links, so none is deleted by hand. It is declared
  // before the scene and therefore outlives the dialogue that uses them.
  QWidget root;
  QWidget* dialogueWidget = new QWidget(&root);
  QLabel* message = new QLabel(dialogueWidget);
  QPushButton* confirmButton = new QPushButton(dialogueWidget);
  QPushButton* useExistingButton = new QPushButton(dialogueWidget);
  RectTransform canvas{"canvas"};
  RectTransform sibling{"sibling"};
  RectTransform rect{"dialogue"};
  RectTransform other{"other"};
  engine::Scene scene{"dialogue", std::make_shared<engine::ManualClock>()};
  UiConfirmDialogue& dialogue = scene.Add<UiConfirmDialogue>(
      UiConfirmDialogue::Widgets{dialogueWidget, message, confirmButton, useExistingButton, &rect});
  std::vector<std::string> ran;
};

TEST_F(UiConfirmDialogueTest, IsHiddenWhenCreated) {
  EXPECT_FALSE(dialogue.Shown());
  EXPECT_TRUE(dialogueWidget->isHidden());
}

TEST_F(UiConfirmDialogueTest, WithNothingGivenAsksPleaseConfirmWithOk) {
  dialogue.Show();
  EXPECT_EQ(Message(), "Please confirm");
  EXPECT_EQ(Label(), "OK");
  // Shown again without a Hide in between: the new texts must replace the defaults.
  dialogue.Show("Add a jump here?", "Add");
  EXPECT_EQ(Message(), "Add a jump here?");
  EXPECT_EQ(Label(), "Add");
}

TEST_F(UiConfirmDialogueTest, ShowsOnTopOfItsSiblings) {
  dialogue.Show();
  EXPECT_FALSE(dialogueWidget->isHidden());
  EXPECT_EQ(canvas.Children().back(), &rect);
}

TEST_F(UiConfirmDialogueTest, EachButtonHidesBeforeItsActionRuns) {
  // The first action looks at the dialogue from inside the click. Were it still showing, "confirm
  // while shown" would be recorded and the comparison below would fail.
  dialogue.Show(
      "q", {}, [this] { ran.push_back(dialogue.Shown() ? "confirm while shown" : "confirm"); }, Record("use existing"));
  confirmButton->click();
  dialogue.Show("q", {}, Record("confirm"), Record("use existing"));
  useExistingButton->click();
  EXPECT_EQ(ran, (std::vector<std::string>{"confirm", "use existing"}));
  EXPECT_FALSE(dialogue.Shown());
}

TEST_F(UiConfirmDialogueTest, AnActionMayShowTheDialogueAgain) {
  // The second Show happens while the first action is still running. If the dialogue hid itself or
  // dropped its actions after running one, "second" would be lost.
  dialogue.Show("first", {}, [this] { dialogue.Show("second", "Next", Record("second confirm")); });
  confirmButton->click();
  EXPECT_TRUE(dialogue.Shown());
  EXPECT_EQ(Message(), "second");
  confirmButton->click();
  EXPECT_EQ(ran, std::vector<std::string>{"second confirm"});
}

TEST_F(UiConfirmDialogueTest, ASecondShowReplacesTheFirstsActions) {
  dialogue.Show("first", {}, Record("first"));
  dialogue.Show("second", {}, Record("second"));
  confirmButton->click();
  EXPECT_EQ(ran, std::vector<std::string>{"second"});
}

// Qt's click() also works on a hidden button, so the dialogue itself has to ignore clicks once
// closed. That must hold after a confirm and after Hide, which leaves one entry from four clicks.
TEST_F(UiConfirmDialogueTest, AClosedDialoguesButtonsDoNothing) {
  dialogue.Show("q", {}, Record("confirm"), Record("use existing"));
  confirmButton->click();
  confirmButton->click();
  useExistingButton->click();
  dialogue.Show("q", {}, Record("confirm again"), Record("use existing"));
  dialogue.Hide();
  confirmButton->click();
  EXPECT_EQ(ran, std::vector<std::string>{"confirm"});
}

// Close and Confirm return whether there was an open dialogue to act on, so the second call of
// each returns false. The one recorded "confirm" comes from the second Show.
TEST_F(UiConfirmDialogueTest, EnterConfirmsAndEscapeClosesWithoutAnAction) {
  dialogue.Show("q", {}, Record("confirm"), Record("use existing"));
  EXPECT_TRUE(dialogue.Close());
  EXPECT_FALSE(dialogue.Shown());
  EXPECT_FALSE(dialogue.Close());
  dialogue.Show("q", {}, Record("confirm"));
  EXPECT_TRUE(dialogue.Confirm());
  EXPECT_FALSE(dialogue.Confirm());
  EXPECT_EQ(ran, std::vector<std::string>{"confirm"});
}

// Message label, second button and transform may all be null. An action given for the absent
// button must be accepted but not run.
TEST(UiConfirmDialogueWithoutSecondButtonTest, ConfirmsWithOnlyItsOneButton) {
  QWidget root;
  auto* confirm = new QPushButton(&root);
  engine::Scene scene("dialogue", std::make_shared<engine::ManualClock>());
  auto& dialogue = scene.Add<UiConfirmDialogue>(UiConfirmDialogue::Widgets{&root, nullptr, confirm, nullptr, nullptr});
  int confirmed = 0;
  dialogue.Show(
      {}, {}, [&] { ++confirmed; }, [] { FAIL() << "no second button to run this"; });
  confirm->click();
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(dialogue.Shown());
}

}  // namespace
}  // namespace marvisto
