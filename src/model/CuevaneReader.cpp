/*
 * Turns presentation JSON into a Cuevane in one pass over parser events. DocumentReader keeps a
 * stack of open objects and lists. Each key is looked up in the rule table of the innermost
 * object, and its rule stores the value in the document or in the fields of the open collection,
 * mark or track. When such an object ends, its fields become a model object in the list that holds
 * it. Values of unknown keys are skipped, and a wrong value throws a FormatError that says where
 * it sits.
 */
#include "model/CuevaneReader.h"

#include <algorithm>
#include <deque>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/FormatError.h"
#include "model/JsonEvents.h"
#include "model/JsonTreeBuilder.h"

namespace marvisto {

namespace {

// Where a value sits in the file, for error messages: "markCollections[0].marks[2]". Spelled out only
// when an error needs it; each item refers to the place of the list that holds it.
struct Place {
  // Null for the document itself, whose path is empty.
  const Place* parent = nullptr;
  std::string_view key;
  std::size_t index = 0;

  // The result keeps the address of this place and a view of listKey, so both must outlive it.
  Place Item(std::string_view listKey, std::size_t itemIndex) const { return Place{this, listKey, itemIndex}; }

  std::string Path() const {
    if (parent == nullptr) {
      return {};
    }
    // For marks[2] in markCollections[0] the inner call gives "markCollections[0]" and a dot joins
    // the two. Directly under the document there is no outer part, hence no dot.
    const std::string outer = parent->Path();
    const std::string item = std::string(key) + "[" + std::to_string(index) + "]";
    return outer.empty() ? item : outer + "." + item;
  }

