/*
 * Checks the two gestures that open an options panel for a list entry: a right click on desktop
 * and a press held for one second on a phone. The fixture shows a small window with the mark list
 * visible and the video list and options hidden. Tests pass pointer events straight to the
 * activator, or through a watched widget, and step the clock by tenths of a second. A derived
 * fixture repeats the setup with Android as the running platform.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <memory>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "screens/InfoButtonOptionsPanelActivator.h"
#include "screens/PlatformCheck.h"

namespace marvisto {
namespace {

using PointerEvent = InfoButtonOptionsPanelActivator::PointerEvent;

class InfoButtonOptionsPanelActivatorTest : public testing::Test {
 protected:
  // The platform is a parameter because the activator receives the check while members are being
  // initialised, too early for a derived fixture to replace it in its own body.
  explicit InfoButtonOptionsPanelActivatorTest(PlatformCheck platform = {{RuntimePlatform::LinuxPlayer},
                                                                         RuntimePlatform::LinuxPlayer})
      : platformCheck(std::move(platform)) {
    root.resize(400, 300);
    // Hidden before the window is shown: show() also reveals children that were not hidden
    // explicitly, and the options panel would then start out visible.
    videoPanel->hide();
    optionsPanel->hide();
    entry->setGeometry(0, 0, 100, 40);
    root.show();
    Frames(1);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock->Advance(0.1);
      scene.Tick();
    }
  }

  bool OptionsShown() const { return optionsPanel->isVisible(); }

  PlatformCheck platformCheck;
  QWidget root;
  QWidget* videoPanel = new QWidget(&root);
  QWidget* markPanel = new QWidget(&root);
  QWidget* optionsPanel = new QWidget(&root);
  QWidget* entry = new QWidget(markPanel);
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
  engine::Scene scene{"lists", clock};
  InfoButtonOptionsPanelActivator& activator =
      scene.Add<InfoButtonOptionsPanelActivator>(platformCheck, videoPanel, markPanel, optionsPanel);
};

TEST_F(InfoButtonOptionsPanelActivatorTest, ARightClickOnAMarkEntryOpensTheOptions) {
  activator.DetectRightClick({Qt::LeftButton, entry});
  EXPECT_FALSE(OptionsShown());
  activator.DetectRightClick({Qt::RightButton, entry});
  EXPECT_TRUE(OptionsShown());
}

TEST_F(InfoButtonOptionsPanelActivatorTest, AHiddenTargetOpensNothing) {
  // The entry itself is not hidden, but a widget inside a hidden parent is not visible either, and
  // that is what has to block the click.
  markPanel->hide();
  activator.DetectRightClick({Qt::RightButton, entry});
  EXPECT_FALSE(OptionsShown());
}

TEST_F(InfoButtonOptionsPanelActivatorTest, WithTheVideoListShownTheEntrysOwnPartIsTheTarget) {
  videoPanel->show();
  auto* videoEntry = new QWidget(videoPanel);
  auto* ownPart = new QWidget(videoEntry);
  // A child added to a parent that is already visible stays invisible until it is shown, so
  // without this call the entry could not serve as a visible one.
  videoEntry->show();
  ownPart->hide();
  activator.DetectRightClick({Qt::RightButton, videoEntry});
  EXPECT_FALSE(OptionsShown());
  ownPart->show();
  activator.DetectRightClick({Qt::RightButton, videoEntry});
  EXPECT_TRUE(OptionsShown());
}

TEST_F(InfoButtonOptionsPanelActivatorTest, OnDesktopAHeldPressOpensNothing) {
  activator.DetectPointerDown({Qt::LeftButton, entry});
  // 1.5 s, longer than the hold that opens the panel on a phone.
  Frames(15);
  EXPECT_FALSE(OptionsShown());
}

TEST_F(InfoButtonOptionsPanelActivatorTest, AWatchedEntryForwardsTheMouse) {
  activator.Watch(*entry);
  // Sends a real press and release to the entry, at a point inside its 100 by 40 area, so the
  // event reaches the activator through Watch and not by a direct call.
  QTest::mouseClick(entry, Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_TRUE(OptionsShown());
}

class InfoButtonOptionsPanelActivatorOnPhoneTest : public InfoButtonOptionsPanelActivatorTest {
 protected:
  InfoButtonOptionsPanelActivatorOnPhoneTest()
      : InfoButtonOptionsPanelActivatorTest({{RuntimePlatform::Android}, RuntimePlatform::Android}) {}
};

TEST_F(InfoButtonOptionsPanelActivatorOnPhoneTest, APressHeldOneSecondOpensTheOptions) {
  activator.DetectPointerDown({Qt::LeftButton, entry});
  // Nine frames make 0.9 s, just short of the limit; the tenth completes the second.
  Frames(9);
  EXPECT_FALSE(OptionsShown());
  Frames(1);
  EXPECT_TRUE(OptionsShown());
}

TEST_F(InfoButtonOptionsPanelActivatorOnPhoneTest, AReleaseBeforeTheSecondOpensNothing) {
  activator.DetectPointerDown({Qt::LeftButton, entry});
  Frames(9);
  activator.DetectPointerUp({Qt::LeftButton, entry});
  // 1.9 s after the press, so a hold that was still being counted despite the release would have
  // opened the panel by now.
  Frames(10);
  EXPECT_FALSE(OptionsShown());
}

TEST_F(InfoButtonOptionsPanelActivatorOnPhoneTest, RightClicksDoNothingOnPhones) {
  activator.DetectRightClick({Qt::RightButton, entry});
  EXPECT_FALSE(OptionsShown());
}

}  // namespace
}  // namespace marvisto
