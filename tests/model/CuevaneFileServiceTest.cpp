/*
 * Exercises saving, loading, parsing and writing of presentation files, comparing the results with
 * exact text, with data files or with documents built in memory. Cases go either through the file
 * service, which touches the disk, or straight through the reader and writer on strings. Loaded
 * documents are compared through a snapshot of their values, and errors by their type and full
 * message, so the wording of messages is fixed here as well. Tests that write do so in a scratch
 * folder of their own. The closing group covers the arrangement of several screens and its keys.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "ModelPrinters.h"
#include "TestFiles.h"
#include "model/ArgumentMissingError.h"
#include "model/Cuevane.h"
#include "model/CuevaneFileService.h"
#include "model/CuevaneReader.h"
#include "model/CuevaneWriter.h"
#include "model/FileNotFoundError.h"
#include "model/FileRefusedError.h"
#include "model/FormatError.h"
#include "model/JsonReader.h"
#include "support/ScratchFolder.h"

namespace marvisto {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The handler stores into a local variable, so this works only because the handler runs before the
// service's Load returns. If it is not called, the result is null and callers that dereference it
// crash.
std::shared_ptr<Cuevane> Load(const std::filesystem::path& path) {
  std::shared_ptr<Cuevane> loaded;
  CuevaneFileService(false).Load(path.string(), [&loaded](std::shared_ptr<Cuevane> document) { loaded = document; });
  return loaded;
}

std::shared_ptr<Cuevane> Parse(const std::string& text) { return CuevaneReader::Parse(text); }

// The text of one-speed-mark.cvn and its indented twin is compared with this document, so a
// changed number here needs both data files changed too.
Cuevane OneSpeedMark() {
  Cuevane document;
  document.AddMarkAt("/videos/talk.mp4", MarkType::Speed, 12.5F, 2.0F, 95.0F);
  return document;
}

// Everything a file holds, so that two documents can be compared member by member.
struct Content {
  std::vector<MarkCollection> collections;
  // One entry per collection, in the order duration, volume, opacity. Listing them apart makes a
  // difference show whatever the equality of MarkCollection covers.
  std::vector<std::vector<float>> collectionNumbers;
  // One entry per mark, running on across all collections in order; the collections themselves
  // tell where one ends and the next begins. The extra data is laid out the same way.
  std::vector<std::optional<std::vector<float>>> offsets;
  std::vector<std::optional<std::string>> extraData;
  std::vector<AudioTrack> audioTracks;
  PlaybackType playbackType;

  explicit Content(const Cuevane& document)
      : collections(document.markCollections), audioTracks(document.audioTracks), playbackType(document.playbackType) {
    for (const MarkCollection& collection : collections) {
      collectionNumbers.push_back({collection.DurationSec, collection.Volume, collection.Opacity});
      for (const MarkPtr& mark : collection.GetMarks()) {
        offsets.push_back(mark->Offsets());
        extraData.push_back(mark->ExtraData());
      }
    }
  }

  bool operator==(const Content& other) const = default;
};

// Each member gets its own expectation, so a failure names the part that differs, which a single
// comparison of the two snapshots would not do.
void ExpectSameContent(const Cuevane& actual, const Cuevane& expected) {
  const Content a(actual);
  const Content e(expected);
  EXPECT_EQ(a.collections, e.collections);
  EXPECT_EQ(a.collectionNumbers, e.collectionNumbers);
  EXPECT_EQ(a.offsets, e.offsets);
  EXPECT_EQ(a.extraData, e.extraData);
  EXPECT_EQ(a.audioTracks, e.audioTracks);
  EXPECT_EQ(a.playbackType, e.playbackType);
}

TEST(CuevaneFileWriting, ExampleDocumentIsWrittenAsOneExactLine) {
  const ScratchFolder folder;
  const Cuevane document = OneSpeedMark();

  CuevaneFileService(false).Save(folder.File("talk.cvn").string(), &document);

  EXPECT_EQ(ReadText(folder.File("talk.cvn")), ReadText(DataFile("one-speed-mark.cvn")));
}

TEST(CuevaneFileWriting, IndentedServiceWritesTwoSpaceIndentedLines) {
  const ScratchFolder folder;
  const Cuevane document = OneSpeedMark();

  CuevaneFileService(true).Save(folder.File("talk.cvn").string(), &document);

  EXPECT_EQ(ReadText(folder.File("talk.cvn")), ReadText(DataFile("one-speed-mark-indented.cvn")));
}

struct MarkTextCase {
  std::string name;
  Mark mark;
  std::string text;
};

TEST(CuevaneFileWriting, MarkObjectsHoldOptionalKeysOnlyWhenPresent) {
  // Each mark always has bc, bd, be and bf, even when bf is zero, while bj and bk appear only if
  // set. The extra data holds a real line break and quotes, which must come out as the escapes \n
  // and \" in the raw string expected. Infinities have no JSON number, so they are written as
  // strings.
  const std::vector<MarkTextCase> cases = {
      {"plain", Mark(MarkType::Jump, 12.0F, 30.0F), R"({"bc":12.0,"bd":30.0,"be":3,"bf":0})"},
      {"loop", Mark(MarkType::Loop, 40.5F, 35.0F, 2), R"({"bc":40.5,"bd":35.0,"be":4,"bf":2})"},
      {"offsets", Mark(MarkType::CropZoom, 3.0F, -1.0F, 0, false, 0, std::vector<float>{-100, -0.5F, 100, 0}),
       R"({"bc":3.0,"bd":-1.0,"be":2,"bf":0,"bj":[-100.0,-0.5,100.0,0.0]})"},
      {"extra data", Mark(MarkType::Annotation, 1.0F, 0.0F, 0, false, 0, std::nullopt, "{\"text\":\"Hi\n\"}"),
       R"({"bc":1.0,"bd":0.0,"be":5,"bf":0,"bk":"{\"text\":\"Hi\n\"}"})"},
      {"not finite",
       Mark(MarkType::Speed, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()),
       R"({"bc":"Infinity","bd":"-Infinity","be":0,"bf":0})"},
  };
  for (const MarkTextCase& c : cases) {
    SCOPED_TRACE(c.name);
    Cuevane document;
    document.markCollections.emplace_back(std::nullopt, std::nullopt,
                                          std::vector<MarkPtr>{std::make_shared<Mark>(c.mark)});

    // The mark's text is set into the frame of an otherwise default document. Its collection has
    // neither name nor path, so bl and bm are absent, but duration, volume and opacity are written
    // even at their defaults.
    EXPECT_EQ(CuevaneWriter::Write(document, false),
              R"({"markCollections":[{"marks":[)" + c.text +
                  R"(],"DurationSec":0.0,"bp":1.0,"bq":1.0}],"audioTracks":[],"playbackType":0})");
  }
}

TEST(CuevaneFileWriting, CollectionWithoutNameIsWrittenWithoutBl) {
  Cuevane document;
  document.markCollections.emplace_back(std::nullopt, "/videos/a.mp4");
  document.audioTracks.push_back({"/music/theme.mp3", 0.8F});
  document.playbackType = PlaybackType::MultiScreen;

  // The volume 0.8F must come out as 0.8. Widened to a double before printing, it would show as
  // 0.800000011920929, so the writer has to choose digits for a 32-bit float.
  EXPECT_EQ(CuevaneWriter::Write(document, false),
            R"({"markCollections":[{"marks":[],"DurationSec":0.0,"bm":"/videos/a.mp4","bp":1.0,"bq":1.0}],)"
            R"("audioTracks":[{"ow":"/music/theme.mp3","ox":0.8}],"playbackType":1})");
}

TEST(CuevaneFileRoundTrip, WrittenDocumentReadsBackEqual) {
  const ScratchFolder folder;
  Cuevane document;
  document.AddMarkAt("/videos/intro.mp4", MarkType::Jump, 12.0F, 30.0F, 60.0F);
  document.AddMarkAt("/videos/intro.mp4", MarkType::Loop, 40.5F, 35.1F, 60.0F, 2);
  // Values such as 0.1F and 35.1F have no exact binary form, and infinity is no JSON number; both
  // must still come back as the very same float.
  document.AddMarkAt("/videos/intro.mp4", MarkType::Speed, 0.1F, std::numeric_limits<float>::infinity(), 60.0F);
  document.AddMarkAt("https://example.org/talk.mp4", MarkType::CropZoom, 3.3F, -1.0F, 20.7F, 0,
                     std::vector<float>{-100.25F, -2e-5F, 1e20F, 7.0F});
  // The extra data mixes two-byte UTF-8 letters, quotes and backslashes, a control character and a
  // tab, so it covers both what must be escaped and what must pass through unharmed.
  document.AddMarkAt("https://example.org/talk.mp4", MarkType::Annotation, 5.0F, 0.0F, 20.7F, 0, std::nullopt,
                     "{\"text\":\"Gr\xC3\xBC\xC3\x9F \\\"e\\\"\\n\x01\tend\"}");
  document.RenameCollection("/videos/intro.mp4", "Intro \xE2\x98\x83");
  document.SetCollectionVolume("/videos/intro.mp4", 0.3F);
  // Index 1 is the talk video, because collections stand in the order in which their paths were
  // first used.
  document.markCollections[1].Opacity = 0.75F;
  // A collection with neither name nor path must survive too, as an entry with both members unset
  // rather than as empty strings.
  document.markCollections.emplace_back(std::nullopt, std::nullopt);
  document.audioTracks = {{"/music/a.mp3", 0.8F}, {"/music/b.mp3", 1.0F}};
  document.playbackType = PlaybackType::MultiScreen;
  const std::string path = folder.File("round.cvn").string();

  // Both rounds save to the same path, so the indented round also replaces the file left by the
  // compact one.
  for (const bool indented : {false, true}) {
    SCOPED_TRACE(indented ? "indented" : "compact");
    CuevaneFileService(indented).Save(path, &document);
    ExpectSameContent(*Load(path), document);
  }
}

TEST(CuevaneFileRoundTrip, SavingOverAFileReplacesItAndKeepsItsPermissions) {
  const ScratchFolder folder;
  const auto path = folder.File("talk.cvn");
  WriteText(path, "old contents");
  // Read and write for the owner alone is narrower than what a new file commonly gets, so a save
  // that swaps in a fresh file without copying the permissions would be noticed.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const Cuevane document = OneSpeedMark();

  CuevaneFileService(false).Save(path.string(), &document);

  EXPECT_EQ(ReadText(path), ReadText(DataFile("one-speed-mark.cvn")));
  // The listing must hold the target alone, so a helper file used while saving may not stay
  // behind.
  EXPECT_THAT(FolderListing(folder.Path()), ElementsAre("talk.cvn"));
  EXPECT_EQ(std::filesystem::status(path).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(CuevaneFileReading, LegacyKeysLoadLikeTheCurrentOnes) {
  const auto current = Load(DataFile("current-keys.cvn"));
  // Without this check, two documents that both loaded as empty would compare equal and the test
  // would prove nothing.
  ASSERT_EQ(current->markCollections.size(), 2U);
  ExpectSameContent(*Load(DataFile("legacy-keys.cvn")), *current);
}

TEST(CuevaneFileReading, KeysMatchRegardlessOfCase) {
  ExpectSameContent(*Load(DataFile("case-insensitive-keys.cvn")), *Load(DataFile("current-keys.cvn")));
}

TEST(CuevaneFileReading, CurrentKeysFillEveryMember) {
  const auto document = Load(DataFile("current-keys.cvn"));

  ASSERT_EQ(document->markCollections.size(), 2U);
  const MarkCollection& intro = document->markCollections[0];
  EXPECT_EQ(intro.Name, "Intro");
  EXPECT_EQ(intro.FilePath, "/videos/intro.mp4");
  EXPECT_EQ(intro.DurationSec, 42.0F);
  EXPECT_EQ(intro.Volume, 0.5F);
  EXPECT_EQ(intro.Opacity, 0.75F);
  // Marks are held by pointer, so Pointee is needed to compare their values rather than their
  // addresses.
  EXPECT_THAT(intro.GetMarks(), ElementsAre(testing::Pointee(Mark(MarkType::Speed, 3.5F, 1.5F)),
                                            testing::Pointee(Mark(MarkType::Jump, 8.0F, 20.0F))));
  const MarkCollection& demo = document->markCollections[1];
  EXPECT_EQ(demo.Volume, 1.0F);
  EXPECT_EQ(demo.Opacity, 1.0F);
  const MarkPtr loop = demo.GetMarks().front();
  EXPECT_EQ(*loop, Mark(MarkType::Loop, 10.0F, 5.0F, 2));
  // The state that belongs to playback starts afresh in a loaded mark: no change done and nothing
  // fired yet, even though this loop has a count of 2.
  EXPECT_FALSE(loop->changeDone());
  EXPECT_EQ(loop->firedCount(), 0);
  EXPECT_THAT(document->audioTracks, ElementsAre(AudioTrack{"/music/theme.mp3", 0.8F}));
  EXPECT_EQ(document->playbackType, PlaybackType::MultiScreen);
  // Loading does not record where the document came from; the name stays empty.
  EXPECT_EQ(document->fileName, "");
}

TEST(CuevaneFileReading, LaterKeyWinsAcrossTwinsRepeatsAndCase) {
  const auto document = Load(DataFile("later-key-wins.cvn"));

  ASSERT_EQ(document->markCollections.size(), 1U);
  const MarkCollection& collection = document->markCollections.front();
  // When several keys of one object stand for the same member, the last in the text decides,
  // whichever spelling or letter case it uses.
  EXPECT_THAT(collection.GetMarks(), ElementsAre(testing::Pointee(Mark(MarkType::Speed, 4.0F, 9.0F))));
  EXPECT_EQ(collection.DurationSec, 7.0F);
  EXPECT_EQ(collection.FilePath, "/videos/second.mp4");
  EXPECT_EQ(document->playbackType, PlaybackType::SingleScreen);
}

TEST(CuevaneFileReading, AbsentKeysLeaveDefaultsAndUnknownKeysAreIgnored) {
  const auto document = Load(DataFile("absent-and-unknown-keys.cvn"));

  ASSERT_EQ(document->markCollections.size(), 2U);
  // A missing duration reads as 0, but missing volume and opacity read as 1, so a file without
  // those keys plays at full volume and fully opaque.
  for (const MarkCollection& collection : document->markCollections) {
    EXPECT_EQ(collection.Name, std::nullopt);
    EXPECT_EQ(collection.FilePath, std::nullopt);
    EXPECT_EQ(collection.DurationSec, 0.0F);
    EXPECT_EQ(collection.Volume, 1.0F);
    EXPECT_EQ(collection.Opacity, 1.0F);
  }
  const auto marks = document->markCollections[0].GetMarks();
  ASSERT_EQ(marks.size(), 1U);
  EXPECT_EQ(*marks[0], Mark());
  EXPECT_EQ(marks[0]->Offsets(), std::nullopt);
  EXPECT_EQ(marks[0]->ExtraData(), std::nullopt);
  EXPECT_TRUE(document->markCollections[1].GetMarks().empty());
  EXPECT_TRUE(document->audioTracks.empty());
  EXPECT_EQ(document->playbackType, PlaybackType::SingleScreen);
}

// Null is accepted for lists and strings only. For a number it is a format error, as the case with
// a null bd in the table of wrong kinds shows.
TEST(CuevaneFileReading, NullListsReadAsEmptyAndNullStringsAsNone) {
  const auto document = Load(DataFile("null-lists.cvn"));

  ASSERT_EQ(document->markCollections.size(), 2U);
  EXPECT_TRUE(document->markCollections[0].GetMarks().empty());
  EXPECT_EQ(document->markCollections[0].Name, std::nullopt);
  EXPECT_EQ(document->markCollections[0].FilePath, "/videos/a.mp4");
  const MarkPtr mark = document->markCollections[1].GetMarks().at(0);
  EXPECT_EQ(mark->Offsets(), std::nullopt);
  EXPECT_EQ(mark->ExtraData(), std::nullopt);
  EXPECT_TRUE(document->audioTracks.empty());
}

struct ValueFormCase {
  std::string mark;
  Mark expected;
};

TEST(CuevaneFileReading, NumbersAcceptEveryFormTheWriterMayUse) {
  // An integer may be written as 2.0, since its value is whole, and bf reaches both ends of the
  // 32-bit range. The lowest value is spelled -2147483647 - 1 because the literal 2147483648 does
  // not fit an int. The -0.0 matches 0.0F, as the two compare equal.
  const std::vector<ValueFormCase> cases = {
      {R"({"bc":2,"bd":1e2,"be":2.0,"bf":-3})", Mark(MarkType::CropZoom, 2.0F, 100.0F, -3)},
      {R"({"bc":"Infinity","bd":"-Infinity","be":5,"bf":2147483647})",
       Mark(MarkType::Annotation, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
            2147483647)},
      {R"({"bc":0.1,"bd":-0.0,"be":4,"bf":-2147483648})", Mark(MarkType::Loop, 0.1F, 0.0F, -2147483647 - 1)},
  };
  for (const ValueFormCase& c : cases) {
    SCOPED_TRACE(c.mark);
    const auto document = Parse(R"({"markCollections":[{"marks":[)" + c.mark + "]}]}");
    EXPECT_EQ(*document->markCollections[0].GetMarks()[0], c.expected);
  }
  // NaN is unequal even to itself, so these marks cannot go in the table above and are checked
  // with isnan.
  const auto nan = Parse(R"({"markCollections":[{"marks":[{"bc":"NaN"}],"bp":"NaN"}]})");
  EXPECT_TRUE(std::isnan(nan->markCollections[0].GetMarks()[0]->Time()));
  EXPECT_TRUE(std::isnan(nan->markCollections[0].Volume));
}

TEST(CuevaneFileReading, ALaterCropAreaReplacesAnEarlierOne) {
  // The last list replaces the earlier one as a whole, with no numbers carried over. Null after a
  // list clears it to no value, whereas an empty list after [1] gives an empty vector, which is
  // not the same as none. BJ counts as the same key as bj.
  const std::vector<std::pair<std::string, std::optional<std::vector<float>>>> cases = {
      {R"({"bj":[1,2,3,4],"bj":null})", std::nullopt},
      {R"({"bj":null,"BJ":[5,6.5]})", std::vector<float>{5.0F, 6.5F}},
      {R"({"bj":[1],"bj":[]})", std::vector<float>{}},
  };
  for (const auto& [mark, offsets] : cases) {
    SCOPED_TRACE(mark);
    const auto document = Parse(R"({"markCollections":[{"marks":[)" + mark + "]}]}");
    EXPECT_EQ(document->markCollections[0].GetMarks()[0]->Offsets(), offsets);
  }
}

TEST(CuevaneFileReading, UnknownKeysAtEveryLevelAreSkippedWhateverTheyHold) {
  // The skipped values contain keys that are known elsewhere, such as bm and bc. They must be
  // passed over with their whole subtree: if the reader looked inside, the path would become "no"
  // or the time 99.
  const auto document = Parse(
      R"({"x":{"markCollections":[{"bm":"no"}]},"markCollections":[{"y":[{"bm":"no"}],"bm":"v.mp4",)"
      R"("marks":[{"z":{"bc":99},"bc":1.5,"q":[[[]]]}]}],"w":null})");
  ASSERT_EQ(document->markCollections.size(), 1U);
  EXPECT_EQ(document->markCollections[0].FilePath, "v.mp4");
  EXPECT_EQ(*document->markCollections[0].GetMarks()[0], Mark(MarkType::Speed, 1.5F));
}

struct KindErrorCase {
  std::string text;
  std::string message;
};

TEST(CuevaneFileReading, ValuesOfTheWrongKindAreFormatErrorsSayingWhatAndWhere) {
  // Most cases share this opening, and each one closes the mark, the list, the collection and the
  // document itself. Positions in the messages count from 0, so the second mark is marks[1], and
  // the key is quoted as the file spells it, for example Bj or BP. Numbers are checked against the
  // 32-bit range: 1e308 fits a double but not a float, whose largest value is about 3.4e38, and
  // 2147483648 is one above the largest int.
  const std::string marks = R"({"markCollections":[{"marks":[)";
  const std::vector<KindErrorCase> cases = {
      {"[]", "the document must be an object"},
      {R"({"markCollections":{}})", R"("markCollections" must be an array)"},
      {R"({"markCollections":[5]})", "markCollections[0] must be an object"},
      {R"({"markCollections":[{"marks":{}}]})", R"("marks" must be an array at markCollections[0])"},
      {marks + R"({},{"bc":"soon"}]}]})", R"("bc" must be a number at markCollections[0].marks[1])"},
      {marks + R"({"bd":null}]}]})", R"("bd" must be a number at markCollections[0].marks[0])"},
      {marks + R"({"be":6}]}]})", R"("be" must be an integer 0..5 at markCollections[0].marks[0])"},
      {marks + R"({"be":-1}]}]})", R"("be" must be an integer 0..5 at markCollections[0].marks[0])"},
      {marks + R"({"be":2.5}]}]})", R"("be" must be an integer 0..5 at markCollections[0].marks[0])"},
      {marks + R"({"bf":2.5}]}]})", R"("bf" must be a 32-bit integer at markCollections[0].marks[0])"},
      {marks + R"({"bf":2147483648}]}]})", R"("bf" must be a 32-bit integer at markCollections[0].marks[0])"},
      {marks + R"({"bf":"2"}]}]})", R"("bf" must be a 32-bit integer at markCollections[0].marks[0])"},
      {marks + R"({"bj":[1,"x"]}]}]})", R"("bj" must be a number at markCollections[0].marks[0].bj[1])"},
      {marks + R"({"bj":4}]}]})", R"("bj" must be an array at markCollections[0].marks[0])"},
      {marks + R"({"bj":[1,2]},{"Bj":[0,[1]]}]}]})", R"("Bj" must be a number at markCollections[0].marks[1].Bj[1])"},
      {marks + R"({"bk":{}}]}]})", R"("bk" must be a string at markCollections[0].marks[0])"},
      {marks + R"({"bc":1e308}]}]})",
       R"("bc" must be a number that fits a 32-bit float at markCollections[0].marks[0])"},
      {marks + R"({"bj":[0,0,-3.5e38,0]}]}]})",
       R"("bj" must be a number that fits a 32-bit float at markCollections[0].marks[0].bj[2])"},
      {R"({"markCollections":[{"bp":1e39}]})", R"("bp" must be a number that fits a 32-bit float at markCollections[0])"},
      {R"({"audioTracks":[{"ox":-1e300}]})", R"("ox" must be a number that fits a 32-bit float at audioTracks[0])"},
      {R"({"markCollections":[{"bl":5}]})", R"("bl" must be a string at markCollections[0])"},
      {R"({"markCollections":[{"BP":true}]})", R"("BP" must be a number at markCollections[0])"},
      {R"({"audioTracks":[{"ow":"a","ox":[]}]})", R"("ox" must be a number at audioTracks[0])"},
      {R"({"playbackType":2})", R"("playbackType" must be an integer 0..1)"},
      {R"({"AAAAAAAAAAAAAAde":"1"})", R"("AAAAAAAAAAAAAAde" must be an integer 0..1)"},
  };
  for (const KindErrorCase& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      Parse(c.text);
      // Reached only if parsing returns normally. Exceptions of other types are not caught here
      // and fail the test too.
      ADD_FAILURE() << "no error raised";
    } catch (const FormatError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

// Marks as the writer leaves them, "{}" each, split over two videos.
std::string MarksOverTwoVideos(std::size_t first, std::size_t second, const std::string& after) {
  const auto list = [](std::size_t count) {
    std::string text;
    // Each mark takes two characters and all but the first a comma, so count * 3 is just enough:
    // two marks give {},{} with 5 characters of the 6 reserved.
    text.reserve(count * 3);
    for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "{}" : ",{}";
    return text;
  };
  // The second list of marks is left open, so the text passed as the ending has to close it. The
  // ending "]}]}" makes a valid document.
  return R"({"markCollections":[{"marks":[)" + list(first) + R"(]},{"marks":[)" + list(second) + after;
}

TEST(CuevaneFileReading, MarksPastTheLimitAreRefusedBeforeTheRestIsRead) {
  // The limit counts marks over the whole document, not per video. Subtracting the half keeps the
  // sum exact for an odd limit as well.
  const std::size_t most = CuevaneReader::maxMarks;
  const auto atLimit = Parse(MarksOverTwoVideos(most / 2, most - most / 2, "]}]}"));
  ASSERT_EQ(atLimit->markCollections.size(), 2U);
  EXPECT_EQ(atLimit->markCollections[1].GetMarks().size(), most - most / 2);
  // What follows the mark one too many is never read: broken text there is not what is told.
  try {
    // One mark more than allowed, followed by broken text. With a limit of 10, the lists would
    // hold 5 and 6 marks, and the eleventh mark overall is marks[5] of the second video, which is
    // the position the message must name.
    Parse(MarksOverTwoVideos(most / 2, most - most / 2 + 1, ",{} this is not JSON"));
    ADD_FAILURE() << "no error raised";
  } catch (const FormatError& error) {
    EXPECT_EQ(error.what(), "the presentation has more than " + std::to_string(most) +
                                " marks, the most it may hold at markCollections[1].marks[" +
                                std::to_string(most - most / 2) + "]");
  }
}

// The error a load raises, as "kind: message", or "none".
std::string LoadError(const std::filesystem::path& path, bool withHandler) {
  // Without a handler, an empty function object is passed instead, which the service must report
  // as a missing argument. Only the three error types below are turned into text; anything else
  // leaves this function and fails the calling test.
  const CuevaneLoadedHandler handler = [](std::shared_ptr<Cuevane>) {};
  try {
    CuevaneFileService(false).Load(path.string(), withHandler ? handler : CuevaneLoadedHandler());
  } catch (const ArgumentMissingError& error) {
    return "missing " + error.ArgumentName();
  } catch (const FileNotFoundError& error) {
    return std::string("not found ") + error.what();
  } catch (const FormatError& error) {
    return std::string("format ") + error.what();
  }
  return "none";
}

TEST(CuevaneFileReadingErrors, ChecksComeInTheDocumentedOrder) {
  const auto missing = DataFile("no-such-file.cvn");
  // The same missing file gives two different errors, which shows that the handler is checked
  // before the file is looked for.
  EXPECT_EQ(LoadError(missing, false), "missing onCuevaneLoaded");
  EXPECT_EQ(LoadError(missing, true), "not found " + missing.string());
  // An empty name leads to the data folder itself, and a folder is reported as a file not found. A
  // file with no contents and one holding a null document are told apart by the argument named.
  EXPECT_EQ(LoadError(DataFile(""), true), "not found " + DataFile("").string());
  EXPECT_EQ(LoadError(DataFile("empty.cvn"), true), "missing contents");
  EXPECT_EQ(LoadError(DataFile("null-document.cvn"), true), "missing cuevane");
  EXPECT_EQ(LoadError(DataFile("one-speed-mark.cvn"), true), "none");
}

TEST(CuevaneFileReadingErrors, MissingArgumentErrorsSayWhatIsMissing) {
  EXPECT_STREQ(ArgumentMissingError("contents").what(), "Missing argument: contents");
}

TEST(CuevaneFileReadingErrors, BrokenFilesAreFormatErrors) {
  const ScratchFolder folder;
  const auto deep = folder.File("deeply-nested.cvn");
  // The brackets are balanced, so depth is the only fault in the syntax; 100000 levels would be
  // likely to exhaust the stack of a reader that recursed without a limit. An array inside
  // markCollections is also the wrong kind of value, yet the nesting error is the one expected, so
  // depth has to be noticed first.
  WriteText(deep, R"({"markCollections":)" + std::string(100000, '[') + std::string(100000, ']') + "}");
  for (const auto& path : {DataFile("truncated.cvn"), DataFile("garbage-bytes.cvn"), deep}) {
    SCOPED_TRACE(path.filename().string());
    EXPECT_THAT(LoadError(path, true), testing::StartsWith("format "));
  }
  EXPECT_EQ(LoadError(deep, true), "format nesting deeper than 256 levels");
  // The position belongs to the bytes of truncated.cvn, so editing that file moves it.
  EXPECT_THAT(LoadError(DataFile("truncated.cvn"), true), HasSubstr("parse error at byte 101: "));
}

TEST(CuevaneFileSavingErrors, MissingPathOrDocumentIsRefused) {
  const Cuevane document;
  try {
    // An empty path counts as a missing argument, just like a null document.
    CuevaneFileService(false).Save("", &document);
    ADD_FAILURE() << "no error for the path";
  } catch (const ArgumentMissingError& error) {
    EXPECT_EQ(error.ArgumentName(), "fileName");
  }
  try {
    CuevaneFileService(false).Save("any.cvn", nullptr);
    ADD_FAILURE() << "no error for the document";
  } catch (const ArgumentMissingError& error) {
    EXPECT_EQ(error.ArgumentName(), "cuevane");
  }
}

// Lets the process write only a few bytes into any file, as a full disk would; root is bound by it too.
class FileSizeLimit {
 public:
  // Going over the limit raises SIGXFSZ, which by default ends the process; once it is ignored,
  // the write fails with an error instead. Only the soft limit is lowered, because the hard one
  // could not be raised again without privileges. The limit holds for the whole process, so
  // nothing else should write files meanwhile.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved);
    previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  // The limit is lifted before the signal handler returns, so there is no moment when a write
  // could still hit the limit and end the process.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);
  }
  // A copy would restore the limit and the handler a second time, so copying is ruled out.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved{};
  sighandler_t previousHandler;
};

TEST(CuevaneFileSavingErrors, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  const ScratchFolder folder;
  const auto path = folder.File("talk.cvn");
  WriteText(path, "old contents");
  const Cuevane document = OneSpeedMark();

  {
    // Sixteen bytes are fewer than the document needs, so writing starts but cannot finish. The
    // inner block lifts the limit before the folder is examined and before the test framework
    // writes any output of its own.
    const FileSizeLimit limit(16);
    EXPECT_THROW(CuevaneFileService(false).Save(path.string(), &document), std::system_error);
  }

  EXPECT_EQ(ReadText(path), "old contents");
  EXPECT_THAT(FolderListing(folder.Path()), ElementsAre("talk.cvn"));
}

TEST(CuevaneFileSavingErrors, TargetThatIsAFolderIsLeftAsItWas) {
  const ScratchFolder folder;
  const auto target = folder.File("talk.cvn");
  std::filesystem::create_directory(target);
  WriteText(target / "inside.txt", "kept");
  const Cuevane document = OneSpeedMark();

  // Refusal has its own error type here, unlike the system errors raised for a failed write or a
  // missing folder. The folder, its contents and its surroundings must all be unchanged
  // afterwards.
  EXPECT_THROW(CuevaneFileService(false).Save(target.string(), &document), FileRefusedError);

  EXPECT_THAT(FolderListing(folder.Path()), ElementsAre("talk.cvn"));
  EXPECT_EQ(ReadText(target / "inside.txt"), "kept");
}

TEST(CuevaneFileSavingErrors, MissingFolderIsAnErrorNamingThePath) {
  const ScratchFolder folder;
  const auto path = folder.File("missing/talk.cvn");
  const Cuevane document;
  try {
    CuevaneFileService(false).Save(path.string(), &document);
    ADD_FAILURE() << "no error raised";
  } catch (const std::system_error& error) {
    // The code is compared with a portable condition, so the test does not depend on which error
    // category the service used.
    EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    EXPECT_THAT(error.what(), HasSubstr(path.string()));
  }
}

}  // namespace
}  // namespace marvisto

namespace marvisto {
namespace {

// Several screens are kept after every key earlier versions know, and read back as written; one
// screen is not written at all, so such a file is what earlier versions wrote.
TEST(ScreenArrangementKeys, SeveralScreensAreWrittenAfterPlaybackTypeAndReadBack) {
  Cuevane document;
  document.AddCollection("/v/a.mp4");
  document.AddCollection("/v/b.mp4");
  // Volume and opacity left out here take their default of 1.0, and the text expected below spells
  // them out.
  document.arrangement = ScreenArrangement{
      .layout = "overlaid", .screens = {{.source = "/v/a.mp4", .volume = 0.5F}, {.source = "/v/b.mp4", .opacity = 0.5F}}};

  const std::string text = CuevaneWriter::Write(document, false);

  // Only the tail of the text is searched for, as the collections before it are not the subject.
  // The final brace closes the document, so the screens must be its last key.
  EXPECT_NE(text.find(R"("playbackType":0,"screenLayout":"overlaid","screens":[{"source":"/v/a.mp4","volume":0.5,)"
                      R"("opacity":1.0},{"source":"/v/b.mp4","volume":1.0,"opacity":0.5}]})"),
            std::string::npos)
      << text;
  const std::shared_ptr<Cuevane> read = CuevaneReader::Parse(text);
  ASSERT_TRUE(read->arrangement);
  EXPECT_EQ(*read->arrangement, *document.arrangement);

  document.arrangement->screens.resize(1);
  // The word "screen" is part of both screenLayout and screens, and neither video path contains
  // it, so one search proves that both keys are gone.
  EXPECT_EQ(CuevaneWriter::Write(document, false).find("screen"), std::string::npos);
}

TEST(ScreenArrangementKeys, AReplacedVideoKeepsItsScreen) {
  Cuevane document;
  document.AddCollection("/v/a.mp4");
  document.arrangement = ScreenArrangement{.layout = "sideBySide", .screens = {{.source = "/v/a.mp4"}, {}}};

  // A screen refers to its video by path, so changing the collection's path has to change the
  // screen's source with it; otherwise the screen would name a video that no collection has.
  document.ChangeCollectionPath("/v/a.mp4", "/w/a.mp4");

  EXPECT_EQ(document.arrangement->screens[0].source, "/w/a.mp4");
}

}  // namespace
}  // namespace marvisto