  std::string Suffix() const {
    const std::string path = Path();
    return path.empty() ? path : " at " + path;
  }
};

// Marked noreturn so that value-returning readers can end with it. A bad item could read: "bj"
// must be a number at markCollections[0].marks[2].bj[3].
[[noreturn]] void Fail(std::string_view key, std::string_view expected, const Place& place) {
  throw FormatError("\"" + std::string(key) + "\" must be " + std::string(expected) + place.Suffix());
}

// Lists that may be long are read item by item, so the file is never held as a whole tree.
enum class Streamed { No, Collections, Marks, AudioTracks, Offsets };

// Ties one key to the function that stores its value in a Target. For a streamed key an array
// bypasses read, which then meets only values of other kinds.
template <typename Target>
struct MemberRule {
  std::string_view key;
  void (*read)(const JsonValue& value, std::string_view key, const Place& place, Target& target);
  Streamed streamed = Streamed::No;
  // The rule reads a small object or list as one value, kept whole.
  bool wholeValue = false;
};

// Folds the letters A to Z alone, independent of locale; other bytes have to match exactly.
bool EqualsIgnoringCase(std::string_view left, std::string_view right) {
  const auto lower = [](char character) {
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
  };
  return left.size() == right.size() &&
         std::equal(left.begin(), left.end(), right.begin(), [&lower](char a, char b) { return lower(a) == lower(b); });
}

// No two keys of one object differ only in case, so a match ignoring case is the exact match when there is one.
template <typename Target>
const MemberRule<Target>* FindRule(std::span<const MemberRule<Target>> rules, std::string_view key) {
  const auto found = std::find_if(rules.begin(), rules.end(),
                                  [key](const MemberRule<Target>& rule) { return EqualsIgnoringCase(rule.key, key); });
  return found == rules.end() ? nullptr : &*found;
}

// The spelling must match exactly, case included; other text gives nullopt, which ReadFloat
// reports as an error.
std::optional<float> NonFiniteFromText(const std::string& text) {
  if (text == "NaN") {
    return std::numeric_limits<float>::quiet_NaN();
  }
  if (text == "Infinity") {
    return std::numeric_limits<float>::infinity();
  }
  if (text == "-Infinity") {
    return -std::numeric_limits<float>::infinity();
  }
  return std::nullopt;
}

float ReadFloat(const JsonValue& value, std::string_view key, const Place& place) {
  if (value.GetKind() == JsonValue::Kind::Number) {
    const auto& integer = value.IntegerValue();
    // With IEEE floats a double such as 1e39 turns infinite here, so the check below refuses it.
    const float number = integer ? static_cast<float>(*integer) : static_cast<float>(value.NumberValue());
    // Only the writer's own texts stand for values that are not finite.
    if (!std::isfinite(number)) {
      Fail(key, "a number that fits a 32-bit float", place);
    }
    return number;
  }
  if (value.GetKind() == JsonValue::Kind::String) {
    const auto nonFinite = NonFiniteFromText(value.StringValue());
    if (nonFinite) {
      return *nonFinite;
    }
  }
  Fail(key, "a number", place);
}

// Gives nullopt for a wrong kind, a fraction or a value out of range alike; the caller words the
// error.
std::optional<std::int32_t> IntegerWithin(const JsonValue& value, std::int32_t lowest, std::int32_t highest) {
  if (value.GetKind() != JsonValue::Kind::Number) {
    return std::nullopt;
  }
  const auto& integer = value.IntegerValue();
  if (integer) {
    if (*integer < lowest || *integer > highest) {
      return std::nullopt;
    }
    return static_cast<std::int32_t>(*integer);
  }
  // Written as a float ("2.0"): fine as long as nothing is lost.
  const double number = value.NumberValue();
  // 2.5 fails because trunc gives 2, and NaN fails because it differs from itself. The range test
  // has to precede the cast, since converting a double that int32 cannot hold is undefined.
  if (std::trunc(number) != number || number < lowest || number > highest) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(number);
}

// The text in expected appears only in the error, so keep it in step with lowest and highest.
std::int32_t ReadInteger(const JsonValue& value, std::string_view key, const Place& place, std::int32_t lowest,
                         std::int32_t highest, std::string_view expected) {
  const auto integer = IntegerWithin(value, lowest, highest);
  if (!integer) {
    Fail(key, expected, place);
  }
  return *integer;
}

// A null gives nullopt, the same as a key that is absent, and also replaces a string an earlier
// duplicate key gave.
std::optional<std::string> ReadString(const JsonValue& value, std::string_view key, const Place& place) {
  if (value.IsNull()) {
    return std::nullopt;
  }
  if (value.GetKind() != JsonValue::Kind::String) {
    Fail(key, "a string", place);
  }
  return value.StringValue();
}

// The root has no path, so its error speaks of "the document" instead.
void RequireObject(const JsonValue& value, const Place& place) {
  if (value.GetKind() != JsonValue::Kind::Object) {
    const std::string path = place.Path();
    throw FormatError((path.empty() ? std::string("the document") : path) + " must be an object");
  }
}

// Gathers a mark's members until its object ends, as keys may come in any order. The defaults
// stand for absent keys: an empty object becomes a Speed mark at time 0.
struct MarkFields {
  float time = 0.0F;
  float value = 0.0F;
  MarkType type = MarkType::Speed;
  std::int32_t repeatCount = 0;
  std::optional<std::vector<float>> offsets;
  std::optional<std::string> extraData;
};

// The list itself is read number by number; its rule meets only what is not a list.
void ReadNoOffsets(const JsonValue& value, std::string_view key, const Place& place, MarkFields& mark) {
  if (!value.IsNull()) {
    Fail(key, "an array", place);
  }
  // Null means no offsets at all, which differs from the empty list that [] leaves behind.
  mark.offsets.reset();
}

// The field is a template argument, so each instantiation is a plain function that fits the read
// pointer of a rule.
template <typename Target, float Target::*field>
void FloatInto(const JsonValue& value, std::string_view key, const Place& place, Target& target) {
  target.*field = ReadFloat(value, key, place);
}

template <typename Target, std::optional<std::string> Target::*field>
void StringInto(const JsonValue& value, std::string_view key, const Place& place, Target& target) {
  target.*field = ReadString(value, key, place);
}

// The whole int32 range, so a repeat count is refused only when the type cannot hold it; negative
// ones pass.
constexpr std::int32_t int32Lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Highest = std::numeric_limits<std::int32_t>::max();

// Key stores the index of the matching entry, so the order here is free, but the same table must
// be used to find and to apply a rule.
constexpr MemberRule<MarkFields> markRules[] = {
    {"bc", FloatInto<MarkFields, &MarkFields::time>},
    {"bd", FloatInto<MarkFields, &MarkFields::value>},
    {"be",
     [](const JsonValue& value, std::string_view key, const Place& place, MarkFields& mark) {
       // Checked before the cast, so a 6 is an error rather than a value without a mark type. A
       // new type needs a higher limit here.
       mark.type = static_cast<MarkType>(ReadInteger(value, key, place, 0, 5, "an integer 0..5"));
     }},
    {"bf",
     [](const JsonValue& value, std::string_view key, const Place& place, MarkFields& mark) {
       mark.repeatCount = ReadInteger(value, key, place, int32Lowest, int32Highest, "a 32-bit integer");
     }},
    {"bj", ReadNoOffsets, Streamed::Offsets},
    {"bk", StringInto<MarkFields, &MarkFields::extraData>},
};

// Moves the offsets and extra data out, so the fields must be reset before they serve the next
// mark; StartObject does that.
MarkPtr MakeMark(MarkFields& fields) {
  // Read marks start armed: run-time state is never stored.
  return std::make_shared<Mark>(fields.type, fields.time, fields.value, fields.repeatCount, false, 0,
                                std::move(fields.offsets), std::move(fields.extraData));
}

// A list that is read item by item reaches its rule only when it is not an array: null empties it.
template <typename Target, typename List, List Target::*list>
void EmptyListOrFail(const JsonValue& value, std::string_view key, const Place& place, Target& target) {
  if (!value.IsNull()) {
    Fail(key, "an array", place);
  }
  (target.*list).clear();
}

// Holds a collection's members until its object ends. Volume and opacity start at 1, which is what
// a file without those keys gets.
struct CollectionFields {
  std::vector<MarkPtr> marks;
  float durationSec = 0.0F;
  std::optional<std::string> name;
  std::optional<std::string> filePath;
  float volume = 1.0F;
  float opacity = 1.0F;
};

// One reader for both keys that hold marks, so they fill the same list and the later key in a file
// wins.
constexpr auto ReadCollectionMarks = EmptyListOrFail<CollectionFields, std::vector<MarkPtr>, &CollectionFields::marks>;

constexpr MemberRule<CollectionFields> collectionRules[] = {
    {"marks", ReadCollectionMarks, Streamed::Marks},
    {"DurationSec", FloatInto<CollectionFields, &CollectionFields::durationSec>},
    {"bl", StringInto<CollectionFields, &CollectionFields::name>},
    {"bm", StringInto<CollectionFields, &CollectionFields::filePath>},
    {"bp", FloatInto<CollectionFields, &CollectionFields::volume>},
    {"bq", FloatInto<CollectionFields, &CollectionFields::opacity>},
    // Keys of earlier versions, read but never written.
    {"AAAAAAAAAAAAAAAcl", ReadCollectionMarks, Streamed::Marks},
    {"AAAAAAAAAAAAAAAAAAcy", FloatInto<CollectionFields, &CollectionFields::durationSec>},
};

// Empties the name, path and marks of the fields; the next collection starts from fresh ones.
MarkCollection MakeCollection(CollectionFields& fields) {
  MarkCollection collection(std::move(fields.name), std::move(fields.filePath), std::move(fields.marks));
  collection.DurationSec = fields.durationSec;
  collection.Volume = fields.volume;
  collection.Opacity = fields.opacity;
  return collection;
}

constexpr MemberRule<AudioTrack> audioTrackRules[] = {
    {"ow", [](const JsonValue& value, std::string_view key, const Place& place,
              AudioTrack& track) { track.fileName = ReadString(value, key, place).value_or(""); }},
    {"ox", FloatInto<AudioTrack, &AudioTrack::volume>},
};

constexpr auto ReadCollections = EmptyListOrFail<Cuevane, std::vector<MarkCollection>, &Cuevane::markCollections>;

void ReadPlaybackType(const JsonValue& value, std::string_view key, const Place& place, Cuevane& document) {
  document.playbackType = static_cast<PlaybackType>(ReadInteger(value, key, place, 0, 1, "an integer 0..1"));
}

// Whichever of the layout and the screens comes first creates the arrangement, and the other joins
// it. A document with neither key keeps none.
ScreenArrangement& ArrangementOf(Cuevane& document) {
  if (!document.arrangement) document.arrangement.emplace();
  return *document.arrangement;
}

void ReadScreenLayout(const JsonValue& value, std::string_view key, const Place& place, Cuevane& document) {
  // Even a null layout creates the arrangement.
  ArrangementOf(document).layout = ReadString(value, key, place).value_or("");
}

constexpr MemberRule<ArrangedScreen> screenRules[] = {
    {"source", [](const JsonValue& value, std::string_view key, const Place& place,
                  ArrangedScreen& screen) { screen.source = ReadString(value, key, place).value_or(""); }},
    {"volume", FloatInto<ArrangedScreen, &ArrangedScreen::volume>},
    {"opacity", FloatInto<ArrangedScreen, &ArrangedScreen::opacity>},
};

// Works on a finished tree instead of events, which is why its rule sets wholeValue; without that
// flag the tree is kept for its kind alone.
void ReadScreens(const JsonValue& value, std::string_view key, const Place& place, Cuevane& document) {
  std::vector<ArrangedScreen>& screens = ArrangementOf(document).screens;
  // Clearing first lets a repeated key replace the earlier screens, and makes null leave an
  // arrangement without screens.
  screens.clear();
  if (value.IsNull()) return;
  if (value.GetKind() != JsonValue::Kind::Array) Fail(key, "an array", place);
  for (std::size_t index = 0; index < value.Items().size(); ++index) {
    const JsonValue& item = value.Items()[index];
    const Place itemPlace = place.Item(key, index);
    RequireObject(item, itemPlace);
    ArrangedScreen screen;
    for (const JsonMember& member : item.Members()) {
      const MemberRule<ArrangedScreen>* rule = FindRule<ArrangedScreen>(screenRules, member.key);
      // Members without a rule are ignored, as elsewhere in the document.
      if (rule != nullptr) rule->read(member.value, member.key, itemPlace, screen);
    }
    screens.push_back(std::move(screen));
  }
}

constexpr MemberRule<Cuevane> documentRules[] = {
    {"markCollections", ReadCollections, Streamed::Collections},
    {"audioTracks", EmptyListOrFail<Cuevane, std::vector<AudioTrack>, &Cuevane::audioTracks>, Streamed::AudioTracks},
    {"playbackType", ReadPlaybackType},
    {"screenLayout", ReadScreenLayout},
    {"screens", ReadScreens, Streamed::No, true},
    // Keys of earlier versions, read but never written.
    {"AAAAAAAAAAAAAAAAf", ReadCollections, Streamed::Collections},
    {"AAAAAAAAAAAAAAde", ReadPlaybackType},
};

// An index rather than a pointer, because the tables have different types and pendingRule must
// serve them all. "playbackType" matches the third entry of documentRules, so the result is 2.
template <typename Target>
std::optional<std::size_t> RuleIndex(std::span<const MemberRule<Target>> rules, std::string_view key) {
  const MemberRule<Target>* rule = FindRule(rules, key);
  return rule == nullptr ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(rule - rules.data()));
}

// Reads the document as its events arrive, object by object, so that what is held at once is the
// document read so far and nothing else; unknown keys are passed over unread.
class DocumentReader final : public JsonEventHandler {
 public:
  std::shared_ptr<Cuevane> document = std::make_shared<Cuevane>("");
  // Tells a root that is null from an object without members, which still yields a document.
  bool isNull = false;

