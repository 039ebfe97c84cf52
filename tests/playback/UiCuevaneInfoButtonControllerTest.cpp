#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

#include "ScreenRig.h"
#include "playback/CuevaneInfoButton.h"
#include "playback/UiCuevaneInfoButtonController.h"

namespace marvisto {
namespace {

class UiCuevaneInfoButtonControllerTest : public ::testing::Test {
 protected:
  UiCuevaneInfoButtonControllerTest() {
    markList.resize(300, 400);
    markList.show();
  }

  CuevaneInfoButton* Add(double time, std::function<void()> onRemove = {}, std::function<void()> onEdit = {}) {
    return controller.AddButton(time, 1.5, 0, "talk", MarkType::Speed, std::move(onRemove), std::move(onEdit));
  }

  std::vector<double> ListedTimes() const {
    std::vector<double> times;
    for (const CuevaneInfoButton* button : controller.ListedButtons()) times.push_back(button->MarkTime());
    return times;
  }

  // The listed buttons the list's view covers, top first; each must be shown.
  std::vector<double> TimesInView() const {
    const QWidget* content = markList.widget();
    const QRect view(QPoint(0, -content->y()), markList.viewport()->size());
    std::vector<double> times;
    for (const CuevaneInfoButton* button : controller.ListedButtons()) {
      if (!button->geometry().intersects(view)) continue;
      EXPECT_TRUE(button->isVisible()) << "the row of " << button->MarkTime() << " is in view but not shown";
      times.push_back(button->MarkTime());
    }
    return times;
  }

