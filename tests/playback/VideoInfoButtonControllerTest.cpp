/*
 * Drives a list of playlist entries as a user and the screens would. A source loaded through the
 * rig reaches a screen, the panel controller's event adds an entry for it, and the entry's
 * buttons, slider and name field act back on the playlist and the document. The fixture connects
 * these events itself, so a removal travels from the entry through a listener to RemoveVideo.
 * Sources and stills arrive over several frames, which is why tests step the rig before they look
 * at a screen or a thumbnail.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "ScreenRig.h"
#include "playback/PlaylistItemView.h"
#include "playback/ThumbnailMaker.h"
#include "playback/VideoInfoButtonController.h"
#include "services/ModalPanel.h"

namespace marvisto {
namespace {

using Names = std::vector<std::string>;

// The editor's video list on simulated screens: entries made as sources reach a screen.
class VideoInfoButtonControllerTest : public ::testing::Test {
 protected:
  // The screen count is a parameter so that a derived fixture can run the same wiring with two
  // screens.
  explicit VideoInfoButtonControllerTest(int screens = 1) : rig(screens) {
    auto* layout = new QVBoxLayout(&list);
    layout->addStretch(1);
    rig.durations["/videos/talk.final.mp4"] = 10000;
    // Durations are looked up in the rig at the time of the call, so paths added later are found
    // too. A path without one gives -1.
    thumbnailPlayer = &rig.scene.Add<SimulatedPlayer>([this](const std::string& path) {
      const auto found = rig.durations.find(path);
      return found == rig.durations.end() ? -1.0 : found->second;
    });
    // Paths ending in .m4a have no picture, which makes them the audio case in the thumbnail
    // tests.
    thumbnailPlayer->SetPictureLookup([](const std::string& path) { return !path.ends_with(".m4a"); });
    thumbnails = &rig.scene.Add<ThumbnailMaker>(thumbnailPlayer);
    entries = &rig.scene.Add<VideoInfoButtonController>(&list, VideoInfoButton::videoEntryName);
    entries->videoPanelController = rig.controller;
    // Reads rig.document on each call instead of keeping a copy of the pointer, so the entries
    // follow the rig if its document is replaced.
    entries->currentDocument = [this] { return rig.document; };
    entries->thumbnailMaker = thumbnails;
    QPixmap waveform(8, 8);
    // A colour unlike the dark grey of the simulated stills, so one pixel tells which picture an
    // entry got.
    waveform.fill(Qt::green);
    entries->waveformImage = waveform;
    // An entry is made when its source is sent to a screen, not when it joins the playlist. Tests
    // therefore have to step frames after SetVideo before they can expect one.
    rig.controller->onVideoSentToPanel.AddListener(
        [this](const std::string& path, int uid, const VideoPanel& screen) { entries->AddButton(path, uid, screen); });
    // This listener is what carries a removal on to the playlist; the uid picks the right item
    // even when a file is listed twice.
    entries->onVideoRemoved.AddListener([this](int uid) { rig.controller->RemoveVideo(uid); });
    entries->onDocumentChanged.AddListener([this] { ++documentChanges; });
  }

  Names Labels() const {
    Names labels;
    for (const VideoInfoButton* entry : entries->Entries()) labels.push_back(entry->LabelText());
    return labels;
  }

  Names PlaylistNames() const {
    Names names;
    for (const PlayListItem& item : rig.controller->playlist) names.push_back(item.fileName);
    return names;
  }

  // Looks the position up anew on each call, so after a move or removal the same index may give
  // another entry. An index past the end throws.
  VideoInfoButton& Entry(int index) const { return *entries->Entries().at(index); }

  // Goes through the widgets as typing would. setText does not raise editingFinished, which Qt
  // sends on Return or loss of focus, so it is emitted by hand.
  void Rename(VideoInfoButton& entry, const QString& name) {
    entry.View().renameButton->click();
    entry.View().renameField->setText(name);
    emit entry.View().renameField->editingFinished();
  }

  ScreenRig rig;
  // Declared after the rig and so destroyed before it, while the rig's components still exist.
  QWidget list;
  SimulatedPlayer* thumbnailPlayer;
  ThumbnailMaker* thumbnails;
  VideoInfoButtonController* entries;
  int documentChanges = 0;
};

TEST_F(VideoInfoButtonControllerTest, AnEntryIsNamedAfterItsFileWithoutTheExtension) {
  rig.Load("/videos/talk.final.mp4");
  // Just the last extension is dropped: the dot inside "talk.final" stays.
  EXPECT_EQ(Labels(), Names{"talk.final"});
}

TEST_F(VideoInfoButtonControllerTest, ShowingAVideoAgainKeepsOneEntryPerPlaylistItem) {
  rig.Load("a.mp4");
  rig.Load("b.mp4");
  // Going back to a.mp4 and on to b.mp4 shows both again under the uids they already have, which
  // must not list them twice.
  rig.controller->PreviousVideo();
  rig.FramesUntilShown();
  rig.controller->NextVideo();
  rig.FramesUntilShown();
  EXPECT_EQ(Labels(), (Names{"a", "b"}));
  // This list is reached through the class, not through an instance. A count of 2 also means that
  // no entries of earlier tests are left in it.
  EXPECT_EQ(VideoInfoButtonController::videoInfoButtons().size(), 2u);
}

TEST_F(VideoInfoButtonControllerTest, TheEntryOnTheFirstScreenIsShownSelected) {
  rig.Load("a.mp4");
  rig.Load("b.mp4");
  // With one screen b.mp4 replaces a.mp4, so the selection has to leave the first entry as well as
  // reach the second.
  EXPECT_FALSE(Entry(0).Selected());
  EXPECT_TRUE(Entry(1).Selected());
}

TEST_F(VideoInfoButtonControllerTest, AStoredNameGivenBeforeTheEntryExistsIsShownWhenItAppears) {
  // No frame has passed yet, so there is no entry to label. The name must be kept by path until
  // the source reaches the screen.
  rig.controller->SetVideo("a.mp4");
  entries->SetButtonLabel("a.mp4", "Opening talk");
  rig.FramesUntilShown();
  EXPECT_EQ(Labels(), Names{"Opening talk"});
}

TEST_F(VideoInfoButtonControllerTest, AnEntryTakesTheNameAndVolumeKeptInThePresentation) {
  // The collection is filled before the load, because the entry reads name and volume from it when
  // it appears.
  rig.document->AddCollection("a.mp4");
  rig.document->RenameCollection("a.mp4", "Welcome");
  rig.document->SetCollectionVolume("a.mp4", 0.25F);
  rig.Load("a.mp4");
  EXPECT_EQ(Labels(), Names{"Welcome"});
  EXPECT_FLOAT_EQ(Entry(0).Volume(), 0.25F);
}

TEST_F(VideoInfoButtonControllerTest, ACollectionNamedAfterItsPathShowsTheFileName) {
  // The first name is the collection's own path; the second is a path in another folder, as if the
  // file had been moved. Both must show the bare file name instead of a path.
  for (const char* name : {"/videos/talk.final.mp4", "/old/place/talk.final.mp4"}) {
    rig.document->markCollections.clear();
    rig.document->AddCollection("/videos/talk.final.mp4");
    rig.document->RenameCollection("/videos/talk.final.mp4", std::string(name));
    // Takes out the entry of the round before, so that Labels() holds a single name again.
    entries->RemoveAll();
    rig.Load("/videos/talk.final.mp4");
    EXPECT_EQ(Labels(), Names{"talk.final"}) << name;
  }
}

TEST_F(VideoInfoButtonControllerTest, ARenameGoesToTheLabelAndThePresentation) {
  rig.document->AddCollection("a.mp4");
  rig.Load("a.mp4");
  Rename(Entry(0), "Keynote");
  EXPECT_EQ(Labels(), Names{"Keynote"});
  // The collection is still found under "a.mp4": a rename changes the shown name, not the path
  // that serves as key.
  EXPECT_EQ(rig.document->GetCollection("a.mp4")->Name, "Keynote");
  // One change for the whole rename, so neither opening the field nor filling it may report one of
  // its own.
  EXPECT_EQ(documentChanges, 1);
}

TEST_F(VideoInfoButtonControllerTest, AnEmptyRenameChangesNothing) {
  rig.document->AddCollection("a.mp4");
  rig.document->RenameCollection("a.mp4", "Keynote");
  rig.Load("a.mp4");
  // A name of blanks counts as empty: both label and document keep "Keynote", and no change is
  // reported.
  for (const QString& typed : {QString(), QStringLiteral("   ")}) {
    Rename(Entry(0), typed);
    EXPECT_EQ(Labels(), Names{"Keynote"}) << typed.toStdString();
    EXPECT_EQ(rig.document->GetCollection("a.mp4")->Name, "Keynote") << typed.toStdString();
  }
  EXPECT_EQ(documentChanges, 0);
}

TEST_F(VideoInfoButtonControllerTest, TheVolumePictureFollowsTheLevel) {
  rig.Load("a.mp4");
  const PlaylistItemView& view = Entry(0).View();
  struct Case {
    float volume;
    const QLabel* shown;
  };
  // The cases sit on both sides of each limit. Above 0.5 is full, so 0.51 is full and 0.5 is half;
  // above 0.025 is half, so 0.026 is half and 0.025 is already mute.
  for (const Case& level : {Case{1, view.fullVolumeIcon}, Case{0.51F, view.fullVolumeIcon}, Case{0.5F, view.halfVolumeIcon},
                            Case{0.026F, view.halfVolumeIcon}, Case{0.025F, view.muteIcon}, Case{0, view.muteIcon}}) {
    Entry(0).ShowVolumeLevel(level.volume);
    // All three icons are checked, so exactly one may be showing. isHidden() is used because the
    // list is never shown, and isVisible() would be false for each of them.
    for (const QLabel* icon : {view.fullVolumeIcon, view.halfVolumeIcon, view.muteIcon}) {
      EXPECT_EQ(!icon->isHidden(), icon == level.shown) << "volume " << level.volume;
    }
  }
}

TEST_F(VideoInfoButtonControllerTest, TheVolumeSliderSetsTheScreenAndThePresentation) {
  rig.document->AddCollection("a.mp4");
  rig.Load("a.mp4");
  // The slider counts in thousandths, so 300 stands for a volume of 0.3. That lies between 0.025
  // and 0.5, hence the half picture checked below.
  Entry(0).View().volumeSlider->setValue(300);
  EXPECT_FLOAT_EQ(rig.Player(0).Volume(), 0.3F);
  EXPECT_FLOAT_EQ(rig.document->GetCollection("a.mp4")->Volume, 0.3F);
  EXPECT_EQ(documentChanges, 1);
  EXPECT_FALSE(Entry(0).View().halfVolumeIcon->isHidden());
}

TEST_F(VideoInfoButtonControllerTest, AClickShowsTheEntryOnTheScreen) {
  rig.Load("a.mp4");
  rig.Load("b.mp4");
  QTest::mouseClick(Entry(0).Button(), Qt::LeftButton);
  rig.FramesUntilShown();
  EXPECT_EQ(rig.Handler(0).FilePath(), "a.mp4");
  EXPECT_TRUE(Entry(0).Selected());
}

TEST_F(VideoInfoButtonControllerTest, RemovingAnEntryTakesItsSourceOffThePlaylist) {
  rig.Load("a.mp4");
  rig.Load("b.mp4");
  // The removed entry is the one on screen, so besides leaving the list it must make room for
  // a.mp4, which takes some frames to appear.
  Entry(1).View().removeButton->click();
  rig.FramesUntilShown();
  EXPECT_EQ(Labels(), Names{"a"});
  EXPECT_EQ(PlaylistNames(), Names{"a.mp4"});
  EXPECT_EQ(rig.Handler(0).FilePath(), "a.mp4");
  EXPECT_EQ(VideoInfoButtonController::videoInfoButtons().size(), 1u);
}

TEST_F(VideoInfoButtonControllerTest, ClearingTheScreensRemovesEveryEntryWithItsSource) {
  // Here the clearing starts at the panel controller, which has to know the entry list. The
  // fixture connects the two in the other direction alone.
  rig.controller->videoInfoButtonController = entries;
  for (const char* path : {"a.mp4", "b.mp4", "c.mp4"}) rig.Load(path);
  rig.controller->RemoveAllVideos();
  EXPECT_TRUE(entries->Entries().empty());
  EXPECT_TRUE(VideoInfoButtonController::videoInfoButtons().empty());
  EXPECT_TRUE(rig.controller->playlist.empty());
}

TEST_F(VideoInfoButtonControllerTest, MovingEntriesMovesThemInTheListAndThePlaylist) {
  for (const char* path : {"a.mp4", "b.mp4", "c.mp4"}) rig.Load(path);
  // Down on index 0 turns a, b, c into b, a, c. Up on index 2 then takes c past a, giving b, c, a.
  Entry(0).View().moveDownButton->click();
  EXPECT_EQ(Labels(), (Names{"b", "a", "c"}));
  EXPECT_EQ(PlaylistNames(), (Names{"b.mp4", "a.mp4", "c.mp4"}));
  Entry(2).View().moveUpButton->click();
  EXPECT_EQ(Labels(), (Names{"b", "c", "a"}));
  EXPECT_EQ(PlaylistNames(), (Names{"b.mp4", "c.mp4", "a.mp4"}));
  // At the ends there is nowhere to go.
  Entry(0).View().moveUpButton->click();
  Entry(2).View().moveDownButton->click();
  EXPECT_EQ(Labels(), (Names{"b", "c", "a"}));
  EXPECT_EQ(PlaylistNames(), (Names{"b.mp4", "c.mp4", "a.mp4"}));
}

TEST_F(VideoInfoButtonControllerTest, FindButtonWithoutUidGivesTheFirstEntryOfThePath) {
  // The same file twice makes two entries with the same path, which the uid alone can tell apart.
  rig.Load("a.mp4");
  rig.Load("a.mp4");
  ASSERT_EQ(entries->Entries().size(), 2u);
  EXPECT_EQ(entries->FindButton("a.mp4"), &Entry(0));
  EXPECT_EQ(entries->FindButton("a.mp4", Entry(1).PlaylistUniqueId()), &Entry(1));
  EXPECT_EQ(entries->FindButton("b.mp4"), nullptr);
}

TEST_F(VideoInfoButtonControllerTest, VideosGetAStillAndAudioTheWaveform) {
  rig.Load("a.mp4");
  rig.Load("talk.m4a");
  // Enough frames for one thumbnail player to serve both entries in turn.
  rig.Frames(120);
  const QPixmap video = Entry(0).View().thumbnail->pixmap();
  ASSERT_FALSE(video.isNull());
  EXPECT_EQ(video.toImage().pixelColor(0, 0), QColor(Qt::darkGray));
  const QPixmap audio = Entry(1).View().thumbnail->pixmap();
  ASSERT_FALSE(audio.isNull());
  EXPECT_EQ(audio.toImage().pixelColor(0, 0), QColor(Qt::green));
}

TEST_F(VideoInfoButtonControllerTest, StillsWaitForTheStartsFirstPictureAndAreMadeThen) {
  FirstPictureGate firstPicture;
  // Takes the place of the fixture's maker before the first load, so both entries ask the one that
  // waits for the gate. It uses the same player, whose empty path shows that nothing was opened.
  entries->thumbnailMaker = &rig.scene.Add<ThumbnailMaker>(thumbnailPlayer, &firstPicture);
  rig.Load("a.mp4");
  rig.Load("talk.m4a");
  rig.Frames(120);
  EXPECT_TRUE(thumbnailPlayer->MediaPath().empty()) << "nothing opened before the first picture";
  EXPECT_TRUE(Entry(0).View().thumbnail->pixmap().isNull());
  // The waveform needs no decoding, yet it waits for the gate like a still does.
  EXPECT_TRUE(Entry(1).View().thumbnail->pixmap().isNull());
  firstPicture.Open();
  rig.Frames(120);
  EXPECT_FALSE(Entry(0).View().thumbnail->pixmap().isNull());
  EXPECT_FALSE(Entry(1).View().thumbnail->pixmap().isNull());
}

TEST_F(VideoInfoButtonControllerTest, ASourceThatCannotBeOpenedGetsNoStillAndHoldsNoOneUp) {
  // Loaded first on purpose: its request is ahead of a.mp4, so a failure that blocked the queue
  // would leave the second entry without a still.
  rig.Load("missing.mp4");
  rig.Load("a.mp4");
  rig.Frames(120);
  EXPECT_TRUE(Entry(0).View().thumbnail->pixmap().isNull());
  EXPECT_FALSE(Entry(1).View().thumbnail->pixmap().isNull());
}

TEST_F(VideoInfoButtonControllerTest, AWebcamEntryAsksForNoStill) {
  // The leading space matters: "Webcam Stream:" followed by " Desk camera" is the source name
  // loaded below.
  rig.AddWebcam(" Desk camera");
  rig.Load("Webcam Stream: Desk camera");
  ASSERT_EQ(Labels(), Names{"Webcam Stream: Desk camera"});
  EXPECT_TRUE(thumbnailPlayer->MediaPath().empty());
  // An empty player path could also mean that a request is still queued; this rules it out.
  EXPECT_EQ(thumbnails->Waiting(), 0u);
}

TEST_F(VideoInfoButtonControllerTest, AnEntryOfAnUnknownKindIsRefused) {
  // Building the controller with an unknown name is accepted. The refusal comes when an entry is
  // added, and it must come before the entry is listed.
  VideoInfoButtonController other(&list, "Something(Clone)");
  try {
    other.AddButton("a.mp4", "a", 0, {}, [](const std::string&) {});
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Info Button Name Not Recognized");
  }
  EXPECT_TRUE(other.Entries().empty());
}

class VideoInfoButtonControllerTwoScreensTest : public VideoInfoButtonControllerTest {
 protected:
  VideoInfoButtonControllerTwoScreensTest() : VideoInfoButtonControllerTest(2) {}
};

TEST_F(VideoInfoButtonControllerTwoScreensTest, AClickChangesNothingWithTwoScreens) {
  // Both screens are switched on so that the two sources can spread out, a.mp4 on the first and
  // b.mp4 on the second.
  rig.ScreenObject(0).SetActive(true);
  rig.ScreenObject(1).SetActive(true);
  rig.controller->SetVideo("a.mp4");
  rig.controller->SetVideo("b.mp4");
  rig.FramesUntilShown();
  rig.Frames(2);
  ASSERT_EQ(Labels(), (Names{"a", "b"}));
  // With one screen this click would bring b.mp4 to screen 0. With two, both screens must keep
  // what they show.
  QTest::mouseClick(Entry(1).Button(), Qt::LeftButton);
  rig.FramesUntilShown();
  EXPECT_EQ(rig.Handler(0).FilePath(), "a.mp4");
  EXPECT_EQ(rig.Handler(1).FilePath(), "b.mp4");
}

}  // namespace
}  // namespace marvisto

namespace marvisto {
namespace {

TEST_F(VideoInfoButtonControllerTest, ASourceWaitingForAFreeScreenIsListedToo) {
  // Adds entries as soon as a source joins the playlist, with no screen given. The fixture's
  // listener still calls AddButton when a source reaches the screen, so the same uid comes in
  // twice and must be listed once.
  rig.controller->onVideoSet.AddListener(
      [this](const std::string& path, int uid, const VideoPanel&) { entries->AddButton(path, uid, {}); });
  // No frames pass between the calls, so a.mp4 gets the single screen and the other two wait.
  for (const char* path : {"a.mp4", "b.mp4", "c.mp4"}) rig.controller->SetVideo(path);
  rig.FramesUntilShown();
  EXPECT_EQ(Labels(), (Names{"a", "b", "c"}));
  EXPECT_TRUE(Entry(0).Selected());
  QTest::mouseClick(Entry(2).Button(), Qt::LeftButton);
  rig.FramesUntilShown();
  EXPECT_EQ(rig.Handler(0).FilePath(), "c.mp4");
  EXPECT_EQ(Labels(), (Names{"a", "b", "c"}));
}

}  // namespace
}  // namespace marvisto

namespace marvisto {
namespace {

TEST_F(VideoInfoButtonControllerTest, MusicEntriesReachTheMusicPlaylist) {
  QWidget musicList;
  new QVBoxLayout(&musicList);
  VideoInfoButtonController music(&musicList, VideoInfoButton::musicEntryName);
  // Ids 4 and 5 differ from the positions 0 and 1, so the results show which of the two a callback
  // was given.
  for (const auto& [path, id] : {std::pair{"intro.mp3", 4}, std::pair{"outro.mp3", 5}}) {
    music.AddButton(path, std::filesystem::path(path).stem().string(), id, {}, [](const std::string&) {});
  }
  std::vector<std::string> heard;
  music.musicPlaylist.adjustMusicVolume = [&](const std::string& path, float volume) {
    // Rounded to whole percent, so that float noise does not reach the compared text.
    heard.push_back(path + " " + std::to_string(std::lround(volume * 100)));
  };
  music.musicPlaylist.moveMusicEntry = [&](std::string_view direction, int index) {
    heard.push_back(std::string(direction) + " " + std::to_string(index));
  };
  music.onVideoRemoved.AddListener([&](int id) { heard.push_back("removed " + std::to_string(id)); });
  // A copy taken before the move: listed[1] stays the outro entry even when it has become the
  // first in the list.
  const std::vector<VideoInfoButton*> listed = music.Entries();
  listed[0]->View().volumeSlider->setValue(400);
  listed[1]->View().moveUpButton->click();
  // The first click reports "up 1" and brings the entry to the top. This second one has nowhere to
  // go and must report nothing.
  listed[1]->View().moveUpButton->click();
  listed[1]->View().removeButton->click();
  EXPECT_EQ(heard, (std::vector<std::string>{"intro.mp3 40", "up 1", "removed 5"}));
  EXPECT_TRUE(rig.Player(0).Volume() == 1) << "no video screen hears a music entry";
}

}  // namespace
}  // namespace marvisto

namespace marvisto {
namespace {

TEST_F(VideoInfoButtonControllerTest, RemovingAVideoWithMarksAsksFirst) {
  // The rig's window outlives the scene, so the panel's widgets are its.
  auto* panelObject = new QWidget(&rig.window);
  auto* message = new QLabel(panelObject);
  auto* yes = new QPushButton(panelObject);
  auto* no = new QPushButton(panelObject);
  auto& panel = rig.scene.Add<ModalPanel>(
      ModalPanel::Widgets{.panelObject = panelObject, .messageText = message, .yesButton = yes, .noButton = no},
      Vector2{0, 0});
  // Marks are given to b.mp4 alone, so removing it asks a question that names their number, while
  // a.mp4 goes without one.
  rig.document->AddMarkAt("b.mp4", MarkType::Jump, 1, 2, 60);
  rig.document->AddMarkAt("b.mp4", MarkType::Speed, 3, 2, 60);
  rig.Load("a.mp4");
  rig.Load("b.mp4");

  Entry(1).View().removeButton->click();
  ASSERT_TRUE(panel.Showing());
  EXPECT_EQ(message->text(), QStringLiteral("Remove 'b' from the playlist? Its 2 marks go with it."));
  EXPECT_EQ(yes->text(), QStringLiteral("Remove"));
  // Saying no must leave both the entry and its marks, so the same question can be asked again
  // below.
  no->click();
  EXPECT_EQ(Labels(), (Names{"a", "b"}));
  EXPECT_EQ(rig.document->GetMarks("b.mp4").size(), 2u);

  Entry(1).View().removeButton->click();
  yes->click();
  EXPECT_EQ(Labels(), Names{"a"});
  // Saying yes takes the marks out of the document along with the entry.
  EXPECT_TRUE(rig.document->GetMarks("b.mp4").empty());

  // Without marks there is nothing to lose.
  Entry(0).View().removeButton->click();
  EXPECT_FALSE(panel.Showing());
  EXPECT_TRUE(Labels().empty());
}

}  // namespace
}  // namespace marvisto