  void Scalar(JsonValue value) override {
    // Each event is first offered to the value being skipped or built, so the code after this sees
    // only events of the reader's own levels.
    if (SkippedOrForwarded([&value](JsonEventHandler& handler) { handler.Scalar(std::move(value)); })) {
      return;
    }
    if (levels.empty()) {
      if (!value.IsNull()) {
        // A scalar is not an object, so this throws for a root such as 5 and only null gets past.
        RequireObject(value, top);
      }
      isNull = true;
      return;
    }
    ValueRead(value);
  }

  void StartObject() override {
    if (SkippedOrForwarded([](JsonEventHandler& handler) { handler.StartObject(); })) {
      return;
    }
    if (levels.empty()) {
      levels.push_back(Level::Object(Level::Kind::Document, top));
      return;
    }
    Level& level = levels.back();
    // Inside a list of objects the new object is its next item; elsewhere it is the value of the
    // pending key.
    const std::optional<Level::Kind> item = ItemKind(level.kind);
    if (item) {
      // The item's place keeps the address of the list's place. Pushing onto the deque leaves that
      // address valid, whereas a growing vector would not.
      levels.push_back(Level::Object(*item, level.place.Item(level.listKey, level.count++)));
      // Collections do not nest, nor marks or tracks: one of each is open at a time.
      switch (*item) {
        case Level::Kind::Collection: collection = CollectionFields(); break;
        case Level::Kind::Mark:
          // Refused before the rest is read, so what such a file costs stays bounded.
          if (++marksStarted > CuevaneReader::maxMarks) TooManyMarks(levels.back().place);
          // Drops the leftovers of the previous mark, so its values cannot show up where this one
          // lacks a key.
          mark = MarkFields();
          break;
        default: track = AudioTrack(); break;
      }
      return;
    }
    ContainerStarts(true);
  }

