#include "model/CuevaneReader.h"

#include <algorithm>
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

namespace marvisto {

namespace {

// Where a value sits in the file, for error messages: "markCollections[0].marks[2]". Spelled out only
// when an error needs it; each item refers to the place of the list that holds it.
struct Place {
  const Place* parent = nullptr;
  std::string_view key;
  std::size_t index = 0;

  Place Item(std::string_view listKey, std::size_t itemIndex) const { return Place{this, listKey, itemIndex}; }

  std::string Path() const {
    if (parent == nullptr) {
      return {};
    }
    const std::string outer = parent->Path();
    const std::string item = std::string(key) + "[" + std::to_string(index) + "]";
    return outer.empty() ? item : outer + "." + item;
  }

  std::string Suffix() const {
    const std::string path = Path();
    return path.empty() ? path : " at " + path;
  }
};

[[noreturn]] void Fail(std::string_view key, std::string_view expected, const Place& place) {
  throw FormatError("\"" + std::string(key) + "\" must be " + std::string(expected) + place.Suffix());
}

template <typename Target>
struct MemberRule {
  std::string_view key;
  void (*read)(const JsonValue& value, std::string_view key, const Place& place, Target& target);
};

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

template <typename Target>
void ReadMembers(const JsonValue& object, std::span<const MemberRule<Target>> rules, const Place& place,
                 Target& target) {
  for (const JsonMember& member : object.Members()) {
    const MemberRule<Target>* rule = FindRule(rules, member.key);
    if (rule != nullptr) {
      rule->read(member.value, member.key, place, target);
    }
  }
}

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
    return integer ? static_cast<float>(*integer) : static_cast<float>(value.NumberValue());
  }
  if (value.GetKind() == JsonValue::Kind::String) {
    const auto nonFinite = NonFiniteFromText(value.StringValue());
    if (nonFinite) {
      return *nonFinite;
    }
  }
  Fail(key, "a number", place);
}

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
  if (std::trunc(number) != number || number < lowest || number > highest) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(number);
}

std::int32_t ReadInteger(const JsonValue& value, std::string_view key, const Place& place, std::int32_t lowest,
                         std::int32_t highest, std::string_view expected) {
  const auto integer = IntegerWithin(value, lowest, highest);
  if (!integer) {
    Fail(key, expected, place);
  }
  return *integer;
}

std::optional<std::string> ReadString(const JsonValue& value, std::string_view key, const Place& place) {
  if (value.IsNull()) {
    return std::nullopt;
  }
  if (value.GetKind() != JsonValue::Kind::String) {
    Fail(key, "a string", place);
  }
  return value.StringValue();
}

// A null list reads as an empty one.
template <typename Item, typename ReadItem>
std::vector<Item> ReadList(const JsonValue& value, std::string_view key, const Place& place, ReadItem readItem) {
  if (value.IsNull()) {
    return {};
  }
  if (value.GetKind() != JsonValue::Kind::Array) {
    Fail(key, "an array", place);
  }
  std::vector<Item> items;
  items.reserve(value.Items().size());
  for (std::size_t index = 0; index < value.Items().size(); ++index) {
    items.push_back(readItem(value.Items()[index], place.Item(key, index)));
  }
  return items;
}

void RequireObject(const JsonValue& value, const Place& place) {
  if (value.GetKind() != JsonValue::Kind::Object) {
    const std::string path = place.Path();
    throw FormatError((path.empty() ? std::string("the document") : path) + " must be an object");
  }
}

struct MarkFields {
  float time = 0.0F;
  float value = 0.0F;
  MarkType type = MarkType::Speed;
  std::int32_t repeatCount = 0;
  std::optional<std::vector<float>> offsets;
  std::optional<std::string> extraData;
};

std::optional<std::vector<float>> ReadOffsets(const JsonValue& value, std::string_view key, const Place& place) {
  if (value.IsNull()) {
    return std::nullopt;
  }
  return ReadList<float>(value, key, place, [key](const JsonValue& item, const Place& itemPlace) {
    return ReadFloat(item, key, itemPlace);
  });
}

template <typename Target, float Target::*field>
void FloatInto(const JsonValue& value, std::string_view key, const Place& place, Target& target) {
  target.*field = ReadFloat(value, key, place);
}

template <typename Target, std::optional<std::string> Target::*field>
void StringInto(const JsonValue& value, std::string_view key, const Place& place, Target& target) {
  target.*field = ReadString(value, key, place);
}

constexpr std::int32_t int32Lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Highest = std::numeric_limits<std::int32_t>::max();

