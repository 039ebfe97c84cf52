#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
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
