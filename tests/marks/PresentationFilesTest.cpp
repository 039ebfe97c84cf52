/*
 * Checks how presentations are saved, autosaved, restored, opened and handed over on the command
 * line, with real files in a scratch folder. Opening a document first finds each stored video on
 * disk, and only then fills the playlist; a video that cannot be found is asked for in the panel.
 * Changes go to the autosave and set Unsaved, which decides whether quitting or starting anew asks
 * first. Quitting and reloading are replaced by counters, so a test can check that they did or did
 * not happen.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "AuthoringRig.h"
#include "marks/CommandLineCuevaneLoader.h"
#include "model/Cuevane.h"
#include "platform/prefs/MemoryPreferences.h"
#include "services/FileBrowserHandler.h"
#include "support/ScratchFolder.h"

namespace marvisto::test {
namespace {

// Returns null if the loader never hands over a document. This relies on the callback running
// before LoadFromFile returns.
std::shared_ptr<Cuevane> Read(const std::filesystem::path& file) {
  std::shared_ptr<Cuevane> read;
  Cuevane::LoadFromFile(file.string(), [&](std::shared_ptr<Cuevane> document) { read = document; });
  return read;
}

// The content does not matter, only that a regular file exists. The parent folder has to be there
// already, as an ofstream does not create it.
void Touch(const std::filesystem::path& file) { std::ofstream(file) << "x"; }

// Starts with a document whose a.mp4 has speed marks at 2 s and 5 s, open in an engine that
// autosaves under the scratch folder.
class PresentationFiles : public testing::Test {
 protected:
  void SetUp() override {
    rig.Engine().persistentDataFolder = folder.Path() / "data";
    rig.Engine().onFileSaved.AddListener([this](int count) { saved.push_back(count); });
    // Counts the request instead of ending the test process.
    rig.Engine().quitApplication = [this] { ++quits; };
  }

  // A presentation of two videos on disk, the first with a speed mark at 5 s.
  std::filesystem::path WriteTwoVideos(bool secondExists = true) {
    Touch(folder.File("one.mp4"));
    // Without this file the document still names two.mp4, which gives a presentation with a
    // missing video.
    if (secondExists) Touch(folder.File("two.mp4"));
    Cuevane document;
    AddPlannedMarks(document, folder.File("one.mp4").string(), 100, {{MarkType::Speed, 5, 2}});
    AddPlannedMarks(document, folder.File("two.mp4").string(), 60, {{MarkType::Jump, 1, 3}});
    const auto file = folder.File("two.cvn");
    document.SaveTo(file.string(), true);
    return file;
  }

  // Declared before the rig, so it is destroyed after it and the folder object outlives the engine
  // that writes there.
  ScratchFolder folder;
  AuthoringRig rig{AuthoringRig::Document({{MarkType::Speed, 2, 0.5F}, {MarkType::Speed, 5, 2}})};
  // The number passed by onFileSaved, one entry for each time it is raised.
  std::vector<int> saved;
  int quits = 0;
};

TEST_F(PresentationFiles, RemovingAMarkRewritesTheAutosave) {
  // Removes the mark at 5 s, so only the one at 2 s may be found when the autosave is read back.
  rig.infoButtons->ListedButtons()[1]->PressRemove();
  const auto autosave = Read(rig.Engine().TempSavePath());
  ASSERT_NE(autosave, nullptr);
  ASSERT_EQ(autosave->GetMarks("a.mp4").size(), 1u) << "the removed mark would come back";
  EXPECT_FLOAT_EQ(autosave->GetMarks("a.mp4")[0]->Time(), 2);
}

TEST_F(PresentationFiles, EditingAMarkRewritesTheAutosave) {
  rig.SeekTo(30);
  rig.infoButtons->InfoButtons()[0]->PressEdit();
  rig.dialogue->ClickUseExisting();
  rig.speeds->setCurrentIndex(0);
  rig.dialogue->ClickConfirm();
  const auto autosave = Read(rig.Engine().TempSavePath());
  ASSERT_NE(autosave, nullptr);
  ASSERT_EQ(autosave->GetMarks("a.mp4").size(), 2u);
  // Compared with the live document, so the test need not know which speed entry 0 of the list
  // stands for.
  EXPECT_FLOAT_EQ(rig.Marks()[1]->Value(), autosave->GetMarks("a.mp4")[1]->Value());
}

TEST_F(PresentationFiles, ARestoredAutosaveIsANewUnsavedPresentationThatAsksForAName) {
  // Makes an autosave with a single mark, which differs from the two marks the rig began with and
  // so can be recognised once restored.
  rig.infoButtons->ListedButtons()[1]->PressRemove();
  rig.Engine().SetNewCuevane();
  // Cleared so that only the restore can set it again.
  rig.Engine().Unsaved = false;
  rig.Engine().RestoreAutosave();
  ASSERT_EQ(rig.Engine().cuevane()->GetMarks("a.mp4").size(), 1u);
  EXPECT_TRUE(rig.Engine().Unsaved);
  EXPECT_FALSE(rig.Engine().HasOwnFile()) << "the autosave must never become its file name";
  EXPECT_EQ(rig.Engine().cuevane()->fileName, "tempfilename.cvn");
}

TEST_F(PresentationFiles, SavingAddsTheExtensionWhenItIsMissingInAnyLetterCase) {
  // An extension already there is kept in its own letter case, so "talk.CVN" gains nothing. "a" is
  // shorter than the extension itself, which the check for the ending has to cope with.
  const std::pair<std::string, std::string> cases[] = {{"talk", "talk.cvn"}, {"talk.CVN", "talk.CVN"}, {"a", "a.cvn"}};
  for (const auto& [given, written] : cases) {
    rig.Engine().Unsaved = true;
    // The folder "out" is not created by the test, so the save has to make it.
    ASSERT_TRUE(rig.Engine().SaveCuevane((folder.Path() / "out" / given).string())) << given;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "out" / written)) << given;
    EXPECT_EQ(rig.Engine().cuevane()->fileName, (folder.Path() / "out" / written).string());
    EXPECT_FALSE(rig.Engine().Unsaved);
  }
  EXPECT_EQ(saved, (std::vector<int>{2, 2, 2})) << "the collections of both videos";
  // Three saves were made but no button was pressed, so the panel still shows the message of the
  // first.
  EXPECT_EQ(rig.PanelMessage(), "File saved to: " + (folder.Path() / "out" / "talk.cvn").string());
}

TEST_F(PresentationFiles, AFailedSaveKeepsTheChangesAndTheAutosave) {
  rig.infoButtons->ListedButtons()[1]->PressRemove();
  ASSERT_TRUE(std::filesystem::exists(rig.Engine().TempSavePath()));
  // A folder with the target's name makes it impossible to write the file, whatever the user's
  // permissions.
  std::filesystem::create_directories(folder.Path() / "taken.cvn");
  EXPECT_FALSE(rig.Engine().SaveCuevane((folder.Path() / "taken.cvn").string()));
  EXPECT_TRUE(rig.Engine().Unsaved);
  EXPECT_TRUE(std::filesystem::exists(rig.Engine().TempSavePath()));
  EXPECT_TRUE(saved.empty());
  // The name must not change to a file that was never written.
  EXPECT_EQ(rig.Engine().cuevane()->fileName, "tempfilename.cvn");
  EXPECT_TRUE(std::ranges::any_of(rig.log, [](const std::string& line) {
    return line.find("Could not save the presentation") != std::string::npos;
  }));
}

TEST_F(PresentationFiles, APresentationWithoutVideosIsRefusedAndTheCurrentOneStays) {
  const auto before = rig.Engine().cuevane();
  const auto empty = folder.File("empty.cvn");
  // Well-formed, but without any collection, so it is turned down for its content and not for its
  // syntax.
  std::ofstream(empty) << R"({"markCollections":[],"audioTracks":[],"playbackType":0})";
  rig.Engine().LoadCuevane(empty.string());
  // Compares the pointers, so the very same document object has to stay current, not an equal
  // copy.
  EXPECT_EQ(rig.Engine().cuevane(), before);
  EXPECT_TRUE(rig.Logged("no mark collections"));
  EXPECT_EQ(rig.Panels().PlaylistCount(), 2);
}

TEST_F(PresentationFiles, AnUnreadableFileIsReportedOnceAndTheCurrentOneStays) {
  const auto before = rig.Engine().cuevane();
  const auto broken = folder.File("broken.cvn");
  // The text breaks off inside the array, so it cannot be parsed.
  std::ofstream(broken) << "{\"markCollections\":[";
  rig.Engine().LoadCuevane(broken.string());
  EXPECT_EQ(rig.Engine().cuevane(), before);
  EXPECT_TRUE(rig.Logged("Failed to load '" + broken.string() + "'. Please check your file."));
}

TEST_F(PresentationFiles, OpeningClearsTheUnsavedChangesAndNamesTheDocumentAfterItsFile) {
  // Set beforehand, so that the false value below can only come from opening the file.
  rig.Engine().Unsaved = true;
  const auto file = WriteTwoVideos();
  rig.Engine().LoadCuevane(file.string());
  EXPECT_FALSE(rig.Engine().Unsaved);
  EXPECT_EQ(rig.Engine().cuevane()->fileName, file.string());
  EXPECT_TRUE(rig.Engine().HasOwnFile());
  ASSERT_EQ(rig.Panels().PlaylistCount(), 2);
  EXPECT_EQ(rig.Panels().playlist[0].fileName, folder.File("one.mp4").string());
  EXPECT_EQ(rig.Panels().playlist[1].fileName, folder.File("two.mp4").string());
}

TEST_F(PresentationFiles, AMissingVideoIsAskedForBeforeAnyVideoIsShown) {
  const auto file = WriteTwoVideos(false);
  rig.Engine().LoadCuevane(file.string());
  EXPECT_EQ(rig.PanelMessage(),
            "'" + folder.File("two.mp4").string() + "' file could not be found. Please select a valid path.");
  // The first video does exist, but none is shown until the question about the second is answered,
  // so the engine still counts as loading.
  EXPECT_EQ(rig.Panels().PlaylistCount(), 0);
  EXPECT_TRUE(rig.Engine().isLoading());
}

TEST_F(PresentationFiles, AVideoAddedToAnOpenedPresentationIsAChangeToSave) {
  rig.Engine().LoadCuevane(WriteTwoVideos().string());
  rig.rig.Frames(3);
  // Opening alone leaves nothing to save, so the true value further down comes from the added
  // video.
  ASSERT_FALSE(rig.Engine().Unsaved);
  Touch(folder.File("three.mp4"));
  rig.Panels().SetVideo(folder.File("three.mp4").string());
  rig.rig.Frames(3);
  EXPECT_TRUE(rig.Engine().Unsaved);
  const auto autosave = Read(rig.Engine().TempSavePath());
  ASSERT_NE(autosave, nullptr);
  // The new video has no marks, yet its collection has to be in the autosave.
  EXPECT_TRUE(autosave->GetCollection(folder.File("three.mp4").string()).has_value());
}

// The process's working folder for one test.
class WorkingFolder {
 public:
  // The old folder is remembered before the change. The new one is created first, because
  // current_path throws if it does not exist.
  explicit WorkingFolder(const std::filesystem::path& folder) : previous(std::filesystem::current_path()) {
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
  }
  // Runs on an early return from a failed ASSERT as well, so later tests in the process do not
  // start in the wrong folder.
  ~WorkingFolder() { std::filesystem::current_path(previous); }
  // A copy would restore the old folder a second time, possibly while the first is still in use.
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path previous;
};

TEST_F(PresentationFiles, ARelativeStoredPathIsTriedBesideThePresentationThenInTheWorkingFolder) {
  const auto talks = folder.Path() / "talks";
  const auto work = folder.Path() / "work";
  // Has to last for the whole test, since every load below resolves the relative path against the
  // current folder.
  WorkingFolder working(work);
  std::filesystem::create_directories(talks / "media");
  std::filesystem::create_directories(work / "media");
  const auto file = talks / "older.cvn";
  // Written by hand, so that the file holds the relative path media/a.mp4 just as it stands here.
  std::ofstream(file) << R"({"markCollections":[{"marks":[{"bc":1.0,"bd":4.0,"be":3,"bf":0}],"DurationSec":20.0,)"
                      << R"("bm":"media/a.mp4"}],"audioTracks":[],"playbackType":0})";
  struct Case {
    bool besidePresentation;
    bool inWorkingFolder;
    std::filesystem::path expected;
  };
  // The third case settles the order: when both files exist, the one beside the presentation is
  // taken.
  const Case cases[] = {{true, false, talks / "media" / "a.mp4"},
                        {false, true, work / "media" / "a.mp4"},
                        {true, true, talks / "media" / "a.mp4"}};
  for (const Case& each : cases) {
    // Removes what the previous round left. Removing a file that is not there is no error.
    std::filesystem::remove(talks / "media" / "a.mp4");
    std::filesystem::remove(work / "media" / "a.mp4");
    if (each.besidePresentation) Touch(talks / "media" / "a.mp4");
    if (each.inWorkingFolder) Touch(work / "media" / "a.mp4");
    rig.Engine().LoadCuevane(file.string());
    rig.rig.Frames(3);
    ASSERT_EQ(rig.Panels().PlaylistCount(), 1) << each.expected << " | " << rig.PanelMessage();
    EXPECT_EQ(rig.Panels().playlist[0].fileName, each.expected.string());
    const auto collection = rig.Engine().cuevane()->GetCollection(each.expected.string());
    ASSERT_TRUE(collection.has_value()) << "the absolute path is what a save writes";
    EXPECT_EQ(collection->GetMarks().size(), 1u);
    // The stored path was replaced by an absolute one, so the document differs from its file and
    // needs saving.
    EXPECT_TRUE(rig.Engine().Unsaved);
  }
}

TEST_F(PresentationFiles, TheCommandLineStoresItsVideosWithAbsolutePaths) {
  WorkingFolder working(folder.Path());
  std::filesystem::create_directories(folder.Path() / "media");
  Touch(folder.Path() / "media" / "clip.mp4");
  rig.Engine().SetNewCuevane();
  rig.Engine().Unsaved = false;
  // The path is both relative and roundabout; it has to be stored from the root with the
  // "media/.." part resolved.
  CommandLineCuevaneLoader::OpenHandedOver(rig.Engine(), {"media/../media/clip.mp4"}, [](const std::string&) {});
  rig.rig.Frames(3);
  const std::string absolute = (folder.Path() / "media" / "clip.mp4").string();
  ASSERT_GE(rig.Panels().PlaylistCount(), 1);
  // The handed-over video is added at the end of the playlist.
  EXPECT_EQ(rig.Panels().playlist.back().fileName, absolute);
  EXPECT_TRUE(rig.Engine().cuevane()->GetCollection(absolute).has_value());
  EXPECT_TRUE(rig.Engine().Unsaved) << "a source added is a change to save";
}

TEST_F(PresentationFiles, AMissingVideoBesideThePresentationIsTakenWithoutAskingAndNamedOnce) {
  Touch(folder.File("one.mp4"));
  Touch(folder.File("two.mp4"));
  // Never created on disk. Only its file name matches the two.mp4 that lies beside the
  // presentation.
  const auto elsewhere = folder.Path() / "old computer" / "two.mp4";
  Cuevane document;
  AddPlannedMarks(document, folder.File("one.mp4").string(), 100, {{MarkType::Speed, 5, 2}});
  AddPlannedMarks(document, elsewhere.string(), 60, {{MarkType::Jump, 1, 3}});
  const auto file = folder.File("moved.cvn");
  document.SaveTo(file.string(), true);

  rig.Engine().LoadCuevane(file.string());
  rig.rig.Frames(3);
  EXPECT_EQ(rig.PanelMessage(),
            "Videos not found where this presentation keeps them were found by their names:\n'" + elsewhere.string() +
                "' was found at '" + folder.File("two.mp4").string() + "'.");
  EXPECT_FALSE(rig.Engine().isLoading());
  ASSERT_EQ(rig.Panels().PlaylistCount(), 2);
  EXPECT_EQ(rig.Panels().playlist[1].fileName, folder.File("two.mp4").string());
  // The marks move to the path where the video was found, and no collection stays behind under the
  // old path.
  EXPECT_EQ(rig.Engine().cuevane()->GetMarks(folder.File("two.mp4").string()).size(), 1u);
  EXPECT_FALSE(rig.Engine().cuevane()->GetCollection(elsewhere.string()).has_value());
  EXPECT_TRUE(rig.Engine().Unsaved);
  EXPECT_TRUE(std::filesystem::exists(rig.Engine().TempSavePath()));
  rig.panel->Click(ModalPanel::Button::Cancel);
  // Closing the notice leaves the panel empty, so no second one was waiting behind it.
  EXPECT_EQ(rig.PanelMessage(), "") << "named once";
}

// Stored sources that a player would read as a generated input, a protocol, a device or an option
// are asked for as missing files, and nothing is put on a screen.
TEST_F(PresentationFiles, AStoredVideoThatIsNoRegularFileFromTheRootIsAskedForAsMissing) {
  std::filesystem::create_directory(folder.File("av:"));
  Touch(folder.File("av:") / "lavfi:testsrc=d=1,metadata=mode=print:file=x.txt");
  const std::string fifo = folder.File("pipe.mp4").string();
  // A pipe exists under an ordinary video name but is no regular file; opening one to read would
  // normally wait for a writer.
  mkfifo(fifo.c_str(), 0600);
  // This one is a regular file with a full path; what rules it out is the newline in its name.
  Touch(folder.File("clip\nforged.mp4"));
  const std::string hostile[] = {"av://lavfi:testsrc=d=1,metadata=mode=print:file=" + folder.File("x.txt").string(),
                                 "av://lavfi:testsrc=d=1,metadata=mode=print:file=x.txt",
                                 "lavfi://testsrc",
                                 "fd://0",
                                 "memory://abc",
                                 "ytdl://https://127.0.0.1/clip",
                                 "file:///dev/zero",
                                 "/dev/zero",
                                 fifo,
                                 "--vf=lavfi.mp4",
                                 folder.File("clip\nforged.mp4").string()};
  const auto previous = std::filesystem::current_path();
  // Needed for the relative source to reach the file made above.
  std::filesystem::current_path(folder.Path());
  for (const std::string& source : hostile) {
    Cuevane document;
    AddPlannedMarks(document, source, 10, {{MarkType::Speed, 5, 2}});
    const auto file = folder.File("hostile.cvn");
    document.SaveTo(file.string(), true);
    rig.Engine().LoadCuevane(file.string());
    EXPECT_EQ(rig.PanelMessage(), "'" + source + "' file could not be found. Please select a valid path.") << source;
    EXPECT_EQ(rig.Panels().PlaylistCount(), 0) << source;
    // Answers the question so that the panel is free for the next source.
    rig.panel->Click(ModalPanel::Button::Cancel);
  }
  // The loop has only EXPECT checks, which do not return early, so this line is reached even after
  // a failed one.
  std::filesystem::current_path(previous);
}

// The save panel here has no browser, so it can only be closed without a choice.
class UnsavedChanges : public PresentationFiles {
 protected:
  void SetUp() override {
    PresentationFiles::SetUp();
    // Added to the scene so that it is stepped along with the engine.
    savePanel = &rig.rig.GetScene().Add<FileBrowserHandler>("saveCuevaneFileBrowser", FileBrowserHandler::BrowserType::Save,
                                                            nullptr, preferences, rig.platformCheck, folder.Path());
    rig.Engine().saveCuevaneFileBrowser = savePanel;
    rig.Engine().preferences = &preferences;
    rig.Engine().platformCheck = &rig.platformCheck;
    // Counts the reload instead of doing it, so the same engine stays in use afterwards.
    rig.Engine().reloadScene = [this] { ++reloads; };
    // Gives every test an unsaved change and an autosave on disk, with one mark left in a.mp4.
    rig.infoButtons->ListedButtons()[1]->PressRemove();
    ASSERT_TRUE(rig.Engine().Unsaved);
  }

  MemoryPreferences preferences;
  FileBrowserHandler* savePanel = nullptr;
  int reloads = 0;
};

TEST_F(UnsavedChanges, QuittingAsksAndCancelKeepsEverything) {
  EXPECT_FALSE(rig.Engine().HandleQuit());
  // Looks for part of the message only, so the rest of its wording is free to change.
  EXPECT_NE(rig.PanelMessage().find("not saved"), std::string::npos);
  rig.panel->Click(ModalPanel::Button::Cancel);
  EXPECT_TRUE(rig.Engine().Unsaved);
  EXPECT_EQ(quits, 0);
  EXPECT_TRUE(std::filesystem::exists(rig.Engine().TempSavePath()));
}

TEST_F(UnsavedChanges, ClosingTheSavePanelNeitherQuitsNorStartsANewPresentation) {
  // Both rounds share one rig. The second is meaningful only because the first has to leave the
  // document, its autosave and Unsaved as they were.
  for (const bool quitting : {true, false}) {
    if (quitting) {
      rig.Engine().HandleQuit();
    } else {
      rig.Engine().HandleNewPresentation();
    }
    // Yes means saving first, which opens the save panel; the quit or reload has to wait for its
    // outcome.
    rig.panel->Click(ModalPanel::Button::Yes);
    ASSERT_TRUE(savePanel->Enabled());
    savePanel->SetEnabled(false);
    // More than three seconds of simulated time, so a quit or reload that comes late would be
    // noticed.
    rig.rig.Frames(200);
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(reloads, 0);
    EXPECT_TRUE(rig.Engine().Unsaved);
    EXPECT_TRUE(std::filesystem::exists(rig.Engine().TempSavePath()));
    EXPECT_EQ(rig.Marks().size(), 1u);
  }
}

TEST_F(UnsavedChanges, NotSavingQuitsOrStartsANewPresentationWithoutTheAutosave) {
  rig.Engine().HandleNewPresentation();
  rig.panel->Click(ModalPanel::Button::No);
  EXPECT_EQ(reloads, 1);
  // Left for the next start, where the command line loader reads it and skips its arguments.
  EXPECT_EQ(preferences.GetInt("isNewPresentation"), 1);
  EXPECT_FALSE(std::filesystem::exists(rig.Engine().TempSavePath()));
  // The scene was not really reloaded, so the same engine is made unsaved again to have something
  // to ask about.
  rig.Engine().Unsaved = true;
  rig.Engine().HandleQuit();
  rig.panel->Click(ModalPanel::Button::No);
  EXPECT_EQ(quits, 1);
}

TEST_F(PresentationFiles, TheCommandLineOpensOnePresentationAddsVideosAndNamesWhatItLeaves) {
  const auto first = WriteTwoVideos();
  const auto second = folder.File("second.cvn");
  std::filesystem::copy_file(first, second);
  Touch(folder.File("notes.txt"));
  // The extension is in capitals, so its letter case must not matter.
  Touch(folder.File("clip.MKV"));
  MemoryPreferences preferences;
  std::ostringstream errors;
  // In order: a missing presentation, a file of another type, a presentation to open, a second one
  // that comes too late, and a video to add.
  const std::vector<std::string> args{folder.File("gone.cvn").string(), folder.File("notes.txt").string(),
                                      first.string(), second.string(), folder.File("clip.MKV").string()};
  auto& loader = rig.rig.GetScene().Add<CommandLineCuevaneLoader>(rig.Engine(), preferences, args, errors);
  rig.rig.Frame();
  rig.rig.Frame();
  EXPECT_EQ(rig.Engine().cuevane()->fileName, first.string());
  // Two videos from the first presentation and the added clip, which goes after them.
  ASSERT_EQ(rig.Panels().PlaylistCount(), 3);
  EXPECT_EQ(rig.Panels().playlist[2].fileName, folder.File("clip.MKV").string());
  // The whole output is compared: one line for each refused argument, in the order given, and none
  // for the two that were taken.
  EXPECT_EQ(errors.str(), "marvisto: '" + args[0] + "' does not exist; not opened\n" + "marvisto: '" + args[1] +
                              "' is neither a presentation (.cvn) nor a video or audio file; not opened\n" +
                              "marvisto: '" + args[3] + "' not opened: only one presentation can be open at a time\n");
  EXPECT_TRUE(loader.doOnce);
}

// From the current folder, "av://lavfi:..." is the file "av:/lavfi:..."; a player is handed its
// path from the root, which it cannot read as a generated input.
TEST_F(PresentationFiles, TheCommandLineHandsOnSourcesFromTheRootAndNamesThoseNoPlayerMayOpen) {
  std::filesystem::create_directory(folder.File("av:"));
  // The name ends in .mp4, so the loader takes it for a video file by its extension.
  Touch(folder.File("av:") / "lavfi:testsrc=d=1,metadata=mode=print:file=x.mp4");
  Touch(folder.File("clip\nforged.mp4"));
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  MemoryPreferences preferences;
  std::ostringstream errors;
  const std::vector<std::string> args{"av://lavfi:testsrc=d=1,metadata=mode=print:file=x.mp4",
                                      folder.File("clip\nforged.mp4").string()};
  rig.rig.GetScene().Add<CommandLineCuevaneLoader>(rig.Engine(), preferences, args, errors);
  rig.rig.Frame();
  rig.rig.Frame();
  // Put back before the ASSERT below, which would leave the test at once if it failed.
  std::filesystem::current_path(previous);
  // The two videos the rig started with and the one from the "av:" folder; the name with the
  // newline adds none.
  ASSERT_EQ(rig.Panels().PlaylistCount(), 3) << errors.str();
  EXPECT_EQ(rig.Panels().playlist[2].fileName,
            (folder.File("av:") / "lavfi:testsrc=d=1,metadata=mode=print:file=x.mp4").string());
  // Printed with its newline escaped, so it forges no line of its own.
  EXPECT_EQ(errors.str(), "marvisto: '" + folder.File("clip\\nforged.mp4").string() +
                              "' not opened: the path holds control characters\n");
}

TEST_F(PresentationFiles, AfterANewPresentationTheCommandLineIsNotOpenedAgain) {
  const auto file = WriteTwoVideos();
  MemoryPreferences preferences;
  // Stands for the start that follows a choice of a new presentation.
  preferences.SetInt("isNewPresentation", 1);
  std::ostringstream errors;
  rig.rig.GetScene().Add<CommandLineCuevaneLoader>(rig.Engine(), preferences, std::vector<std::string>{file.string()},
                                                   errors);
  rig.rig.Frame();
  EXPECT_NE(rig.Engine().cuevane()->fileName, file.string());
  // The flag is used up by this start, so the next one opens its arguments again.
  EXPECT_EQ(preferences.GetInt("isNewPresentation"), 0);
}

}  // namespace
}  // namespace marvisto::test