constexpr MemberRule<MarkFields> markRules[] = {
    {"bc", FloatInto<MarkFields, &MarkFields::time>},
    {"bd", FloatInto<MarkFields, &MarkFields::value>},
    {"be",
     [](const JsonValue& value, std::string_view key, const Place& place, MarkFields& mark) {
       mark.type = static_cast<MarkType>(ReadInteger(value, key, place, 0, 5, "an integer 0..5"));
     }},
    {"bf",
     [](const JsonValue& value, std::string_view key, const Place& place, MarkFields& mark) {
       mark.repeatCount = ReadInteger(value, key, place, int32Lowest, int32Highest, "a 32-bit integer");
     }},
    {"bj", [](const JsonValue& value, std::string_view key, const Place& place,
              MarkFields& mark) { mark.offsets = ReadOffsets(value, key, place); }},
    {"bk", StringInto<MarkFields, &MarkFields::extraData>},
};

MarkPtr ReadMark(const JsonValue& value, const Place& place) {
  RequireObject(value, place);
  MarkFields fields;
  ReadMembers<MarkFields>(value, markRules, place, fields);
  // Read marks start armed: run-time state is never stored.
  return std::make_shared<Mark>(fields.type, fields.time, fields.value, fields.repeatCount, false, 0,
                                std::move(fields.offsets), std::move(fields.extraData));
}

struct CollectionFields {
  std::vector<MarkPtr> marks;
  float durationSec = 0.0F;
  std::optional<std::string> name;
  std::optional<std::string> filePath;
  float volume = 1.0F;
  float opacity = 1.0F;
};

void ReadCollectionMarks(const JsonValue& value, std::string_view key, const Place& place,
                         CollectionFields& collection) {
  collection.marks = ReadList<MarkPtr>(value, key, place, ReadMark);
}

constexpr MemberRule<CollectionFields> collectionRules[] = {
    {"marks", ReadCollectionMarks},
    {"DurationSec", FloatInto<CollectionFields, &CollectionFields::durationSec>},
    {"bl", StringInto<CollectionFields, &CollectionFields::name>},
    {"bm", StringInto<CollectionFields, &CollectionFields::filePath>},
    {"bp", FloatInto<CollectionFields, &CollectionFields::volume>},
    {"bq", FloatInto<CollectionFields, &CollectionFields::opacity>},
    // Keys of earlier versions, read but never written.
    {"AAAAAAAAAAAAAAAcl", ReadCollectionMarks},
    {"AAAAAAAAAAAAAAAAAAcy", FloatInto<CollectionFields, &CollectionFields::durationSec>},
};

MarkCollection ReadCollection(const JsonValue& value, const Place& place) {
  RequireObject(value, place);
  CollectionFields fields;
  ReadMembers<CollectionFields>(value, collectionRules, place, fields);
  MarkCollection collection(std::move(fields.name), std::move(fields.filePath), fields.marks);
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

AudioTrack ReadAudioTrack(const JsonValue& value, const Place& place) {
  RequireObject(value, place);
  AudioTrack track;
  ReadMembers<AudioTrack>(value, audioTrackRules, place, track);
  return track;
}

void ReadCollections(const JsonValue& value, std::string_view key, const Place& place, Cuevane& document) {
  document.markCollections = ReadList<MarkCollection>(value, key, place, ReadCollection);
}

void ReadPlaybackType(const JsonValue& value, std::string_view key, const Place& place, Cuevane& document) {
  document.playbackType = static_cast<PlaybackType>(ReadInteger(value, key, place, 0, 1, "an integer 0..1"));
}

constexpr MemberRule<Cuevane> documentRules[] = {
    {"markCollections", ReadCollections},
    {"audioTracks",
     [](const JsonValue& value, std::string_view key, const Place& place, Cuevane& document) {
       document.audioTracks = ReadList<AudioTrack>(value, key, place, ReadAudioTrack);
     }},
    {"playbackType", ReadPlaybackType},
    // Keys of earlier versions, read but never written.
    {"AAAAAAAAAAAAAAAAf", ReadCollections},
    {"AAAAAAAAAAAAAAde", ReadPlaybackType},
};

}  // namespace

std::shared_ptr<Cuevane> CuevaneReader::Read(const JsonValue& root) {
  const Place top;
  RequireObject(root, top);
  // The file name is set by whoever completes the load.
  auto document = std::make_shared<Cuevane>("");
  ReadMembers<Cuevane>(root, documentRules, top, *document);
  return document;
}

}  // namespace marvisto