  void StartArray() override {
    if (SkippedOrForwarded([](JsonEventHandler& handler) { handler.StartArray(); })) {
      return;
    }
    if (levels.empty()) {
      // The stand-alone array exists only to raise the usual error about the document's kind.
      RequireObject(JsonValue::Array(), top);
    }
    // A listed key opens a level whose items are read one by one. Another array is skipped, built
    // as a tree, or refused once complete.
    const Streamed streamed = PendingStreamed();
    if (streamed != Streamed::No) {
      OpenList(streamed);
      return;
    }
    ContainerStarts(false);
  }

  void Key(std::string_view key) override {
    if (SkippedOrForwarded([key](JsonEventHandler& handler) { handler.Key(key); })) {
      return;
    }
    // Copied, because the value and its errors come in later events, when the parser's view may no
    // longer hold.
    pendingKey = key;
    switch (levels.back().kind) {
      case Level::Kind::Document: pendingRule = RuleIndex<Cuevane>(documentRules, pendingKey); break;
      case Level::Kind::Collection: pendingRule = RuleIndex<CollectionFields>(collectionRules, pendingKey); break;
      case Level::Kind::Mark: pendingRule = RuleIndex<MarkFields>(markRules, pendingKey); break;
      case Level::Kind::AudioTrack: pendingRule = RuleIndex<AudioTrack>(audioTrackRules, pendingKey); break;
      default: pendingRule.reset(); break;
    }
    // Without a rule the flag makes the next value pass unread: ContainerStarts clears it for an
    // object or array, ValueRead for a scalar.
    skipNext = !pendingRule;
  }

