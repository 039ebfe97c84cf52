/*
 * Checks that a change of window size makes the mark icons and the mark buttons be built anew,
 * once per change and not on later frames. The fixture feeds the watcher a size from its own
 * field, each test alters that field and runs frames, and a rebuild shows as a changed list of
 * icon ids.
 */
#include <gtest/gtest.h>

#include <QSize>
#include <vector>

#include "AuthoringRig.h"
#include "marks/SeekBarResizeWatcher.h"

namespace marvisto {
namespace {

using test::AuthoringRig;

class SeekBarResizeWatcherTest : public testing::Test {
 protected:
  std::vector<MarkIconId> IconIds() const {
    std::vector<MarkIconId> ids;
    for (const MarkIcon& icon : rig.placer->MarkIcons()) ids.push_back(*icon.iconObject);
    return ids;
  }
  std::vector<MarkListRow*> Buttons() const { return rig.infoButtons->InfoButtons(); }

  // The size callback reads this member through the captured fixture, so assigning to it is how a
  // test resizes the window. It stands before the watcher so that it is set before any call.
  QSize window{1280, 720};
  AuthoringRig rig{AuthoringRig::Document({{MarkType::Speed, 2, 0.5F}, {MarkType::Jump, 10, 20}})};
  SeekBarResizeWatcher& watcher = rig.rig.GetScene().Add<SeekBarResizeWatcher>(
      SeekBarResizeWatcher::Parts{rig.Engine(), *rig.infoButtons, rig.Panels(), *rig.placer},
      [this] { return window; });
};

TEST_F(SeekBarResizeWatcherTest, RebuildsTheIconsAndButtonsOncePerSizeChange) {
  rig.rig.Frames(2);
  const std::vector<MarkIconId> before = IconIds();
  // The two marks of the fixture give three icons but two buttons.
  ASSERT_EQ(before.size(), 3U);
  ASSERT_EQ(Buttons().size(), 2U);

  window = {1000, 720};
  rig.rig.Frame();
  const std::vector<MarkIconId> afterResize = IconIds();
  ASSERT_EQ(afterResize.size(), 3U);
  EXPECT_NE(afterResize, before);
  EXPECT_EQ(Buttons().size(), 2U);

  rig.rig.Frames(3);
  EXPECT_EQ(IconIds(), afterResize);

  window = {1000, 600};
  rig.rig.Frame();
  EXPECT_NE(IconIds(), afterResize);
  EXPECT_EQ(IconIds().size(), 3U);
}

TEST_F(SeekBarResizeWatcherTest, WithoutACurrentVideoNothingHappensAndTheSizeIsNotTaken) {
  rig.rig.Frame();
  const std::vector<VideoPanel> screens = rig.Panels().videoPanels;
  rig.Panels().videoPanels.clear();
  ASSERT_EQ(rig.Panels().GetCurrentVideoPanelHandler(), nullptr);
  const std::vector<MarkIconId> before = IconIds();
  const std::vector<MarkListRow*> buttonsBefore = Buttons();
  window = {800, 450};
  rig.rig.Frames(3);
  EXPECT_EQ(IconIds(), before);
  EXPECT_EQ(Buttons(), buttonsBefore);

  rig.Panels().videoPanels = screens;
  rig.rig.Frame();
  const std::vector<MarkIconId> rebuilt = IconIds();
  EXPECT_NE(rebuilt, before) << "the size seen without a video was not taken";
  EXPECT_EQ(rebuilt.size(), 3U);
  // One more frame at the same size must keep the ids, so the delayed size is also handled just
  // once.
  rig.rig.Frame();
  EXPECT_EQ(IconIds(), rebuilt);
}

}  // namespace
}  // namespace marvisto
