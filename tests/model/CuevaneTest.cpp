/*
 * Exercises a Cuevane document through its public members: adding and removing marks, time checks
 * that call listeners, editing collections, the text form, and saving and loading. Most tests
 * build a document in memory, run an operation and read the public fields afterwards, with file
 * paths serving as the keys that pick collections. Save and load tests mostly inject a mocked data
 * service, whose expectations must be set before the call under test and are verified when the
 * mock is destroyed. The time-check tests collect the values passed to listeners, so the recorded
 * order shows which marks fired and when.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "ModelPrinters.h"
#include "model/ArgumentMissingError.h"
#include "model/Cuevane.h"
#include "support/ScratchFolder.h"

namespace marvisto {
namespace {

using testing::ElementsAre;

// Lets a test decide which document the load handler gets and when. By default gMock only warns
// about a call that has no expectation, so a test that forbids loading has to say so with
// Times(0).
class MockDataService : public CuevaneDataService {
 public:
  // Never calls onLoaded by itself; an expectation needs an action to hand over a document.
  MOCK_METHOD(void, Load, (const std::string& path, const CuevaneLoadedHandler& onLoaded), (override));
  // The raw pointer lets an expectation compare addresses, proving that the very document being
  // saved is passed on.
  MOCK_METHOD(void, Save, (const std::string& path, const Cuevane* document), (override));
};

// Copies the paths in stored order, so one comparison covers order, count and content.
std::vector<std::optional<std::string>> Paths(const Cuevane& document) {
  std::vector<std::optional<std::string>> paths;
  for (const MarkCollection& collection : document.markCollections) paths.push_back(collection.FilePath);
  return paths;
}

std::vector<std::optional<std::string>> Names(const Cuevane& document) {
  std::vector<std::optional<std::string>> names;
  for (const MarkCollection& collection : document.markCollections) names.push_back(collection.Name);
  return names;
}

TEST(CuevaneConstruction, FreshDocumentHasTheTemporaryNameAFileServiceAndNoContent) {
  const Cuevane document;
  EXPECT_EQ(document.fileName, "tempfilename.cvn");
  EXPECT_NE(document.dataService, nullptr);
  EXPECT_TRUE(document.markCollections.empty());
  EXPECT_TRUE(document.audioTracks.empty());
  EXPECT_EQ(document.playbackType, PlaybackType::SingleScreen);
}

TEST(CuevaneMarks, AddMarkAtForANewPathCreatesACollectionNamedAfterIt) {
  Cuevane document;
  // The time 12 and value 30 go into the mark, while the last argument, 95, becomes the duration
  // of the collection.
  const MarkPtr mark = document.AddMarkAt("/videos/a.mp4", MarkType::Jump, 12.0F, 30.0F, 95.0F);

  ASSERT_EQ(document.markCollections.size(), 1U);
  const MarkCollection& collection = document.markCollections.front();
  EXPECT_EQ(collection.Name, "/videos/a.mp4");
  EXPECT_EQ(collection.FilePath, "/videos/a.mp4");
  EXPECT_EQ(collection.DurationSec, 95.0F);
  // Compares shared pointers, so the collection must hold the very mark that was returned; the
  // next line compares values.
  EXPECT_THAT(collection.GetMarks(), ElementsAre(mark));
  EXPECT_EQ(*mark, Mark(MarkType::Jump, 12.0F, 30.0F));
}

TEST(CuevaneMarks, DuplicatePathsAreServedByTheFirstCollection) {
  Cuevane document;
  document.AddCollection("a.mp4");
  document.AddCollection("a.mp4");
  // Both collections start out equal, so the new name is what reveals which of them GetCollection
  // returns.
  document.markCollections[1].Name = "second";

  const MarkPtr mark = document.AddMarkAt("a.mp4", MarkType::Speed, 1.0F, 2.0F, 60.0F);

  ASSERT_EQ(document.markCollections.size(), 2U);
  EXPECT_THAT(document.markCollections[0].GetMarks(), ElementsAre(mark));
  // The collection existed before the mark, so AddMarkAt has to set the duration on a collection
  // it finds, too.
  EXPECT_EQ(document.markCollections[0].DurationSec, 60.0F);
  EXPECT_TRUE(document.markCollections[1].GetMarks().empty());
  EXPECT_THAT(document.GetMarks("a.mp4"), ElementsAre(mark));
  EXPECT_EQ(document.GetCollection("a.mp4")->Name, "a.mp4");
}

TEST(CuevaneMarks, AddMarkAtAttachesTheListenerRecordedForItsType) {
  Cuevane document;
  document.AddMarkAt("a.mp4", MarkType::Speed, 1.0F, 2.0F, 60.0F);
  const MarkChangedHandler handler = MakeMarkChangedHandler([](float, const auto&, const auto&) {});
  // Registered while only the first mark exists; the mark added afterwards must carry the handler
  // without another registration.
  document.AddChangeListener(MarkType::Speed, "a.mp4", handler);

  const MarkPtr later = document.AddMarkAt("a.mp4", MarkType::Speed, 5.0F, 1.0F, 60.0F);

  EXPECT_THAT(later->OnChangeOccurs(), ElementsAre(handler));
}

TEST(CuevaneMarks, RemoveMarkRemovesEveryValueEqualMarkFromEveryCollection) {
  Cuevane document;
  document.AddMarkAt("a.mp4", MarkType::Speed, 1.0F, 2.0F, 60.0F);
  // Differs from the others in its value alone, 3 instead of 2, which is enough to make it
  // unequal.
  const MarkPtr kept = document.AddMarkAt("a.mp4", MarkType::Speed, 1.0F, 3.0F, 60.0F);
  document.AddMarkAt("a.mp4", MarkType::Speed, 1.0F, 2.0F, 60.0F);
  document.AddMarkAt("b.mp4", MarkType::Speed, 1.0F, 2.0F, 60.0F);

  // Equality selects the marks, not identity: passing one of them removes two from a.mp4 and one
  // from b.mp4.
  document.RemoveMark(*document.GetMarks("a.mp4").front());

  EXPECT_THAT(document.GetMarks("a.mp4"), ElementsAre(kept));
  EXPECT_TRUE(document.GetMarks("b.mp4").empty());
}

TEST(CuevaneMarks, GetMarksOfAnUnknownPathIsEmpty) {
  Cuevane document;
  document.AddMarkAt("a.mp4", MarkType::Speed, 1.0F, 2.0F, 60.0F);
  EXPECT_TRUE(document.GetMarks("b.mp4").empty());
  EXPECT_FALSE(document.GetCollection("b.mp4").has_value());
}

TEST(CuevaneCheckTime, ChecksOnlyTheCollectionsOfTheGivenPaths) {
  Cuevane document;
  document.AddMarkAt("a.mp4", MarkType::Speed, 1.0F, 2.0F, 60.0F);
  // Each path gets its own value, so the recorded value tells which collection was checked.
  document.AddMarkAt("b.mp4", MarkType::Speed, 1.0F, 3.0F, 60.0F);
  std::vector<float> fired;
  const MarkChangedHandler handler =
      MakeMarkChangedHandler([&fired](float value, const auto&, const auto&) { fired.push_back(value); });
  document.AddChangeListener(MarkType::Speed, "a.mp4", handler);
  document.AddChangeListener(MarkType::Speed, "b.mp4", handler);
  const std::vector<std::string> paths{"b.mp4"};

  document.CheckTime(2.0F, paths);

  EXPECT_THAT(fired, ElementsAre(3.0F));
}

TEST(CuevaneCheckTime, SurvivesAListenerThatAddsCollectionsForNewVideos) {
  Cuevane document;
  // Room for one collection is requested up front, so growing to 65 inside the listener is meant
  // to force a reallocation during the check.
  document.markCollections.reserve(1);
  document.AddMarkAt("a.mp4", MarkType::Speed, 1.0F, 2.0F, 60.0F);
  document.AddMarkAt("a.mp4", MarkType::Speed, 1.5F, 3.0F, 60.0F);
  std::vector<float> fired;
  const MarkChangedHandler handler = MakeMarkChangedHandler([&](float value, const auto&, const auto&) {
    fired.push_back(value);
    // Moves every collection, the one being checked included.
    for (int i = 0; i < 64; ++i) document.AddMarkAt("new-" + std::to_string(i) + ".mp4", MarkType::Zoom, 1, 2, 60);
  });
  document.AddChangeListener(MarkType::Speed, "a.mp4", handler);
  const std::vector<std::string> paths{"a.mp4"};

  // Time 2.0 lies past both marks, at 1.0 and 1.5, so 2 and 3 fire. Going back to 0.5 re-arms both
  // without firing, and the third check fires them again.
  document.CheckTime(2.0F, paths);
  document.CheckTime(0.5F, paths);
  document.CheckTime(2.0F, paths);

  EXPECT_THAT(fired, ElementsAre(2.0F, 3.0F, 2.0F, 3.0F));
}

TEST(CuevaneCheckTime, SurvivesAListenerThatRemovesTheCollectionBeingChecked) {
  Cuevane document;
  document.AddMarkAt("a.mp4", MarkType::Speed, 1.0F, 2.0F, 60.0F);
  // Built directly in the vector, because AddMarkAt would put the mark into the first collection
  // that has this path.
  document.markCollections.emplace_back("again", "a.mp4");
  document.markCollections.back().AddMark(MarkType::Speed, 1.0F, 3.0F, false);
  std::vector<float> fired;
  const MarkChangedHandler handler = MakeMarkChangedHandler([&](float value, const auto&, const auto&) {
    fired.push_back(value);
    // Value 2 belongs to the first collection, so it is erased in the middle of its own check and
    // "again" moves from index 1 to index 0.
    if (value == 2.0F) document.markCollections.erase(document.markCollections.begin());
  });
  // Reaches the marks of both collections with this path; otherwise 3 could not be recorded below.
  document.AddChangeListener(MarkType::Speed, "a.mp4", handler);
  const std::vector<std::string> paths{"a.mp4"};

  document.CheckTime(2.0F, paths);

  // The second collection must be checked exactly once although its index changed: neither skipped
  // nor repeated.
  EXPECT_THAT(fired, ElementsAre(2.0F, 3.0F));
  ASSERT_EQ(document.markCollections.size(), 1U);
  EXPECT_EQ(document.markCollections[0].Name, "again");
}

TEST(CuevaneCollections, CopyFromGetCollectionSeesLaterMarksButNotALaterRename) {
  Cuevane document;
  document.AddCollection("a.mp4");
  // The copy shares its marks with the document but owns its name, hence the different outcomes
  // below.
  const MarkCollection copy = *document.GetCollection("a.mp4");

  const MarkPtr mark = document.AddMarkAt("a.mp4", MarkType::Speed, 1.0F, 2.0F, 60.0F);
  document.RenameCollection("a.mp4", "Intro");

  EXPECT_THAT(copy.GetMarks(), ElementsAre(mark));
  EXPECT_EQ(copy.Name, "a.mp4");
  EXPECT_EQ(document.GetCollections().front().Name, "Intro");
}

// One move: the direction and starting index, the paths expected afterwards, and whether the call
// must throw.
struct MoveCase {
  std::string direction;
  int index;
  std::vector<std::optional<std::string>> order;
  bool outOfRange;
};

TEST(CuevaneCollections, MoveCollectionSwapsWithAnExistingNeighbourOnly) {
  // Moving index 1 up swaps b with a, giving b, a, c. Index 0 up and index 2 down have no
  // neighbour and throw, as does index 7, whose target 6 does not exist either. An unknown
  // direction such as "left" changes nothing and raises no error.
  const std::vector<MoveCase> cases = {
      {"up", 1, {"b", "a", "c"}, false},  {"down", 1, {"a", "c", "b"}, false}, {"up", 0, {"a", "b", "c"}, true},
      {"down", 2, {"a", "b", "c"}, true}, {"up", 7, {"a", "b", "c"}, true},    {"left", 1, {"a", "b", "c"}, false},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.direction + " " + std::to_string(c.index));
    Cuevane document;
    for (const char* path : {"a", "b", "c"}) document.AddCollection(path);

    if (c.outOfRange) {
      EXPECT_THROW(document.MoveCollection(c.direction, c.index), std::out_of_range);
    } else {
      document.MoveCollection(c.direction, c.index);
    }

    // Runs after a throw as well, so a refused move must leave the order untouched.
    EXPECT_EQ(Paths(document), c.order);
  }
}

TEST(CuevaneCollections, MoveCollectionErrorNamesTheIndex) {
  Cuevane document;
  document.AddCollection("a");
  // Caught by hand because the message is compared, not just the type. It gives both the requested
  // index 0 and the computed target -1, so the target must be worked out as a signed number.
  try {
    document.MoveCollection("up", 0);
    FAIL() << "no error raised";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "Cannot move collection 0 up: index -1 is out of range");
  }
}

TEST(CuevaneCollections, RemoveCollectionRemovesEveryCollectionOfThePath) {
  Cuevane document;
  // Neighbouring duplicates matter here: a loop that erases one element and then steps on would
  // skip the second "a".
  for (const char* path : {"a", "a", "b", "a", "c"}) document.AddCollection(path);

  document.RemoveCollection("a");

  EXPECT_EQ(Paths(document), (std::vector<std::optional<std::string>>{"b", "c"}));
}

TEST(CuevaneCollections, RenameAndChangePathApplyToEveryCollectionOfThePath) {
  Cuevane document;
  for (const char* path : {"a", "b", "a"}) document.AddCollection(path);

  // Renaming comes first, since the collections can no longer be found under "a" once their path
  // is "z".
  document.RenameCollection("a", "Intro");
  document.ChangeCollectionPath("a", "z");

  EXPECT_EQ(Names(document), (std::vector<std::optional<std::string>>{"Intro", "b", "Intro"}));
  EXPECT_EQ(Paths(document), (std::vector<std::optional<std::string>>{"z", "b", "z"}));
}

TEST(CuevaneCollections, SetCollectionVolumeClampsToZeroToOne) {
  // Values outside 0 to 1 move to the nearer end, so 1.7 becomes 1 and negative infinity 0. NaN
  // has no nearer end, as its comparisons are false, and must be stored as 1.
  const std::vector<std::pair<float, float>> cases = {{1.7F, 1.0F},
                                                      {-0.2F, 0.0F},
                                                      {0.4F, 0.4F},
                                                      {1.0F, 1.0F},
                                                      {std::numeric_limits<float>::quiet_NaN(), 1.0F},
                                                      {-std::numeric_limits<float>::infinity(), 0.0F}};
  for (const auto& [given, stored] : cases) {
    SCOPED_TRACE(given);
    Cuevane document;
    document.AddCollection("a");
    document.AddCollection("b");

    document.SetCollectionVolume("a", given);

    EXPECT_EQ(document.markCollections[0].Volume, stored);
    // The other collection keeps the default volume, 1.
    EXPECT_EQ(document.markCollections[1].Volume, 1.0F);
  }
}

TEST(CuevaneText, ListsCollectionsThenFileName) {
  Cuevane document("talk.cvn");
  document.AddCollection("a.mp4");
  EXPECT_EQ(document.ToString(), "markCollections [1]\nmarks [0]\nFilePath: a.mp4\nName: a.mp4\nfileName: talk.cvn");
}

// No path means saving under the document's current name. With rememberPath set, the given path
// also becomes the new fileName.
struct SaveToCase {
  std::optional<std::string> path;
  bool rememberPath;
  std::string savedTo;
  std::string fileNameAfter;
};

TEST(CuevaneSaveTo, SavesThroughItsDataServiceToTheRightPath) {
  const std::vector<SaveToCase> cases = {
      {std::nullopt, false, "talk.cvn", "talk.cvn"},
      {"other.cvn", false, "other.cvn", "talk.cvn"},
      {"other.cvn", true, "other.cvn", "other.cvn"},
  };
  for (const SaveToCase& c : cases) {
    SCOPED_TRACE(c.path.value_or("none"));
    auto service = std::make_shared<MockDataService>();
    Cuevane document("talk.cvn", service);
    // Expects exactly one call with this path and this document's address. Each round makes its
    // own mock, so a missing call is reported in the round that caused it.
    EXPECT_CALL(*service, Save(c.savedTo, &document));

    document.SaveTo(c.path, c.rememberPath);

    EXPECT_EQ(document.fileName, c.fileNameAfter);
  }
}

TEST(CuevaneLoadFromFile, MissingFileGivesAnEmptyDocumentNamedAfterThePath) {
  const ScratchFolder folder;
  // Only the name is formed; nothing creates the file.
  const std::string path = folder.File("missing.cvn").string();
  auto service = std::make_shared<MockDataService>();
  EXPECT_CALL(*service, Load).Times(0);
  std::vector<std::shared_ptr<Cuevane>> received;

  const auto returned = Cuevane::LoadFromFile(
      path, [&received](std::shared_ptr<Cuevane> document) { received.push_back(document); }, service);

  // The handler must run exactly once even without a file, and get the same document that is
  // returned.
  ASSERT_EQ(received.size(), 1U);
  EXPECT_EQ(received.front(), returned);
  EXPECT_EQ(returned->fileName, path);
  EXPECT_TRUE(returned->markCollections.empty());
  EXPECT_EQ(returned->playbackType, PlaybackType::SingleScreen);
  EXPECT_EQ(returned->dataService, service);
}

TEST(CuevaneLoadFromFile, LoadedDocumentGetsItsPathOnlyAfterOnLoadedReturns) {
  // The file has to exist, or LoadFromFile would take the missing-file route and never call Load.
  // Its content plays no part, as the service is mocked.
  const std::string path = DataFile("current-keys.cvn").string();
  auto service = std::make_shared<MockDataService>();
  // Starts with an empty name, so a path assigned too early would show up inside the handler.
  auto loaded = std::make_shared<Cuevane>("");
  loaded->AddCollection("a.mp4");
  loaded->playbackType = PlaybackType::MultiScreen;
  EXPECT_CALL(*service, Load(path, testing::_))
      .WillOnce([&loaded](const std::string&, const CuevaneLoadedHandler& onLoaded) { onLoaded(loaded); });
  // This start value keeps a handler that never ran apart from one that saw an empty name.
  std::string nameDuringOnLoaded = "not called";

  const auto returned = Cuevane::LoadFromFile(
      path, [&nameDuringOnLoaded](std::shared_ptr<Cuevane> document) { nameDuringOnLoaded = document->fileName; },
      service);

  EXPECT_EQ(nameDuringOnLoaded, "");
  EXPECT_EQ(loaded->fileName, path);
  EXPECT_EQ(returned->markCollections, loaded->markCollections);
  EXPECT_EQ(returned->playbackType, PlaybackType::MultiScreen);
}

TEST(CuevaneLoadFromFile, ErrorsOfTheDataServiceReachTheCaller) {
  const std::string path = DataFile("null-document.cvn").string();
  bool called = false;
  // No service is passed, so the default one handles the file and its error must pass through
  // LoadFromFile unchanged, before the handler runs.
  EXPECT_THROW(Cuevane::LoadFromFile(path, [&called](std::shared_ptr<Cuevane>) { called = true; }),
               ArgumentMissingError);
  EXPECT_FALSE(called);
}

TEST(CuevaneLoadFromFile, MissingOnLoadedIsRefused) {
  // The handler is mandatory even though the document is also returned.
  EXPECT_THROW(Cuevane::LoadFromFile("any.cvn", nullptr), ArgumentMissingError);
}

}  // namespace
}  // namespace marvisto