  void End() override {
    if (SkippedOrForwarded([](JsonEventHandler& handler) { handler.End(); })) {
      return;
    }
    Level& level = levels.back();
    // Only now are all members known, so the fields become a model object here. Lists need no
    // work, as their items were appended one by one.
    switch (level.kind) {
      case Level::Kind::Collection: document->markCollections.push_back(MakeCollection(collection)); break;
      case Level::Kind::Mark: collection.marks.push_back(MakeMark(mark)); break;
      case Level::Kind::AudioTrack: document->audioTracks.push_back(std::move(track)); break;
      default: break;
    }
    levels.pop_back();
  }

 private:
  // One open object or list. A list gets a level of its own, so the object around it keeps its
  // place and goes on when the list ends.
  struct Level {
    enum class Kind { Document, Collection, Mark, AudioTrack, CollectionList, MarkList, AudioTrackList, OffsetList };

    static Level Object(Kind kind, const Place& place) {
      Level level;
      level.kind = kind;
      level.place = place;
      return level;
    }

    static Level List(Kind kind, const Place& holder, const std::string& key) {
      Level level = Object(kind, holder);
      // A copy, since pendingKey changes with the keys of the items while their places still view
      // this text.
      level.listKey = key;
      return level;
    }

    Kind kind = Kind::Document;
    // Of the object itself, or for a list of the object holding it.
    Place place;
    std::string listKey;
    // Items begun so far, which is also the index of the next one in error messages.
    std::size_t count = 0;
  };

