/*
 * Tests how a music playlist is measured, ordered and kept at the video's time. Added tracks wait
 * for a probe on a second player and enter Tracks() some frames later, so tests usually go through
 * AddTracks, which runs frames until probing ends. A track starts at the sum of the durations
 * before it, and a sync picks the track that covers the video time. If that track needs another
 * file, the seek finishes over the following frames, which is why many checks run two frames after
 * a sync.
 */
#include <gtest/gtest.h>

#include <QSlider>

#include "ScreenRig.h"
#include "playback/PlaylistController.h"

namespace marvisto {
namespace {

// The editor's music wiring on top of one screen: a hidden music player, a second one that only
// measures durations, and the music slider. Durations come from the rig's table.
class PlaylistControllerTest : public ::testing::Test {
 protected:
  PlaylistControllerTest() {
    rig.durations.insert({{"theme.mp3", 60000}, {"song.mp3", 90000}, {"short.mp3", 30000}, {"silent.mp3", 0}});
    const auto lookup = [this](const std::string& path) {
      const auto found = rig.durations.find(path);
      // A path missing from the table gives -1, while silent.mp3 is listed with 0. The lambda
      // reads the live table, so a test can make a file fail later by erasing its entry.
      return found == rig.durations.end() ? -1.0 : found->second;
    };
    musicPlayer = &rig.scene.Add<SimulatedPlayer>(lookup, 0);
    probePlayer = &rig.scene.Add<SimulatedPlayer>(lookup, 0);
    music.mediaPlayer = musicPlayer;
    checker.mediaPlayer = probePlayer;
    // Keeps the order and number of loads on the probe player, so a file probed twice or out of
    // turn shows up.
    checker.onFileLoaded.AddListener([this] { probed.push_back(checker.FilePath()); });
    playlist = &rig.scene.Add<PlaylistController>();
    playlist->videoPanelController = rig.controller;
    playlist->playlistHandler = &music;
    playlist->fileDurationChecker = &checker;
    playlist->audioSlider = &slider;
    playlist->onMusicSet.AddListener([this](const std::string& path, int id, const VideoPanel&) {
      musicSet.push_back(path + "#" + std::to_string(id));
    });
    rig.Frames(1);
  }

  // Adds the tracks and waits until every one has been measured.
  void AddTracks(std::initializer_list<std::string> paths) {
    for (const std::string& path : paths) playlist->SetMusic(path);
    // The cap of 2000 frames, about 33 s at 60 frames a second, turns a probe that never ends into
    // a failure instead of a hang. An empty list adds nothing and just waits for probes already
    // queued.
    for (int frame = 0; frame < 2000 && playlist->IsProbing(); ++frame) rig.Frames(1);
    // A failed ASSERT leaves only this helper; the calling test body goes on.
    ASSERT_FALSE(playlist->IsProbing());
  }

  std::vector<std::string> TrackNames() const {
    std::vector<std::string> names;
    for (const auto& track : playlist->Tracks()) names.push_back(track.fileName);
    return names;
  }