  // The list shows new buttons once the current event is over.
  static void Settle() { QCoreApplication::sendPostedEvents(); }
  static void DeleteLaterNow() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  QScrollArea markList;
  UiCuevaneInfoButtonController controller{markList};
};

TEST_F(UiCuevaneInfoButtonControllerTest, ButtonsAddedOutOfOrderAreListedByTime) {
  CuevaneInfoButton* first = Add(30);
  Add(10);
  Add(20);
  CuevaneInfoButton* tie = Add(30);
  EXPECT_EQ(ListedTimes(), (std::vector<double>{10, 20, 30, 30}));
  EXPECT_EQ(controller.ListedButtons()[2], first);
  EXPECT_EQ(controller.ListedButtons()[3], tie);
  EXPECT_EQ(controller.InfoButtons().front(), first);
}

TEST_F(UiCuevaneInfoButtonControllerTest, ButtonShowsTheMarkAndTheVideosName) {
  CuevaneInfoButton* loop = controller.AddButton(20, 30, 3, "talk", MarkType::Loop, {}, {});
  EXPECT_EQ(loop->Information(), "Start: 00:20.00\nEnd: 00:30.00\nLooping: 3x");
  EXPECT_EQ(loop->FileName(), "talk");
  EXPECT_FLOAT_EQ(loop->LineSpacing(), 0.75F);
  Settle();
  EXPECT_TRUE(loop->isVisible());
  EXPECT_GT(loop->height(), 0);
  controller.RenameAll("keynote");
  EXPECT_EQ(loop->FileName(), "keynote");
}

TEST_F(UiCuevaneInfoButtonControllerTest, UnknownKindAddsNoButton) {
  EXPECT_THROW(controller.AddButton(1, 1, 0, "talk", static_cast<MarkType>(9), {}, {}), std::invalid_argument);
  EXPECT_TRUE(controller.InfoButtons().empty());
  EXPECT_TRUE(controller.ListedButtons().empty());
}

TEST_F(UiCuevaneInfoButtonControllerTest, RemoveButtonRunsTheActionThenTakesTheButtonAway) {
  std::vector<std::size_t> countsDuringRemove;
  Add(10);
  CuevaneInfoButton* button = Add(20, [&] { countsDuringRemove.push_back(controller.InfoButtons().size()); });
  QPointer<CuevaneInfoButton> watched(button);
  Settle();
  QTest::mouseClick(button, Qt::LeftButton, {}, button->RemoveButtonRect().center());
  EXPECT_EQ(countsDuringRemove, std::vector<std::size_t>{2});
  EXPECT_EQ(ListedTimes(), std::vector<double>{10});
  EXPECT_EQ(controller.InfoButtons().size(), 1U);
  DeleteLaterNow();
  EXPECT_TRUE(watched.isNull());
}

TEST_F(UiCuevaneInfoButtonControllerTest, EditButtonRunsItsActionOnly) {
  int edits = 0;
  int removes = 0;
  CuevaneInfoButton* button = Add(10, [&] { ++removes; }, [&] { ++edits; });
  Settle();
  QTest::mouseClick(button, Qt::LeftButton, {}, button->EditButtonRect().center());
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(removes, 0);
  EXPECT_EQ(controller.InfoButtons().size(), 1U);
}

TEST_F(UiCuevaneInfoButtonControllerTest, RemoveAllAndRemoveButtonEmptyTheList) {
  QPointer<CuevaneInfoButton> kept(Add(10));
  CuevaneInfoButton* edited = Add(20);
  controller.RemoveButton(edited);
  controller.RemoveButton(edited);
  EXPECT_EQ(ListedTimes(), std::vector<double>{10});
  controller.RemoveAll();
  EXPECT_TRUE(controller.InfoButtons().empty());
  EXPECT_TRUE(kept->isHidden());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(kept.isNull());
  EXPECT_TRUE(controller.ListedButtons().empty());
}

TEST_F(UiCuevaneInfoButtonControllerTest, RowsScrolledIntoViewAfterARebuildAreShownInOrder) {
  for (int i = 1; i <= 200; ++i) Add(i);
  Settle();
  QScrollBar& scroll = *markList.verticalScrollBar();
  scroll.setValue(scroll.maximum() / 2);
  // The rebuild brings other times, in an order of its own.
  std::vector<double> times(200);
  std::iota(times.begin(), times.end(), 0.5);
  std::vector<double> shuffled = times;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  controller.RemoveAll();
  for (const double time : shuffled) Add(time);
  Settle();
  DeleteLaterNow();
  ASSERT_EQ(ListedTimes(), times);
  for (const int position : {0, scroll.maximum() / 3, scroll.maximum() / 2 + 7, scroll.maximum()}) {
    scroll.setValue(position);
    Settle();
    const std::vector<double> inView = TimesInView();
    ASSERT_GE(inView.size(), 3U) << "at " << position;
    // The rows in view are the marks in a row, without one missing.
    const auto first = std::find(times.begin(), times.end(), inView.front());
    ASSERT_NE(first, times.end());
    EXPECT_TRUE(std::equal(inView.begin(), inView.end(), first)) << "at " << position;
  }
  EXPECT_EQ(TimesInView().back(), 199.5);
}

TEST_F(UiCuevaneInfoButtonControllerTest, ReusedButtonsShowTheirNewMarksAndRunTheirNewActions) {
  int oldRemoves = 0;
  Add(10, [&] { ++oldRemoves; });
  controller.AddButton(20, 30, 0, "talk", MarkType::Jump, [&] { ++oldRemoves; }, {});
  controller.AddButton(40, 50, 3, "talk", MarkType::Loop, [&] { ++oldRemoves; }, {});
  Settle();
  // Drawn, as rows on screen are.
  for (CuevaneInfoButton* button : controller.ListedButtons()) button->grab();
  controller.RemoveAll();
  int newRemoves = 0;
  // The same times with other ends and kinds: nothing of the old marks may show.
  QScrollArea freshList;
  freshList.resize(markList.size());
  freshList.show();
  UiCuevaneInfoButtonController fresh{freshList};
  for (UiCuevaneInfoButtonController* list : {&controller, &fresh}) {
    list->AddButton(10, 2, 0, "keynote", MarkType::Speed, [&] { ++newRemoves; }, {});
    list->AddButton(20, 35, 0, "keynote", MarkType::Jump, [&] { ++newRemoves; }, {});
    list->AddButton(40, 45, 0, "keynote", MarkType::Jump, [&] { ++newRemoves; }, {});
  }
  Settle();
  DeleteLaterNow();
  const std::vector<CuevaneInfoButton*> listed = controller.ListedButtons();
  ASSERT_EQ(listed.size(), 3U);
  EXPECT_EQ(listed[0]->Information(), "2x speed\nAt: 00:10.00");
  EXPECT_EQ(listed[1]->Information(), "Start: 00:20.00\nEnd: 00:35.00");
  EXPECT_EQ(listed[2]->Information(), "Start: 00:40.00\nEnd: 00:45.00");
  EXPECT_FLOAT_EQ(listed[2]->LineSpacing(), 1.0F);
  for (std::size_t i = 0; i < listed.size(); ++i) {
    EXPECT_EQ(listed[i]->FileName(), "keynote");
    EXPECT_TRUE(listed[i]->isVisible());
    // Drawn as a button new to a list draws the same mark.
    EXPECT_EQ(listed[i]->grab().toImage(), fresh.ListedButtons()[i]->grab().toImage()) << "row " << i;
  }
  QTest::mouseClick(listed[1], Qt::LeftButton, {}, listed[1]->RemoveButtonRect().center());
  EXPECT_EQ(newRemoves, 1);
  EXPECT_EQ(oldRemoves, 0);
  EXPECT_EQ(ListedTimes(), (std::vector<double>{10, 40}));
}

TEST(CuevaneInfoButtonSeekTest, ClickingTheButtonSeeksEveryScreenToTheMark) {
  ScreenRig rig;
  rig.Load("a.mp4");
  QScrollArea markList;
  markList.resize(300, 400);
  markList.show();
  UiCuevaneInfoButtonController controller{markList};
  controller.vpc = rig.controller;
  CuevaneInfoButton* button = controller.AddButton(75.5, 2, 0, "a", MarkType::Zoom, {}, {});
  QCoreApplication::sendPostedEvents();
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(30, button->height() / 2));
  EXPECT_EQ(rig.Player(0).CurrentTimeMs(), 75500);
}

}  // namespace
}  // namespace marvisto
