/*
 * Exercises the modal panel from request to answer: which buttons a form shows, which action an
 * answer runs and what comes up next. Choice shows a request at once or queues it behind the one
 * on screen; a click, Confirm or Close can end the current one, and a notice without buttons also
 * ends by time. Recorded actions append their names to one list, so their order and count are
 * checked together. Time passes through the rig's frames, a quarter second each, which makes the
 * notice timings exact.
 */
#include <gtest/gtest.h>

#include <QPixmap>
#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ModalPanelRig.h"

namespace marvisto {
namespace {

using Labels = std::array<std::optional<std::string>, 3>;

class ModalPanelTest : public testing::Test {
 protected:
  // The name is captured by value, because the action may run long after this call, once its
  // request has waited in the queue.
  ModalPanel::Action Record(std::string name) {
    return [this, name] { ran.push_back(name); };
  }

  // The order is yes, no, cancel, with no value for a hidden button. The form table lists its
  // labels in the same order.
  Labels ShownLabels() const {
    return {rig.Label(*rig.yesButton), rig.Label(*rig.noButton), rig.Label(*rig.cancelButton)};
  }

  ModalPanelRig rig;
  std::vector<std::string> ran;
};

TEST_F(ModalPanelTest, StartsHiddenAtItsPositionAndIsTheInstance) {
  EXPECT_FALSE(rig.panel.Showing());
  EXPECT_FALSE(rig.panelObject->isVisible());
  // The rig hands the position (0, 40) to the panel and not to panelRect, so finding 40 here shows
  // that the panel moved the rectangle itself.
  EXPECT_FLOAT_EQ(rig.panelRect.anchoredPosition.y, 40);
  EXPECT_EQ(ModalPanel::Instance(), &rig.panel);
}

// The fader begins at the transparent end here, so the question has to bring the alpha back to 1
// and leave the button enabled. The ten seconds after it, 40 frames, show that a question is not
// timed out as a notice is.
TEST(ModalPanelFadedOutTest, AQuestionOnAPanelThatStartedFadedOutIsSeenAndAnswerable) {
  ModalPanelRig rig(true);
  rig.Frames(1);
  bool answered = false;
  rig.panel.Choice("Start and end must differ", [&answered] { answered = true; }, "OK");
  EXPECT_TRUE(rig.panelObject->isVisibleTo(&rig.root));
  EXPECT_FLOAT_EQ(rig.canvasGroup.Alpha(), 1);
  EXPECT_TRUE(rig.cancelButton->isEnabled());
  rig.RunFor(10);
  EXPECT_TRUE(rig.panel.Showing()) << "a question waits for its answer";
  EXPECT_FLOAT_EQ(rig.canvasGroup.Alpha(), 1);
  rig.cancelButton->click();
  EXPECT_TRUE(answered);
  EXPECT_FALSE(rig.panel.Showing());
}

TEST_F(ModalPanelTest, RequestsWaitAndAreShownInArrivalOrder) {
  rig.panel.Choice("first", Record("first yes"), Record("first no"));
  rig.panel.Choice("second", Record("second ok"), "OK");
  rig.panel.Choice("third", Record("third yes"), Record("third no"), Record("third cancel"));
  EXPECT_EQ(rig.Message(), "first");
  // The request on screen is not counted: of the three made, one is showing and two are pending.
  EXPECT_EQ(rig.panel.PendingCount(), 2U);

  rig.noButton->click();
  EXPECT_EQ(rig.Message(), "second");
  EXPECT_TRUE(rig.panel.Showing());
  rig.cancelButton->click();
  EXPECT_EQ(rig.Message(), "third");
  rig.yesButton->click();

  EXPECT_FALSE(rig.panel.Showing());
  EXPECT_EQ(ran, (std::vector<std::string>{"first no", "second ok", "third yes"}));
}

struct FormCase {
  std::string name;
  // Takes the panel and a function that turns a name into a recording action, so the table can be
  // written without access to the fixture.
  std::function<void(ModalPanel&, const std::function<ModalPanel::Action(std::string)>&)> request;
  Labels labels;
  bool iconShown;
};

void PrintTo(const FormCase& form, std::ostream* out) { *out << form.name; }

class ModalPanelFormTest : public ModalPanelTest, public testing::WithParamInterface<FormCase> {};

TEST_P(ModalPanelFormTest, ShowsTheFormsButtonsAndEachRunsItsActionAndCloses) {
  const FormCase& form = GetParam();
  const std::array<QPushButton*, 3> buttons{rig.yesButton, rig.noButton, rig.cancelButton};
  const std::array<std::string, 3> names{"yes", "no", "cancel"};
  // A click closes the request, so it is made afresh for each button the form shows, and ran is
  // emptied so that one name is expected. YesNo goes through the body twice, OneButton once with
  // "cancel".
  for (std::size_t index = 0; index < buttons.size(); ++index) {
    if (!form.labels[index]) continue;
    ran.clear();
    form.request(rig.panel, [this](std::string name) { return Record(std::move(name)); });
    EXPECT_EQ(rig.Message(), "question");
    EXPECT_EQ(ShownLabels(), form.labels);
    EXPECT_EQ(rig.icon->isVisibleTo(rig.panelObject), form.iconShown);
    buttons[index]->click();
    EXPECT_EQ(ran, std::vector<std::string>{names[index]});
    EXPECT_FALSE(rig.panel.Showing());
  }
}

QPixmap Icon() {
  QPixmap pixmap(8, 8);
  // A pixmap made from a size alone has undefined pixels, so it is filled before use.
  pixmap.fill(Qt::red);
  return pixmap;
}

// The one-button forms use the cancel button, whatever their label says. In the two-button forms
// the labels go to the yes and no buttons, so the label "Cancel" in YesNoWithLabels sits on the no
// button. The label given in YesNoCancelWithThirdLabel replaces just the cancel button's text.
INSTANTIATE_TEST_SUITE_P(
    Forms, ModalPanelFormTest,
    testing::Values(
        FormCase{"OneButton",
                 [](ModalPanel& p, auto r) { p.Choice("question", r("cancel"), "OK"); },
                 {std::nullopt, std::nullopt, "OK"},
                 false},
        FormCase{"OneButtonWithIcon",
                 [](ModalPanel& p, auto r) { p.Choice("question", Icon(), r("cancel"), "Got it"); },
                 {std::nullopt, std::nullopt, "Got it"},
                 true},
        FormCase{"YesNo",
                 [](ModalPanel& p, auto r) { p.Choice("question", r("yes"), r("no")); },
                 {"Yes", "No", std::nullopt},
                 false},
        FormCase{"YesNoWithLabels",
                 [](ModalPanel& p, auto r) { p.Choice("question", r("yes"), r("no"), "OK", "Cancel"); },
                 {"OK", "Cancel", std::nullopt},
                 false},
        FormCase{"YesNoWithIcon",
                 [](ModalPanel& p, auto r) { p.Choice("question", Icon(), r("yes"), r("no")); },
                 {"Yes", "No", std::nullopt},
                 true},
        FormCase{"YesNoCancel",
                 [](ModalPanel& p, auto r) { p.Choice("question", r("yes"), r("no"), r("cancel")); },
                 {"Yes", "No", "Cancel"},
                 false},
        FormCase{"YesNoCancelWithThirdLabel",
                 [](ModalPanel& p, auto r) { p.Choice("question", r("yes"), r("no"), r("cancel"), "Later"); },
                 {"Yes", "No", "Later"},
                 false},
        FormCase{"YesNoCancelWithIcon",
                 [](ModalPanel& p, auto r) { p.Choice("question", Icon(), r("yes"), r("no"), r("cancel")); },
                 {"Yes", "No", "Cancel"},
                 true}),
    [](const testing::TestParamInfo<FormCase>& info) { return info.param.name; });

// An empty action is allowed: the click closes the request without calling it, and the no action
// does not run in its place.
TEST_F(ModalPanelTest, AButtonWithoutAnActionStillCloses) {
  rig.panel.Choice("question", {}, Record("no"));
  rig.yesButton->click();
  EXPECT_FALSE(rig.panel.Showing());
  EXPECT_TRUE(ran.empty());
}

// Traced from the moment of showing: at 1.75 s the alpha is still 1, at 2.5 s the fade is under
// way, at 3.75 s the panel is still up, and at 4 s it is closed. A notice is 300 high, message and
// body alike, while the width keeps the 500 set by the rig.
TEST_F(ModalPanelTest, ANoticeStaysTwoSecondsFadesAndClosesTwoSecondsLater) {
  rig.panel.Choice("saved");
  EXPECT_EQ(ShownLabels(), (Labels{}));
  EXPECT_FALSE(rig.icon->isVisibleTo(rig.panelObject));
  EXPECT_FLOAT_EQ(rig.BodyHeight(), 300);
  EXPECT_FLOAT_EQ(rig.MessageHeight(), 300);
  EXPECT_FLOAT_EQ(rig.panelBody.sizeDelta.x, 500);

  rig.RunFor(1.75);
  EXPECT_FLOAT_EQ(rig.canvasGroup.Alpha(), 1);
  rig.RunFor(0.75);
  EXPECT_LT(rig.canvasGroup.Alpha(), 1);
  EXPECT_TRUE(rig.panel.Showing());
  rig.RunFor(1.25);
  EXPECT_TRUE(rig.panel.Showing());
  rig.RunFor(0.25);
  EXPECT_FALSE(rig.panel.Showing());
  // Closing also undoes the notice: the height goes to 200 and the canvas group is opaque and
  // usable again, ready for a question that comes next.
  EXPECT_FLOAT_EQ(rig.BodyHeight(), 200);
  EXPECT_FLOAT_EQ(rig.canvasGroup.Alpha(), 1);
  EXPECT_TRUE(rig.canvasGroup.Interactable());
  EXPECT_TRUE(rig.canvasGroup.BlocksRaycasts());
}

TEST_F(ModalPanelTest, AQueuedNoticeGetsItsTimingFromTheMomentItIsShown) {
  rig.panel.Choice("question", Record("yes"), Record("no"));
  rig.panel.Choice("saved");
  // Five seconds would outlast a notice. They pass while the question is up and must not count for
  // the one waiting, which still gets its full four seconds after the click.
  rig.RunFor(5);
  EXPECT_EQ(rig.Message(), "question");
  rig.yesButton->click();
  EXPECT_EQ(rig.Message(), "saved");
  EXPECT_TRUE(rig.panelObject->isVisible());
  rig.RunFor(3.75);
  EXPECT_TRUE(rig.panel.Showing());
  rig.RunFor(0.25);
  EXPECT_FALSE(rig.panel.Showing());
}

TEST_F(ModalPanelTest, ARequestQueuedBehindANoticeIsShownVisibleAndUsable) {
  rig.panel.Choice("saved");
  rig.panel.Choice("next", Record("ok"), "OK");
  // Four seconds is exactly the life of a notice, so the waiting request comes up in the last of
  // these frames.
  rig.RunFor(4);
  EXPECT_EQ(rig.Message(), "next");
  EXPECT_TRUE(rig.panelObject->isVisible());
  EXPECT_FLOAT_EQ(rig.canvasGroup.Alpha(), 1);
  EXPECT_FLOAT_EQ(rig.BodyHeight(), 200);
  // The ended fade does not come back to hide it.
  rig.RunFor(5);
  EXPECT_TRUE(rig.panelObject->isVisible());
  rig.cancelButton->click();
  EXPECT_EQ(ran, std::vector<std::string>{"ok"});
}

// The second request gives no labels, so its buttons must go back to Yes, No and Cancel instead of
// keeping the first one's OK and Cancel.
TEST_F(ModalPanelTest, LabelsOfOneRequestNeverLeakIntoTheNext) {
  rig.panel.Choice("save?", Record("yes"), Record("no"), "OK", "Cancel");
  rig.panel.Choice("sure?", Record("yes"), Record("no"), Record("cancel"));
  rig.yesButton->click();
  EXPECT_EQ(ShownLabels(), (Labels{"Yes", "No", "Cancel"}));
  EXPECT_FLOAT_EQ(rig.BodyHeight(), 200);
  EXPECT_FLOAT_EQ(rig.MessageHeight(), 200);
}

// The action runs while its own click is being handled. What it asks for joins the end of the
// queue, so "already waiting" comes first; with an empty queue it is shown as soon as the click is
// done.
TEST_F(ModalPanelTest, AChoiceMadeInsideAnActionWaitsBehindTheQueue) {
  rig.panel.Choice(
      "first", [this] { rig.panel.Choice("from action", Record("ok"), "OK"); }, Record("no"));
  rig.panel.Choice("already waiting", Record("ok"), "OK");
  rig.yesButton->click();
  EXPECT_EQ(rig.Message(), "already waiting");
  rig.cancelButton->click();
  EXPECT_EQ(rig.Message(), "from action");

  // Answers "from action" and so empties the panel, which the second half needs for its request to
  // be alone.
  rig.cancelButton->click();
  rig.panel.Choice(
      "alone", [this] { rig.panel.Choice("right after", Record("ok"), "OK"); }, Record("no"));
  rig.yesButton->click();
  EXPECT_EQ(rig.Message(), "right after");
}

// QPushButton::click() does not look at visibility, so a test can press buttons the current form
// hides. Such a press must neither run an action nor move the queue on.
TEST_F(ModalPanelTest, AClosedRequestsButtonsDoNothing) {
  rig.panel.Choice("first", Record("first yes"), Record("first no"));
  rig.yesButton->click();
  rig.noButton->click();
  rig.yesButton->click();
  EXPECT_FALSE(rig.panel.Showing());
  rig.panel.Choice("second", Record("second ok"), "OK");
  rig.panel.Choice("third", Record("third ok"), "OK");

  rig.noButton->click();
  rig.yesButton->click();
  EXPECT_EQ(rig.Message(), "second");
  EXPECT_EQ(rig.panel.PendingCount(), 1U);
  EXPECT_EQ(ran, std::vector<std::string>{"first yes"});

  // Two clicks answer the second and third requests. The last one finds nothing to answer, and the
  // list shows that "third ok" ran once.
  rig.cancelButton->click();
  rig.cancelButton->click();
  rig.cancelButton->click();
  EXPECT_EQ(ran, (std::vector<std::string>{"first yes", "second ok", "third ok"}));
  EXPECT_FALSE(rig.panel.Showing());
}

// One request form with the action names that Confirm and Close are expected to record for it.
struct KeyCase {
  std::string name;
  std::function<void(ModalPanel&, const std::function<ModalPanel::Action(std::string)>&)> request;
  std::string onConfirm;
  // Empty: Escape leaves the question up.
  std::string onClose;
};

void PrintTo(const KeyCase& keys, std::ostream* out) { *out << keys.name; }

class ModalPanelKeyTest : public ModalPanelTest, public testing::WithParamInterface<KeyCase> {};

// The request is made twice, once for Confirm and once for Close, so ran holds onConfirm followed
// by onClose. For OneButtonOk that is just "ok", as Close leaves the question up.
TEST_P(ModalPanelKeyTest, EnterRunsTheFirstButtonAndEscapeTheCancelOrNoButton) {
  const KeyCase& keys = GetParam();
  const auto record = [this](std::string name) { return Record(std::move(name)); };
  keys.request(rig.panel, record);
  EXPECT_TRUE(rig.panel.Confirm());
  EXPECT_FALSE(rig.panel.Showing());
  keys.request(rig.panel, record);
  // Close returns true even when the question stays up, so the result tells that the key was taken
  // and not that the panel closed.
  EXPECT_TRUE(rig.panel.Close());
  EXPECT_EQ(rig.panel.Showing(), keys.onClose.empty());
  std::vector<std::string> expected{keys.onConfirm};
  if (!keys.onClose.empty()) expected.push_back(keys.onClose);
  EXPECT_EQ(ran, expected);
  // A question that Close left up is confirmed away here, since the two checks below need an empty
  // panel, where both calls return false.
  if (rig.panel.Showing()) rig.panel.Confirm();
  EXPECT_FALSE(rig.panel.Confirm());
  EXPECT_FALSE(rig.panel.Close());
}

// The labels decide what Close does. It takes a button labelled Cancel, and No where there is no
// Cancel, as in YesNoOther with its "Privacy Policy" button. A lone OK or a Save and Discard pair
// gives it nothing to press, so the question stays up.
INSTANTIATE_TEST_SUITE_P(
    Keys, ModalPanelKeyTest,
    testing::Values(
        KeyCase{"OneButtonOk", [](ModalPanel& p, auto r) { p.Choice("m", r("ok"), "OK"); }, "ok", ""},
        KeyCase{"OneButtonCancel", [](ModalPanel& p, auto r) { p.Choice("m", r("cancel"), "Cancel"); }, "cancel",
                "cancel"},
        KeyCase{"YesNo", [](ModalPanel& p, auto r) { p.Choice("m", r("yes"), r("no")); }, "yes", "no"},
        KeyCase{"OkCancel", [](ModalPanel& p, auto r) { p.Choice("m", r("ok"), r("cancel"), "OK", "Cancel"); }, "ok",
                "cancel"},
        KeyCase{"SaveDiscard", [](ModalPanel& p, auto r) { p.Choice("m", r("save"), r("discard"), "Save", "Discard"); },
                "save", ""},
        KeyCase{"YesNoCancel", [](ModalPanel& p, auto r) { p.Choice("m", r("yes"), r("no"), r("cancel")); }, "yes",
                "cancel"},
        KeyCase{"YesNoOther",
                [](ModalPanel& p, auto r) { p.Choice("m", r("yes"), r("no"), r("other"), "Privacy Policy"); }, "yes",
                "no"}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(ModalPanelTest, EscapeClosesANoticeAtOnceWithoutCuttingTheNextOneShort) {
  rig.panel.Choice("first notice");
  rig.panel.Choice("second notice");
  // At 2.5 s the first notice is in the middle of its fade. Were its timing left running, it would
  // end the second notice 1.5 s after the Close below; the second must last its own four seconds
  // at full alpha.
  rig.RunFor(2.5);
  EXPECT_TRUE(rig.panel.Close());
  EXPECT_EQ(rig.Message(), "second notice");
  EXPECT_FLOAT_EQ(rig.canvasGroup.Alpha(), 1);
  rig.RunFor(3.75);
  EXPECT_TRUE(rig.panel.Showing());
  EXPECT_FLOAT_EQ(rig.BodyHeight(), 300);
  rig.RunFor(0.25);
  EXPECT_FALSE(rig.panel.Showing());
}

TEST(ModalPanelHold, OnlyAQuestionHoldsTheWindow) {
  // Starts without a value, so finding false later proves that the panel reported it. It is
  // declared before the rig because the callback keeps a reference to it.
  std::optional<bool> told;
  ModalPanelRig held(false, [&told](bool hold) { told = hold; });
  held.panel.Choice("notice");
  held.panel.Choice("question", [] {}, [] {});
  held.panel.Choice("another", [] {}, "OK");
  EXPECT_FALSE(held.panel.Holding());
  EXPECT_EQ(told, false) << "a notice leaves the window free";
  // The notice ends after 4 s, so half a second more is enough to have the first question on
  // screen.
  held.RunFor(4.5);
  EXPECT_EQ(held.Message(), "question");
  EXPECT_TRUE(held.panel.Holding());
  EXPECT_EQ(told, true);
  held.panel.Click(ModalPanel::Button::Yes);
  EXPECT_EQ(told, true) << "the queued question holds it on";
  held.panel.Confirm();
  EXPECT_FALSE(held.panel.Holding());
  EXPECT_EQ(told, false);
}

TEST_F(ModalPanelTest, MessagesAreShownAsPlainText) {
  rig.panel.Choice("<b>Quota</b> exceeded", Record("ok"), "OK");
  // A QLabel left on automatic format would take the tags for rich text and show the word in bold.
  EXPECT_EQ(rig.messageText->textFormat(), Qt::PlainText);
  EXPECT_EQ(rig.Message(), "<b>Quota</b> exceeded");
}

// The rig sets its own button texts, so this test builds a panel with two bare buttons and no
// other widgets but the root. The labels must be there straight after Choice, without a frame
// having run.
TEST(ModalPanelLabels, TheFirstRequestShowsTheDefaultLabelsOfButtonsWithoutText) {
  QWidget root;
  auto* yes = new QPushButton(&root);
  auto* no = new QPushButton(&root);
  engine::Scene scene("modal", std::make_shared<engine::ManualClock>());
  auto& panel = scene.Add<ModalPanel>(ModalPanel::Widgets{.panelObject = &root, .yesButton = yes, .noButton = no},
                                      Vector2{});
  panel.Choice("Is this OK?", [] {}, [] {});
  EXPECT_EQ(yes->text(), "Yes");
  EXPECT_EQ(no->text(), "No");
}

TEST_F(ModalPanelTest, ASecondPanelStepsAside) {
  // No frame runs between adding and checking, so the second panel must already give way while it
  // is being added. Its empty widgets are no trouble to the rig's panel, which stays the instance.
  ModalPanel& second = rig.scene.Add<ModalPanel>(ModalPanel::Widgets{}, Vector2{});
  EXPECT_FALSE(second.Enabled());
  EXPECT_EQ(ModalPanel::Instance(), &rig.panel);
}

}  // namespace
}  // namespace marvisto