  ScreenRig rig;
  SimulatedPlayer* musicPlayer = nullptr;
  SimulatedPlayer* probePlayer = nullptr;
  VideoPanelHandler music;
  VideoPanelHandler checker;
  QSlider slider;
  PlaylistController* playlist = nullptr;
  std::vector<std::string> probed;
  std::vector<std::string> musicSet;
};

TEST_F(PlaylistControllerTest, TracksAddUpToOneMusicBarAndStoreTheirVolume) {
  AddTracks({"theme.mp3", "song.mp3"});
  // The slider spans the whole playlist: 60000 + 90000 ms.
  EXPECT_EQ(slider.maximum(), 150000);
  EXPECT_EQ(playlist->musicPlaylistDurationMs, 150000);
  ASSERT_EQ(playlist->Tracks().size(), 2u);
  EXPECT_EQ(playlist->Tracks()[1].playlistPosition, 1);
  // A track added without a volume starts at 0.5.
  EXPECT_EQ(playlist->Tracks()[1].volume, 0.5F);
  EXPECT_EQ(musicSet, (std::vector<std::string>{"theme.mp3#0", "song.mp3#1"}));
  // The first track waits on the music player.
  EXPECT_EQ(music.FilePath(), "theme.mp3");
}

TEST_F(PlaylistControllerTest, EachFileIsProbedOnceWithoutBlockingAndTheOrderIsKept) {
  playlist->SetMusic("silent.mp3");
  playlist->SetMusic("theme.mp3", 0.8F);
  playlist->SetMusic("missing.mp3");
  // Nothing is added inside the call: the probe runs over the following frames.
  EXPECT_TRUE(playlist->Tracks().empty());
  EXPECT_EQ(playlist->MusicPlayList().size(), 3u);
  // After 590 frames, just under 10 s, silent.mp3 is still being waited for. It holds back
  // theme.mp3 although that one has a duration, which keeps the tracks in the order they were
  // added.
  rig.Frames(59 * 10);
  EXPECT_TRUE(playlist->Tracks().empty());
  AddTracks({});

  EXPECT_EQ(TrackNames(), (std::vector<std::string>{"silent.mp3", "theme.mp3", "missing.mp3"}));
  EXPECT_EQ(probed, (std::vector<std::string>{"silent.mp3", "theme.mp3", "missing.mp3"}));
  EXPECT_EQ(playlist->Tracks()[0].duration, 0);
  EXPECT_EQ(playlist->Tracks()[1].duration, 60000);
  EXPECT_EQ(playlist->Tracks()[1].volume, 0.8F);
  // The -1 of a missing file is stored as 0, so it adds nothing to the slider's range and cannot
  // shift the tracks after it.
  EXPECT_EQ(playlist->Tracks()[2].duration, 0);
  EXPECT_EQ(slider.maximum(), 60000);
  EXPECT_TRUE(rig.Logged("Song: 'silent.mp3' reported no duration; it is kept with a duration of 0."));
  EXPECT_TRUE(rig.Logged("Song: 'missing.mp3' reported no duration; it is kept with a duration of 0."));
  // The probe player is left empty once the queue is done.
  EXPECT_FALSE(checker.HasFile());
}

TEST_F(PlaylistControllerTest, SyncPlaysTheTrackThatCoversTheVideoTime) {
  AddTracks({"theme.mp3", "song.mp3"});
  // theme.mp3 covers the first 60000 ms, so 75000 falls 15000 ms into song.mp3.
  playlist->SyncMusicToVideo("a.mp4", 75000);
  EXPECT_EQ(music.FilePath(), "song.mp3");
  EXPECT_EQ(playlist->currentPlaylistPosition, 1);
  // The new file has only just been handed to the player, so the seek to 15000 is kept pending
  // until a later frame.
  EXPECT_TRUE(playlist->isWaitingToSeek);
  rig.Frames(2);
  EXPECT_FALSE(playlist->isWaitingToSeek);
  EXPECT_EQ(musicPlayer->CurrentTimeMs(), 15000);
  EXPECT_EQ(slider.value(), 75000);

  // Within the loaded track the music seeks at once.
  playlist->SyncMusicToVideo("a.mp4", 100000);
  EXPECT_EQ(musicPlayer->CurrentTimeMs(), 40000);

  // 200000 lies past the 150000 ms of music, so the last track is parked at its own end, 90000,
  // and playback stops.
  playlist->SyncMusicToVideo("a.mp4", 200000);
  EXPECT_EQ(musicPlayer->CurrentTimeMs(), 90000);
  EXPECT_FALSE(playlist->isWithinPlaylistDuration);
  EXPECT_FALSE(musicPlayer->IsPlaying());
}

TEST_F(PlaylistControllerTest, MusicFollowsThePresentationAndStopsAfterTheLastTrack) {
  AddTracks({"short.mp3", "theme.mp3"});
  rig.Load("a.mp4");
  rig.playPauseToggle->setChecked(true);
  rig.Frames(2);
  EXPECT_TRUE(musicPlayer->IsPlaying());
  rig.playPauseToggle->setChecked(false);
  rig.Frames(1);
  EXPECT_FALSE(musicPlayer->IsPlaying());
  EXPECT_FALSE(playlist->isPlaying);

  rig.playPauseToggle->setChecked(true);
  // 31 s carries the music past the 30000 ms of short.mp3 and into the next track without any call
  // from the test. The tolerance on the slider leaves room for the frames around the change.
  rig.Frames(60 * 31);
  EXPECT_EQ(music.FilePath(), "theme.mp3");
  EXPECT_EQ(playlist->currentPlaylistPosition, 1);
  EXPECT_TRUE(musicPlayer->IsPlaying());
  EXPECT_NEAR(slider.value(), 31000, 100);

  // By now about 91 s have played, so the 90000 ms of music are over while the 120 s video still
  // runs. The ten extra frames check that the running video does not start the music again.
  rig.Frames(60 * 60);
  EXPECT_FALSE(playlist->isWithinPlaylistDuration);
  EXPECT_FALSE(musicPlayer->IsPlaying());
  EXPECT_TRUE(rig.controller->IsPlaying());
  rig.Frames(10);
  EXPECT_FALSE(musicPlayer->IsPlaying());
}

// Within the first track and in a later one: Stop brings the music back to its very start.
TEST_F(PlaylistControllerTest, StopRewindsTheMusicToItsStart) {
  AddTracks({"short.mp3", "theme.mp3"});
  rig.Load("a.mp4");
  for (const int playedSeconds : {5, 40}) {
    rig.playPauseToggle->setChecked(true);
    rig.Frames(60 * playedSeconds);
    // Makes sure the music has left the start; otherwise the rewind checks below could pass
    // without any rewind.
    ASSERT_GT(slider.value(), 4000);
    rig.playPauseToggle->setChecked(false);
    rig.controller->StopAll();
    // After 40 s the player holds theme.mp3, so going back means loading short.mp3 again, and that
    // needs frames to settle.
    rig.Frames(2);
    EXPECT_EQ(music.FilePath(), "short.mp3") << playedSeconds;
    EXPECT_EQ(musicPlayer->CurrentTimeMs(), 0) << playedSeconds;
    EXPECT_EQ(slider.value(), 0) << playedSeconds;
    EXPECT_FALSE(musicPlayer->IsPlaying()) << playedSeconds;
  }
  rig.playPauseToggle->setChecked(true);
  rig.Frames(60);
  EXPECT_TRUE(musicPlayer->IsPlaying());
  EXPECT_NEAR(musicPlayer->CurrentTimeMs(), 1000, 100);
}

TEST_F(PlaylistControllerTest, RemovingAnEarlierTrackKeepsTheCurrentOneAndSyncsOnTheNewPositions) {
  AddTracks({"theme.mp3", "song.mp3", "short.mp3"});
  rig.Load("a.mp4");
  playlist->SyncMusicToVideo("a.mp4", 70000);
  rig.Frames(2);
  ASSERT_EQ(playlist->currentPlaylistPosition, 1);
  rig.controller->SeekAll(30000);

  // Without theme.mp3 in front, song.mp3 starts at 0 instead of 60000, so the video's 30000 ms now
  // falls 30000 ms into it. The file is already loaded, so the seek is checked without running a
  // frame.
  playlist->RemoveMusicPlaylistEntry(0);
  EXPECT_EQ(TrackNames(), (std::vector<std::string>{"song.mp3", "short.mp3"}));
  EXPECT_EQ(playlist->Tracks()[0].playlistPosition, 0);
  EXPECT_EQ(playlist->Tracks()[1].playlistPosition, 1);
  EXPECT_EQ(playlist->currentPlaylistPosition, 0);
  EXPECT_EQ(music.FilePath(), "song.mp3");
  EXPECT_EQ(musicPlayer->CurrentTimeMs(), 30000);
  EXPECT_EQ(slider.maximum(), 120000);
  rig.Frames(1);
  EXPECT_EQ(slider.value(), 30000);
}

TEST_F(PlaylistControllerTest, RemovingThePlayingTrackPlaysTheOneNowAtTheVideoTime) {
  AddTracks({"theme.mp3", "song.mp3"});
  rig.Load("a.mp4");
  rig.controller->SeekAll(10000);
  // song.mp3 moves up to start at 0 and so covers 10000 ms. The player changes file within the
  // call, but its position is checked only after two frames.
  playlist->RemoveMusicPlaylistEntry(0);
  EXPECT_EQ(music.FilePath(), "song.mp3");
  rig.Frames(2);
  EXPECT_EQ(musicPlayer->CurrentTimeMs(), 10000);
  EXPECT_EQ(playlist->currentPlaylistPosition, 0);
}

TEST_F(PlaylistControllerTest, MovingTheCurrentTrackKeepsItCurrent) {
  AddTracks({"theme.mp3", "song.mp3"});
  // 61000 is 1000 ms into song.mp3, which makes index 1 current before the move.
  playlist->SyncMusicToVideo("a.mp4", 61000);
  rig.Frames(2);
  playlist->MoveMusicEntry("up", 1);
  EXPECT_EQ(TrackNames(), (std::vector<std::string>{"song.mp3", "theme.mp3"}));
  EXPECT_EQ(playlist->currentPlaylistPosition, 0);
  EXPECT_EQ(playlist->Tracks()[0].playlistPosition, 0);
  // Moving the first entry up or the last one down has nowhere to go and leaves the order alone.
  playlist->MoveMusicEntry("up", 0);
  playlist->MoveMusicEntry("down", 1);
  EXPECT_EQ(TrackNames(), (std::vector<std::string>{"song.mp3", "theme.mp3"}));
}

TEST_F(PlaylistControllerTest, AFileListedTwicePlaysFromThePlaceTheTimeFalls) {
  AddTracks({"short.mp3", "theme.mp3", "short.mp3"});
  // The third entry starts at 30000 + 60000 = 90000, so 100000 falls in it and not in the first
  // entry with the same file.
  playlist->SyncMusicToVideo("a.mp4", 100000);
  rig.Frames(2);
  ASSERT_EQ(playlist->currentPlaylistPosition, 2);
  // The wanted file is already on the player, so comparing paths would miss the change; the index
  // has to follow the time.
  playlist->SyncMusicToVideo("a.mp4", 10000);
  EXPECT_EQ(playlist->currentPlaylistPosition, 0);
  rig.Frames(2);
  // Counted from the first entry; with the old index it would read 90000 + 10000.
  EXPECT_EQ(slider.value(), 10000);
}

TEST_F(PlaylistControllerTest, VolumeReachesThePlayingTrackAndEveryTrackOfThatFile) {
  AddTracks({"theme.mp3", "song.mp3", "theme.mp3"});
  playlist->AdjustMusicVolume("theme.mp3", 0.2F);
  EXPECT_EQ(musicPlayer->Volume(), 0.2F);
  EXPECT_EQ(playlist->Tracks()[0].volume, 0.2F);
  EXPECT_EQ(playlist->Tracks()[1].volume, 0.5F);
  EXPECT_EQ(playlist->Tracks()[2].volume, 0.2F);
  // song.mp3 is not the loaded track, so its new volume must not reach the player, which still
  // holds theme.mp3.
  playlist->AdjustMusicVolume("song.mp3", 0.9F);
  EXPECT_EQ(musicPlayer->Volume(), 0.2F);
}

TEST_F(PlaylistControllerTest, VideoRecordsPlaceTheMusicAgainstTheVideoPlaylist) {
  AddTracks({"theme.mp3", "song.mp3"});
  playlist->AddVideoToPlaylist("b.mp4", 0);
  playlist->AddVideoToPlaylist("c.mp4", 1);
  // Adds no music; it waits until the two videos are measured as well.
  AddTracks({});
  EXPECT_EQ(playlist->videoPlaylistDurationMs, 150000);
  // c.mp4 follows b.mp4's 60 s, so its 10 s are 70 s of music.
  playlist->SyncMusicToVideo("c.mp4", 10000);
  rig.Frames(2);
  EXPECT_EQ(playlist->currentPlaylistPosition, 1);
  EXPECT_EQ(musicPlayer->CurrentTimeMs(), 10000);
  // c.mp4 moves to the front and the total drops by b.mp4's share: 150000 - 60000 = 90000.
  playlist->RemoveVideoFromPlaylist("b.mp4");
  EXPECT_EQ(playlist->videoPlaylist.front().playlistPosition, 0);
  EXPECT_EQ(playlist->videoPlaylistDurationMs, 90000);
}

TEST_F(PlaylistControllerTest, ProbesWaitForTheStartsFirstPictureAndRunThen) {
  FirstPictureGate firstPicture;
  playlist->firstPicture = &firstPicture;
  playlist->SetMusic("theme.mp3");
  // Two seconds of frames give a probe time to start if the closed gate did not hold it back.
  rig.Frames(120);
  EXPECT_TRUE(probed.empty());
  EXPECT_TRUE(probePlayer->MediaPath().empty()) << "nothing opened before the first picture";
  EXPECT_TRUE(playlist->IsProbing()) << "the track waits, it is not dropped";
  firstPicture.Open();
  AddTracks({});
  EXPECT_EQ(probed, std::vector<std::string>{"theme.mp3"});
  EXPECT_EQ(TrackNames(), std::vector<std::string>{"theme.mp3"});
}

// Music probed after the presentation set off (as at a start, where probes wait for the first
// picture) joins it where it is rather than from its beginning.
TEST_F(PlaylistControllerTest, MusicThatComesAfterThePresentationStartedPlaysInStepWithIt) {
  rig.Load("a.mp4");
  rig.playPauseToggle->setChecked(true);
  rig.Frames(120);
  const double videoMs = rig.Player(0).CurrentTimeMs();
  // The video must be well under way, or music started from 0 could fall within the tolerance
  // below.
  ASSERT_GT(videoMs, 1500);
  AddTracks({"theme.mp3"});
  rig.Frames(3);
  ASSERT_TRUE(musicPlayer->IsPlaying());
  // 1000 / 30 ms is about 33 ms, or two frames at 60 frames a second.
  EXPECT_NEAR(musicPlayer->CurrentTimeMs(), rig.Player(0).CurrentTimeMs(), 1000.0 / 30);
}

TEST_F(PlaylistControllerTest, ASongThatFailsIsLoggedAndStaysListed) {
  rig.durations["gone.mp3"] = 30000;
  AddTracks({"gone.mp3"});
  // The probe has already stored 30000 ms, so the track looks playable and fails only when the
  // music player loads it.
  rig.durations.erase("gone.mp3");
  // The first track is already on the music player; unloading it forces the sync to load the file
  // again and meet the error.
  music.Unload();
  playlist->SyncMusicToVideo("a.mp4", 0);
  rig.Frames(2);
  EXPECT_TRUE(rig.Logged("Song: 'gone.mp3' Could not be played. Error Code: 100"));
  EXPECT_EQ(TrackNames(), std::vector<std::string>{"gone.mp3"});
}

}  // namespace
}  // namespace marvisto