  [[noreturn]] static void TooManyMarks(const Place& place) {
    const std::string most = std::to_string(CuevaneReader::maxMarks);
    throw FormatError("the presentation has more than " + most + " marks, the most it may hold" + place.Suffix());
  }

  // Empty for objects, and for the offset list too, whose items are numbers rather than objects.
  static std::optional<Level::Kind> ItemKind(Level::Kind list) {
    switch (list) {
      case Level::Kind::CollectionList: return Level::Kind::Collection;
      case Level::Kind::MarkList: return Level::Kind::Mark;
      case Level::Kind::AudioTrackList: return Level::Kind::AudioTrack;
      default: return std::nullopt;
    }
  }

  // Hands the event to the value being skipped or built, if there is one.
  template <typename Forward>
  bool SkippedOrForwarded(Forward forward) {
    // Skipping lasts until the depth is back at 0; the End that brings it there is consumed here
    // as well.
    if (skipDepth > 0) {
      forward(skipCounter);
      return true;
    }
    if (!tree) {
      return false;
    }
    forward(*tree);
    if (tree->Complete()) {
      // The finished value is taken out before the tree is dropped, and with the tree gone the
      // next event reaches the reader itself.
      JsonValue value = tree->Take();
      tree.reset();
      ValueRead(value);
    }
    return true;
  }

  Streamed PendingStreamed() const {
    // Past this test an object level has a pending rule, so the lookups below may dereference it.
    // A pending skip means there is none.
    if (levels.empty() || skipNext) {
      return Streamed::No;
    }
    const Level& level = levels.back();
    if (level.kind == Level::Kind::Document) {
      return documentRules[*pendingRule].streamed;
    }
    if (level.kind == Level::Kind::Collection) {
      return collectionRules[*pendingRule].streamed;
    }
    if (level.kind == Level::Kind::Mark) {
      return markRules[*pendingRule].streamed;
    }
    // Audio tracks hold no lists, and an array directly inside a list is not one the reader opens.
    return Streamed::No;
  }

  bool PendingWholeValue() const {
    // Only the document's table is asked, so setting wholeValue in another table has no effect.
    return !levels.empty() && levels.back().kind == Level::Kind::Document && pendingRule &&
           documentRules[*pendingRule].wholeValue;
  }

  void OpenList(Streamed items) {
    // A later key replaces what an earlier one gave.
    Level::Kind kind = Level::Kind::CollectionList;
    switch (items) {
      case Streamed::Collections: document->markCollections.clear(); break;
      case Streamed::Marks:
        kind = Level::Kind::MarkList;
        collection.marks.clear();
        break;
      case Streamed::AudioTracks:
        kind = Level::Kind::AudioTrackList;
        document->audioTracks.clear();
        break;
      case Streamed::Offsets:
        kind = Level::Kind::OffsetList;
        // Creates the list even when no number follows, so [] stays distinct from null.
        mark.offsets.emplace();
        break;
      case Streamed::No: break;
    }
    // The list takes a copy of its holder's place, so item paths run through the holder.
    levels.push_back(Level::List(kind, levels.back().place, pendingKey));
  }

