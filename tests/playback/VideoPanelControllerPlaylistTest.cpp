/*
 * Checks that the playlist, the current position, the screens and the document's collections stay
 * in step while entries are added, stepped through, selected, moved and removed. Playlist changes
 * and the position are visible right after a call, whereas a new source needs frames before a
 * screen shows it. Most tests start from three loaded files on one screen; those that need several
 * screens, an empty playlist or uids of their own build a separate rig.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenRig.h"

namespace marvisto {
namespace {

std::vector<std::string> FileNames(const std::vector<PlayListItem>& playlist) {
  std::vector<std::string> names;
  for (const PlayListItem& item : playlist) names.push_back(item.fileName);
  return names;
}

std::vector<std::string> CollectionPaths(const Cuevane& document) {
  std::vector<std::string> paths;
  // A collection without a path is listed as an empty name instead of being skipped, so places in
  // the result match places in the document.
  for (const MarkCollection& collection : document.markCollections) paths.push_back(collection.FilePath.value_or(""));
  return paths;
}

using Names = std::vector<std::string>;

// One screen with a.mp4, b.mp4 and c.mp4 added one after another, each in the document.
class VideoPanelControllerPlaylistTest : public ::testing::Test {
 protected:
  VideoPanelControllerPlaylistTest() {
    for (const char* path : {"a.mp4", "b.mp4", "c.mp4"}) {
      rig.document->AddCollection(path);
      // Load waits until the source is shown, so each test starts with c.mp4 on screen and the
      // position at 2.
      rig.Load(path);
    }
  }

  void MakeCurrent(int index) {
    // Both name and uid are taken from the playlist, because SelectVideo ignores a pair that does
    // not belong together.
    const PlayListItem entry = controller.playlist.at(index);
    controller.SelectVideo(entry.fileName, entry.uid);
    rig.FramesUntilShown();
  }

  int UidAt(int index) const { return controller.playlist.at(index).uid; }

  ScreenRig rig;
  // Refers into the rig, which therefore has to be declared first.
  VideoPanelController& controller = *rig.controller;
};

TEST_F(VideoPanelControllerPlaylistTest, EachEntryGetsItsOwnUidCountingFromTheSeed) {
  // A rig of its own, since the fixture's has already handed out uids. The seed has to be set
  // before the first video is added.
  ScreenRig seeded;
  seeded.controller->playlistUniqueId = 7;
  for (const char* path : {"a.mp4", "b.mp4", "c.mp4"}) seeded.controller->SetVideo(path);
  const std::vector<PlayListItem> expected{{"a.mp4", 7}, {"b.mp4", 8}, {"c.mp4", 9}};
  EXPECT_EQ(seeded.controller->playlist, expected);
  // This holds the last uid given out, 9, and not the next one to give.
  EXPECT_EQ(seeded.controller->currentPUI, 9);
}

TEST(VideoPanelControllerVideoSetTest, RaisedOncePerAddedEntryAndNotWhenSteppingThrough) {
  ScreenRig rig;
  std::vector<PlayListItem> set;
  rig.controller->onVideoSet.AddListener(
      [&](const std::string& path, int uid, const VideoPanel&) { set.push_back({path, uid}); });
  rig.Load("a.mp4");
  rig.Load("b.mp4");
  // Steps from b.mp4 round to a.mp4, which is shown again but is no new entry. The recorded pairs
  // must still equal the two playlist items.
  rig.controller->NextVideo();
  rig.FramesUntilShown();
  EXPECT_EQ(set, rig.controller->playlist);
}

TEST_F(VideoPanelControllerPlaylistTest, TheLastAddedIsShownAndIsTheCurrentEntry) {
  EXPECT_EQ(rig.Handler(0).FilePath(), "c.mp4");
  // Previous and next go on from what the user sees.
  EXPECT_EQ(controller.playlistPosition, 2);
  EXPECT_EQ(FileNames(controller.playlist), (Names{"a.mp4", "b.mp4", "c.mp4"}));
}

TEST_F(VideoPanelControllerPlaylistTest, NextAndPreviousStepAndWrap) {
  MakeCurrent(0);
  controller.NextVideo();
  rig.FramesUntilShown();
  EXPECT_EQ(controller.playlistPosition, 1);
  EXPECT_EQ(rig.Handler(0).FilePath(), "b.mp4");
  EXPECT_TRUE(rig.Logged("next video selected. playlistPosition increased to: 1"));
  EXPECT_TRUE(rig.Logged("playListPosition: 1 new video: 'b.mp4'"));

  MakeCurrent(0);
  controller.PreviousVideo();
  rig.FramesUntilShown();
  EXPECT_EQ(controller.playlistPosition, 2);
  EXPECT_EQ(rig.Handler(0).FilePath(), "c.mp4");
  // The log line carries the step before wrapping: 0 minus 1 is logged as -1, while the position
  // itself ends at 2.
  EXPECT_TRUE(rig.Logged("previous video selected. playlistPosition increased to: -1"));

  MakeCurrent(2);
  controller.NextVideo();
  // 2 plus 1 runs past the end and wraps to 0. The position changes at once, so no frames are
  // needed.
  EXPECT_EQ(controller.playlistPosition, 0);
}

TEST(VideoPanelControllerEmptyPlaylistTest, NextAndPreviousDoNothing) {
  ScreenRig rig;
  rig.controller->NextVideo();
  rig.controller->PreviousVideo();
  rig.FramesUntilShown();
  EXPECT_EQ(rig.controller->playlistPosition, 0);
  EXPECT_TRUE(rig.sentToPanel.empty());
  // An empty playlist ends the call before anything is logged, sent or wrapped.
  EXPECT_TRUE(rig.log.empty());
}

TEST_F(VideoPanelControllerPlaylistTest, SelectingAnUnknownEntryChangesNothing) {
  // The name belongs to index 1 and the uid to index 0. Each exists, but no entry has both.
  controller.SelectVideo("b.mp4", UidAt(0));
  rig.FramesUntilShown();
  EXPECT_EQ(controller.playlistPosition, 2);
  EXPECT_EQ(rig.Handler(0).FilePath(), "c.mp4");
}

// The indexes current and removed count in the playlist before the removal, position in the one
// after it. An empty logged text means that the current entry stays and no new one is chosen.
struct RemovalCase {
  int current;
  int removed;
  const char* logged;
  int position;
  const char* shown;
};

class VideoPanelControllerRemovalTest : public VideoPanelControllerPlaylistTest,
                                        public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(VideoPanelControllerRemovalTest, RemovingAnEntryMovesThePositionAndShowsTheNewCurrent) {
  const RemovalCase& removal = GetParam();
  MakeCurrent(removal.current);
  const std::string removedPath = controller.playlist.at(removal.removed).fileName;
  // The index is turned into a uid while the playlist is still whole.
  controller.RemoveVideo(UidAt(removal.removed));
  rig.FramesUntilShown();
  EXPECT_EQ(controller.playlistPosition, removal.position);
  EXPECT_EQ(rig.Handler(0).FilePath(), removal.shown);
  EXPECT_EQ(controller.PlaylistCount(), 2);
  // Each file has a single entry here, so its collection goes with it.
  EXPECT_FALSE(rig.document->GetCollection(removedPath));
  if (*removal.logged) {
    EXPECT_TRUE(rig.Logged(removal.logged));
    EXPECT_TRUE(rig.Logged(std::string("setting video to: ") + removal.shown));
  }
}

// Removing 1 while on 1 lets c.mp4 slide into place 1. Removing the last while on it falls back to
// b.mp4. Removing 0 while on 2 shifts c.mp4 down to 1 without a change on screen, and removing 2
// while on 0 moves nothing.
INSTANTIATE_TEST_SUITE_P(Cases, VideoPanelControllerRemovalTest,
                         ::testing::Values(RemovalCase{1, 1, "should play next", 1, "c.mp4"},
                                           RemovalCase{2, 2, "should play previous", 1, "b.mp4"},
                                           RemovalCase{2, 0, "", 1, "c.mp4"}, RemovalCase{0, 2, "", 0, "a.mp4"}));

TEST_F(VideoPanelControllerPlaylistTest, RemovingEntriesUntilNoneIsLeftHidesTheFirstScreen) {
  // Goes from the back, so the remaining indexes keep their meaning.
  controller.RemoveVideo(UidAt(2));
  controller.RemoveVideo(UidAt(1));
  EXPECT_EQ(rig.firstVideoSelected, 3 + 1);
  controller.RemoveVideo(UidAt(0));
  EXPECT_TRUE(rig.Logged("all videos removed"));
  // With the last entry gone the screen is switched off and unloaded, and counter and seek bar go
  // back to their idle state.
  EXPECT_FALSE(rig.ScreenObject(0).ActiveSelf());
  EXPECT_FALSE(rig.Handler(0).HasFile());
  EXPECT_EQ(rig.noVideosLoaded, 1);
  EXPECT_EQ(rig.counter->text(), "00:00.00 / 00:00.00");
  EXPECT_FALSE(rig.seekSlider->isEnabled());
}

TEST_F(VideoPanelControllerPlaylistTest, RemovingOneOfTwoEntriesOfAFileKeepsItsMarks) {
  rig.Load("a.mp4");
  // Index 3 is the second entry of a.mp4. The collection belongs to the file, so it stays until
  // the last entry that uses it is removed.
  controller.RemoveVideo(UidAt(3));
  EXPECT_TRUE(rig.document->GetCollection("a.mp4")) << "the first entry still plays with them";
  controller.RemoveVideo(UidAt(0));
  EXPECT_FALSE(rig.document->GetCollection("a.mp4"));
}

TEST_F(VideoPanelControllerPlaylistTest, RemovingAnUnknownUidChangesNothing) {
  // Uids count up by one, so 100 past the first lies beyond the three in use.
  controller.RemoveVideo(UidAt(0) + 100);
  EXPECT_EQ(controller.PlaylistCount(), 3);
  EXPECT_EQ(CollectionPaths(*rig.document), (Names{"a.mp4", "b.mp4", "c.mp4"}));
}

TEST(VideoPanelControllerSharedUidTest, OneScreenRemovesTheLastEntryWithTheUid) {
  ScreenRig rig;
  // Written directly, since SetVideo would give each entry a different uid. With three matches the
  // one at the back goes.
  rig.controller->playlist = {{"a.mp4", 0}, {"b.mp4", 0}, {"c.mp4", 0}};
  rig.controller->RemoveVideo(0);
  EXPECT_EQ(FileNames(rig.controller->playlist), (Names{"a.mp4", "b.mp4"}));
}

TEST(VideoPanelControllerManyScreensTest, RemovalUnloadsEveryScreenShowingTheEntryAndKeepsThePosition) {
  ScreenRig rig(3);
  rig.controller->SetVideo("a.mp4");
  rig.controller->SetVideo("b.mp4");
  // The three sources fill screens 0 to 2, so a.mp4 is on the first and the last under two
  // different uids.
  rig.controller->SetVideo("a.mp4");
  rig.FramesUntilShown();
  rig.controller->playlistPosition = 1;
  rig.controller->RemoveVideo(rig.controller->playlist.at(2).uid);
  // Screens are matched by file: the first one is emptied too, although its own entry stays in the
  // playlist.
  EXPECT_FALSE(rig.Handler(0).HasFile());
  EXPECT_EQ(rig.Handler(1).FilePath(), "b.mp4");
  EXPECT_FALSE(rig.Handler(2).HasFile());
  EXPECT_EQ(FileNames(rig.controller->playlist), (Names{"a.mp4", "b.mp4"}));
  EXPECT_EQ(rig.controller->playlistPosition, 1);
  EXPECT_EQ(rig.noVideosLoaded + rig.firstVideoSelected, 3);
}

TEST(VideoPanelControllerManyScreensTest, RemoveAllUnloadsScreensAndWebcamsAndEmptiesThePlaylistForGood) {
  ScreenRig rig(3);
  FakeWebcam& webcam = rig.AddWebcam(" Cam");
  rig.controller->SetVideo("a.mp4");
  rig.controller->SetVideo("b.mp4");
  rig.controller->SetVideo("Webcam Stream: Cam");
  rig.FramesUntilShown();
  // A rate other than 1, so that the reset by the clearing can be seen.
  rig.Player(1).SetPlaybackRate(2);
  rig.controller->playlistPosition = 2;
  rig.controller->RemoveAllVideos();
  // Frames are stepped after the clearing as well, so a source arriving late would be caught by
  // the checks below.
  rig.FramesUntilShown();
  for (int screen = 0; screen < 3; ++screen) EXPECT_FALSE(rig.Handler(screen).HasFile()) << screen;
  EXPECT_EQ(rig.Player(1).PlaybackRate(), 1);
  EXPECT_TRUE(webcam.Released());
  EXPECT_EQ(rig.Display(2).Texture(), nullptr);
  EXPECT_TRUE(rig.controller->webcamTextures.empty());
  EXPECT_TRUE(rig.controller->playlist.empty());
  EXPECT_EQ(rig.noVideosLoaded, 1);
}

TEST(VideoPanelControllerManyScreensTest, SourceStillOnItsWayDoesNotReachAScreenAfterRemoveAll) {
  ScreenRig rig(2);
  rig.controller->SetVideo("a.mp4");
  // Called before any frame has passed, while a.mp4 is still being prepared. The pending source
  // has to be dropped and not merely unloaded later.
  rig.controller->RemoveAllVideos();
  rig.FramesUntilShown();
  EXPECT_FALSE(rig.Handler(0).HasFile());
  EXPECT_FALSE(rig.Handler(1).HasFile());
  EXPECT_TRUE(rig.sentToPanel.empty());
}

// position is the current entry before the move and movedPosition the one after. order is expected
// of both the playlist and the document.
struct MoveCase {
  const char* direction;
  int index;
  int position;
  Names order;
  int movedPosition;
};

class VideoPanelControllerMoveTest : public VideoPanelControllerPlaylistTest,
                                     public ::testing::WithParamInterface<MoveCase> {};

TEST_P(VideoPanelControllerMoveTest, SwapsWithTheNeighbourAndTheDocumentFollows) {
  controller.playlistPosition = GetParam().position;
  controller.MovePlaylistEntry(GetParam().direction, GetParam().index);
  EXPECT_EQ(FileNames(controller.playlist), GetParam().order);
  EXPECT_EQ(CollectionPaths(*rig.document), GetParam().order);
  EXPECT_EQ(controller.playlistPosition, GetParam().movedPosition);
}

// The first three cases change nothing: up at the top, down at the bottom and an unknown
// direction. After that the position follows the entry it stood on: c.mp4 moves from 2 to 1 and
// takes it along, b.mp4 is pushed from 1 to 2 by its neighbour, and a swap of 0 and 1 leaves
// position 2 alone.
INSTANTIATE_TEST_SUITE_P(Cases, VideoPanelControllerMoveTest,
                         ::testing::Values(MoveCase{"up", 0, 0, {"a.mp4", "b.mp4", "c.mp4"}, 0},
                                           MoveCase{"down", 2, 2, {"a.mp4", "b.mp4", "c.mp4"}, 2},
                                           MoveCase{"left", 1, 1, {"a.mp4", "b.mp4", "c.mp4"}, 1},
                                           MoveCase{"up", 2, 2, {"a.mp4", "c.mp4", "b.mp4"}, 1},
                                           MoveCase{"up", 2, 1, {"a.mp4", "c.mp4", "b.mp4"}, 2},
                                           MoveCase{"down", 0, 2, {"b.mp4", "a.mp4", "c.mp4"}, 2}));

TEST_F(VideoPanelControllerPlaylistTest, MoveWithAShorterDocumentStillMovesThePlaylist) {
  // c.mp4 has no collection now, so there is nothing to swap in the document and its order stays.
  rig.document->RemoveCollection("c.mp4");
  controller.MovePlaylistEntry("up", 2);
  EXPECT_EQ(FileNames(controller.playlist), (Names{"a.mp4", "c.mp4", "b.mp4"}));
  EXPECT_EQ(CollectionPaths(*rig.document), (Names{"a.mp4", "b.mp4"}));
}

TEST_F(VideoPanelControllerPlaylistTest, AMovedEntryTakesItsOwnCollectionPastOneThatIsNotInThePlaylist) {
  // A video left out when the presentation was opened keeps its place in the document.
  rig.document->markCollections.insert(rig.document->markCollections.begin(), MarkCollection("gone.mp4", "gone.mp4"));
  int changes = 0;
  controller.onDocumentChanged.AddListener([&changes] { ++changes; });
  controller.MovePlaylistEntry("up", 2);
  // The extra collection puts the document one place ahead of the playlist. Swapping by playlist
  // index would give gone, b, a, c, so collections have to be found by path.
  EXPECT_EQ(CollectionPaths(*rig.document), (Names{"gone.mp4", "a.mp4", "c.mp4", "b.mp4"}));
  controller.MovePlaylistEntry("up", 1);
  EXPECT_EQ(CollectionPaths(*rig.document), (Names{"gone.mp4", "c.mp4", "a.mp4", "b.mp4"}));
  EXPECT_EQ(changes, 2);
}

TEST(VideoPanelControllerManyScreensTest, RemovingTheLastEntryOfAFileTakesItsCollectionAndSaysSo) {
  ScreenRig rig(2);
  for (const char* path : {"a.mp4", "b.mp4", "a.mp4"}) {
    rig.document->AddCollection(path);
    rig.controller->SetVideo(path);
  }
  rig.FramesUntilShown();
  int changes = 0;
  // Attached after the setup, so the count covers the removal alone.
  rig.controller->onDocumentChanged.AddListener([&changes] { ++changes; });
  rig.controller->RemoveVideo(rig.controller->playlist.at(1).uid);
  // b.mp4 had one entry, so its collection goes. Both collections of a.mp4 stay, as AddCollection
  // was called for each of its entries.
  EXPECT_EQ(CollectionPaths(*rig.document), (Names{"a.mp4", "a.mp4"}));
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace marvisto

namespace marvisto {
namespace {

TEST(VideoPanelControllerRemoveShownTest, RemovingTheVideoOnTheScreenTakesItOffTheScreen) {
  ScreenRig rig;
  for (const char* path : {"a.mp4", "b.mp4", "c.mp4"}) rig.Load(path);
  // Without this the test would prove nothing: the entry removed next must be the one on screen.
  ASSERT_EQ(rig.Handler(0).FilePath(), "c.mp4");
  rig.controller->RemoveVideo(rig.controller->playlist.back().uid);
  rig.FramesUntilShown();
  EXPECT_EQ(rig.Handler(0).FilePath(), "b.mp4");
  EXPECT_EQ(rig.controller->playlistPosition, 1);
}

}  // namespace
}  // namespace marvisto
