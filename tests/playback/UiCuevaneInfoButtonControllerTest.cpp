/*
 * Checks a scrolling list of marks in which each mark has a row object, while far fewer button
 * widgets draw the rows near the view. Tests add rows through the controller, let posted events
 * run so that the widgets appear, and then compare the controller's order with what the scroll
 * area shows. They also click on the widgets to see that the right actions run. The last test
 * connects the list to a ScreenRig and follows a click through to the player.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScreenRig.h"
#include "playback/CuevaneInfoButton.h"
#include "playback/UiCuevaneInfoButtonController.h"

namespace marvisto {
namespace {

class UiCuevaneInfoButtonControllerTest : public ::testing::Test {
 protected:
  UiCuevaneInfoButtonControllerTest() {
    // A fixed size decides how many rows fit, and the list must be shown because the helpers count
    // visible widgets.
    markList.resize(300, 400);
    markList.show();
  }

  // Adds a speed mark of 1.5 in which the time alone tells rows apart; the two actions may be left
  // empty.
  MarkListRow* Add(double time, std::function<void()> onRemove = {}, std::function<void()> onEdit = {}) {
    return controller.AddButton(time, 1.5, 0, "talk", MarkType::Speed, std::move(onRemove), std::move(onEdit));
  }

  std::vector<double> ListedTimes() const {
    std::vector<double> times;
    for (const MarkListRow* row : controller.ListedButtons()) times.push_back(row->MarkTime());
    return times;
  }

  // The times of the row widgets shown in the list's view, top first.
  std::vector<double> TimesInView() const { return TimesInViewOf(markList); }

  static std::vector<double> TimesInViewOf(const QScrollArea& list) {
    const QWidget* content = list.widget();
    // Scrolling moves the content up, so its y is negative: at -250 the view begins at 250 in the
    // content's own coordinates, in which the buttons' positions are given.
    const QRect view(QPoint(0, -content->y()), list.viewport()->size());
    std::vector<const CuevaneInfoButton*> shown;
    for (const CuevaneInfoButton* button : content->findChildren<CuevaneInfoButton*>()) {
      if (button->isVisible() && button->geometry().intersects(view)) shown.push_back(button);
    }
    // Child widgets come in no useful order, above all when they are reused, so they are sorted by
    // their place on screen.
    std::ranges::sort(shown, {}, [](const CuevaneInfoButton* button) { return button->y(); });
    std::vector<double> times;
    for (const CuevaneInfoButton* button : shown) times.push_back(button->MarkTime());
    return times;
  }

  CuevaneInfoButton& Shown(const MarkListRow* row) const {
    CuevaneInfoButton* button = controller.ShownButton(row);
    // Throwing makes the test fail here, where a null button would otherwise be dereferenced.
    if (button == nullptr) throw std::logic_error("the row is not shown");
    return *button;
  }

  // The list shows new buttons once the current event is over.
  static void Settle() { QCoreApplication::sendPostedEvents(); }
  // Widgets passed to deleteLater() wait for an event loop, and none runs here; asking for this
  // event type by name deletes them now.
  static void DeleteLaterNow() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  QScrollArea markList;
  UiCuevaneInfoButtonController controller{markList};
};

TEST_F(UiCuevaneInfoButtonControllerTest, ButtonsAddedOutOfOrderAreListedByTime) {
  MarkListRow* first = Add(30);
  Add(10);
  Add(20);
  MarkListRow* tie = Add(30);
  EXPECT_EQ(ListedTimes(), (std::vector<double>{10, 20, 30, 30}));
  // Rows with equal times keep the order in which they were added.
  EXPECT_EQ(controller.ListedButtons()[2], first);
  EXPECT_EQ(controller.ListedButtons()[3], tie);
  // InfoButtons() keeps the order of adding, so its first entry is the mark at 30, not the
  // earliest one.
  EXPECT_EQ(controller.InfoButtons().front(), first);
}

TEST_F(UiCuevaneInfoButtonControllerTest, ButtonShowsTheMarkAndTheVideosName) {
  MarkListRow* loop = controller.AddButton(20, 30, 3, "talk", MarkType::Loop, {}, {});
  EXPECT_EQ(loop->Information(), "Start: 00:20.00\nEnd: 00:30.00\nLooping: 3x");
  EXPECT_EQ(loop->FileName(), "talk");
  // The three lines of a loop are set closer, at 0.75; the two lines of a jump, checked further
  // down, have 1.0.
  EXPECT_FLOAT_EQ(loop->LineSpacing(), 0.75F);
  Settle();
  CuevaneInfoButton& shown = Shown(loop);
  EXPECT_TRUE(shown.isVisible());
  EXPECT_EQ(shown.Information(), loop->Information());
  EXPECT_FLOAT_EQ(shown.LineSpacing(), 0.75F);
  EXPECT_EQ(shown.height(), shown.sizeHint().height());
  controller.RenameAll("keynote");
  EXPECT_EQ(loop->FileName(), "keynote");
  EXPECT_EQ(shown.FileName(), "keynote");
}

TEST_F(UiCuevaneInfoButtonControllerTest, UnknownKindAddsNoButton) {
  // 9 is no known kind. The exception must come before anything is stored, as both lists are
  // checked for leftovers.
  EXPECT_THROW(controller.AddButton(1, 1, 0, "talk", static_cast<MarkType>(9), {}, {}), std::invalid_argument);
  EXPECT_TRUE(controller.InfoButtons().empty());
  EXPECT_TRUE(controller.ListedButtons().empty());
}

TEST_F(UiCuevaneInfoButtonControllerTest, RemoveButtonRunsTheActionThenTakesTheButtonAway) {
  std::vector<std::size_t> countsDuringRemove;
  Add(10);
  MarkListRow* row = Add(20, [&] { countsDuringRemove.push_back(controller.InfoButtons().size()); });
  Settle();
  CuevaneInfoButton& button = Shown(row);
  QTest::mouseClick(&button, Qt::LeftButton, {}, button.RemoveButtonRect().center());
  // The action still sees both rows; the row is taken away after it returns.
  EXPECT_EQ(countsDuringRemove, std::vector<std::size_t>{2});
  EXPECT_EQ(ListedTimes(), std::vector<double>{10});
  EXPECT_EQ(controller.InfoButtons().size(), 1U);
  // No Settle() comes between the click and this reading, so the removed widget has to leave the
  // view at once.
  EXPECT_EQ(TimesInView(), std::vector<double>{10});
}

TEST_F(UiCuevaneInfoButtonControllerTest, EditButtonRunsItsActionOnly) {
  int edits = 0;
  int removes = 0;
  MarkListRow* row = Add(10, [&] { ++removes; }, [&] { ++edits; });
  Settle();
  CuevaneInfoButton& button = Shown(row);
  QTest::mouseClick(&button, Qt::LeftButton, {}, button.EditButtonRect().center());
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(removes, 0);
  EXPECT_EQ(controller.InfoButtons().size(), 1U);
}

TEST_F(UiCuevaneInfoButtonControllerTest, RemoveAllAndRemoveButtonEmptyTheList) {
  MarkListRow* kept = Add(10);
  MarkListRow* edited = Add(20);
  Settle();
  controller.RemoveButton(edited);
  // The second call names a row that is no longer listed and must change nothing.
  controller.RemoveButton(edited);
  EXPECT_EQ(ListedTimes(), std::vector<double>{10});
  EXPECT_EQ(TimesInView(), std::vector<double>{10});
  CuevaneInfoButton& shown = Shown(kept);
  controller.RemoveAll();
  EXPECT_TRUE(controller.InfoButtons().empty());
  // The widget is hidden, not destroyed on the spot, so the reference taken before can still be
  // read.
  EXPECT_TRUE(shown.isHidden());
  EXPECT_TRUE(controller.ListedButtons().empty());
}

TEST_F(UiCuevaneInfoButtonControllerTest, RowsScrolledIntoViewAfterARebuildAreShownInOrder) {
  for (int i = 1; i <= 200; ++i) Add(i);
  Settle();
  QScrollBar& scroll = *markList.verticalScrollBar();
  // Scrolls to the middle first, so the rebuild starts from a view that is not at the top.
  scroll.setValue(scroll.maximum() / 2);
  // The rebuild brings other times, in an order of its own.
  std::vector<double> times(200);
  // Gives 0.5, 1.5 and so on up to 199.5, none of which equals a time from before the rebuild.
  std::iota(times.begin(), times.end(), 0.5);
  std::vector<double> shuffled = times;
  // The fixed seed gives the same order on each run, so a failure can be repeated.
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  controller.RemoveAll();
  for (const double time : shuffled) Add(time);
  Settle();
  DeleteLaterNow();
  ASSERT_EQ(ListedTimes(), times);
  // The 7 extra pixels give a position that was not picked to fit the row height.
  for (const int position : {0, scroll.maximum() / 3, scroll.maximum() / 2 + 7, scroll.maximum()}) {
    scroll.setValue(position);
    Settle();
    const std::vector<double> inView = TimesInView();
    ASSERT_GE(inView.size(), 3U) << "at " << position;
    // The rows in view are the marks in a row, without one missing.
    const auto first = std::find(times.begin(), times.end(), inView.front());
    ASSERT_NE(first, times.end());
    // Starting from the first time in view, the rest must match the sorted times one for one; a
    // missing, doubled or misplaced row breaks the match.
    EXPECT_TRUE(std::equal(inView.begin(), inView.end(), first)) << "at " << position;
  }
  EXPECT_EQ(TimesInView().back(), 199.5);
}

TEST_F(UiCuevaneInfoButtonControllerTest, ReusedButtonsShowTheirNewMarksAndRunTheirNewActions) {
  int oldRemoves = 0;
  Add(10, [&] { ++oldRemoves; });
  controller.AddButton(20, 30, 0, "talk", MarkType::Jump, [&] { ++oldRemoves; }, {});
  controller.AddButton(40, 50, 3, "talk", MarkType::Loop, [&] { ++oldRemoves; }, {});
  // Widgets for the old marks must exist before the rebuild, or there would be nothing to reuse.
  Settle();
  // Drawn, as rows on screen are.
  for (CuevaneInfoButton* button : markList.widget()->findChildren<CuevaneInfoButton*>()) button->grab();
  controller.RemoveAll();
  int newRemoves = 0;
  // The same times with other ends and kinds: nothing of the old marks may show.
  QScrollArea freshList;
  freshList.resize(markList.size());
  freshList.show();
  UiCuevaneInfoButtonController fresh{freshList};
  // Both lists get the same three marks. The first has shown others before, the second is new and
  // serves as the pattern for the pictures compared below.
  for (UiCuevaneInfoButtonController* list : {&controller, &fresh}) {
    list->AddButton(10, 2, 0, "keynote", MarkType::Speed, [&] { ++newRemoves; }, {});
    list->AddButton(20, 35, 0, "keynote", MarkType::Jump, [&] { ++newRemoves; }, {});
    list->AddButton(40, 45, 0, "keynote", MarkType::Jump, [&] { ++newRemoves; }, {});
  }
  Settle();
  DeleteLaterNow();
  std::vector<CuevaneInfoButton*> listed;
  for (const MarkListRow* row : controller.ListedButtons()) listed.push_back(&Shown(row));
  ASSERT_EQ(listed.size(), 3U);
  EXPECT_EQ(listed[0]->Information(), "2x speed\nAt: 00:10.00");
  EXPECT_EQ(listed[1]->Information(), "Start: 00:20.00\nEnd: 00:35.00");
  EXPECT_EQ(listed[2]->Information(), "Start: 00:40.00\nEnd: 00:45.00");
  EXPECT_FLOAT_EQ(listed[2]->LineSpacing(), 1.0F);
  for (std::size_t i = 0; i < listed.size(); ++i) {
    EXPECT_EQ(listed[i]->FileName(), "keynote");
    EXPECT_TRUE(listed[i]->isVisible());
    // Drawn as a button new to a list draws the same mark.
    EXPECT_EQ(listed[i]->grab().toImage(), fresh.ShownButton(fresh.ListedButtons()[i])->grab().toImage())
        << "row " << i;
  }
  // The middle widget now stands for the jump at 20: its new action must run once, the old ones
  // not at all, leaving 10 and 40.
  QTest::mouseClick(listed[1], Qt::LeftButton, {}, listed[1]->RemoveButtonRect().center());
  EXPECT_EQ(newRemoves, 1);
  EXPECT_EQ(oldRemoves, 0);
  EXPECT_EQ(ListedTimes(), (std::vector<double>{10, 40}));
}

TEST_F(UiCuevaneInfoButtonControllerTest, ListTallerThanAnyWidgetShowsEveryPartInOrder) {
  // Rows of about 50 pixels: far more than the 16,777,215 a widget may be tall.
  constexpr int rows = 400000;
  // At about 50 pixels each, 400000 rows need some 20 million pixels. A row's time equals its
  // place in the sorted list, so neighbours must differ by exactly 1 wherever the view stands.
  std::vector<int> order(rows);
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), std::mt19937(3));
  for (const int time : order) Add(time);
  Settle();
  QScrollBar& scroll = *markList.verticalScrollBar();
  for (const int position : {0, scroll.maximum() / 2, scroll.maximum()}) {
    scroll.setValue(position);
    Settle();
    const std::vector<double> inView = TimesInView();
    ASSERT_GE(inView.size(), 3U) << "at " << position;
    for (std::size_t i = 1; i < inView.size(); ++i) EXPECT_EQ(inView[i], inView[i - 1] + 1) << "at " << position;
    // The two ends are checked by value, as a run of neighbours alone would not show that the
    // first and last rows can be reached.
    if (position == scroll.maximum()) {
      EXPECT_EQ(inView.back(), rows - 1);
    }
    if (position == 0) {
      EXPECT_EQ(inView.front(), 0);
    }
  }
  // A few widgets serve them all.
  EXPECT_LT(markList.widget()->findChildren<CuevaneInfoButton*>().size(), 100U);
}

TEST(CuevaneInfoButtonSeekTest, ClickingTheButtonSeeksEveryScreenToTheMark) {
  ScreenRig rig;
  rig.Load("a.mp4");
  QScrollArea markList;
  markList.resize(300, 400);
  markList.show();
  UiCuevaneInfoButtonController controller{markList};
  // The other tests leave this unset; here it links the list to the rig, so that a click can reach
  // the players.
  controller.vpc = rig.controller;
  const MarkListRow* row = controller.AddButton(75.5, 2, 0, "a", MarkType::Zoom, {}, {});
  // Lets the list create the widget for the new row; before that there may be none to click.
  QCoreApplication::sendPostedEvents();
  CuevaneInfoButton* button = controller.ShownButton(row);
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(30, button->height() / 2));
  // The mark's 75.5 s are 75500 ms for the player, which reports a seek target at once, so no
  // frame has to run first.
  EXPECT_EQ(rig.Player(0).CurrentTimeMs(), 75500);
}

}  // namespace
}  // namespace marvisto