  // A value that is an object or array where the reader expects something else, or an unknown one.
  void ContainerStarts(bool isObject) {
    if (skipNext) {
      skipNext = false;
      // Counts the container that has just started, whose start event the counter does not see. An
      // unknown key holding {"a": [1]} takes the depth from 1 to 2 at the array, then to 1 and 0
      // at the two ends.
      skipDepth = 1;
      return;
    }
    // Only its kind matters, to the error it leads to, unless the rule reads it whole.
    tree.emplace(PendingWholeValue());
    // The start event arrived before there was a tree to forward it to, so it is replayed here.
    if (isObject) {
      tree->StartObject();
    } else {
      tree->StartArray();
    }
  }

  // A whole value inside an object or list of the document.
  void ValueRead(const JsonValue& value) {
    Level& level = levels.back();
    // Objects in these lists open a level in StartObject, so what arrives here is a scalar or an
    // array and the requirement below throws.
    if (ItemKind(level.kind)) {
      // Only objects are items; anything else is refused as that.
      RequireObject(value, level.place.Item(level.listKey, level.count++));
    }
    if (level.kind == Level::Kind::OffsetList) {
      // Each number gets its own index, so the fourth offset of a mark is reported as bj[3].
      mark.offsets->push_back(ReadFloat(value, level.listKey, level.place.Item(level.listKey, level.count++)));
      return;
    }
    // Reads and clears the flag in one step, which ends the skipping of a scalar under an unknown
    // key.
    if (std::exchange(skipNext, false)) {
      return;
    }
    // Set whenever an object's value gets this far, because Key turned on skipNext if it found no
    // rule.
    const std::size_t rule = *pendingRule;
    switch (level.kind) {
      case Level::Kind::Document: documentRules[rule].read(value, pendingKey, level.place, *document); return;
      case Level::Kind::Collection: collectionRules[rule].read(value, pendingKey, level.place, collection); return;
      case Level::Kind::Mark: markRules[rule].read(value, pendingKey, level.place, mark); return;
      case Level::Kind::AudioTrack: audioTrackRules[rule].read(value, pendingKey, level.place, track); return;
      default: return;
    }
  }

  // Counts the containers of a skipped value; nothing else of it is kept.
  class SkipCounter final : public JsonEventHandler {
   public:
    // Shares the reader's own depth, so the reader sees the skipped value end without asking the
    // counter.
    explicit SkipCounter(std::size_t& depth) : depth(depth) {}
    void Scalar(JsonValue) override {}
    void StartObject() override { ++depth; }
    void StartArray() override { ++depth; }
    void Key(std::string_view) override {}
    void End() override { --depth; }

   private:
    std::size_t& depth;
  };

  const Place top{};
  // A deque, so the places that items point to stay where they are.
  std::deque<Level> levels;
  std::string pendingKey;
  // Index into the table that belongs to the innermost level; the level's kind decides which one.
  std::optional<std::size_t> pendingRule;
  // One buffer each for the open collection, mark and track, reset when the next object of that
  // kind starts.
  CollectionFields collection;
  MarkFields mark;
  AudioTrack track;
  bool skipNext = false;
  // In every list of marks, replaced ones too.
  std::size_t marksStarted = 0;
  // Containers of the skipped value still open; 0 means nothing is being skipped.
  std::size_t skipDepth = 0;
  // Bound to this reader's skipDepth, so a copied or moved reader would count in the wrong object.
  SkipCounter skipCounter{skipDepth};
  // Present only while a value is being built, and mutually exclusive with skipping.
  std::optional<JsonTreeBuilder> tree;
};

}  // namespace

std::shared_ptr<Cuevane> CuevaneReader::Parse(std::string_view text) {
  DocumentReader reader;
  // A FormatError from the reader passes through, so a caller gets a complete document or none.
  ReadJsonEvents(text, reader);
  if (reader.isNull) {
    return nullptr;
  }
  // Moved explicitly, as a member of a local is not moved by a plain return.
  return std::move(reader.document);
}

}  // namespace marvisto
