/*
 * Turns a document into JSON text in a single walk. Write opens the root object and passes one
 * JsonWriter by reference to the helpers, so the order of the calls is the order of the text. Most
 * helpers close the object they open, but WriteArrangement adds its keys straight to the root
 * object and therefore has to run before that object ends.
 */
#include "model/CuevaneWriter.h"

#include "model/JsonWriter.h"

namespace marvisto {

std::string CuevaneWriter::Write(const Cuevane& document, bool indented) {
  JsonWriter writer(indented);
  writer.BeginObject();
  writer.Key("markCollections");
  writer.BeginArray();
  for (const MarkCollection& collection : document.markCollections) {
    WriteCollection(writer, collection);
  }
  writer.EndArray();
  writer.Key("audioTracks");
  writer.BeginArray();
  for (const AudioTrack& track : document.audioTracks) {
    WriteAudioTrack(writer, track);
  }
  writer.EndArray();
  writer.Key("playbackType");
  // Stored as the enumerator's number, so renumbering the enum would change the meaning of files
  // already saved.
  writer.Integer(static_cast<int>(document.playbackType));
  // An arrangement of one screen or none leaves no trace in the text; from two screens on, both
  // the layout and the list are written.
  if (document.arrangement && document.arrangement->screens.size() > 1) WriteArrangement(writer, *document.arrangement);
  writer.EndObject();
  return writer.Text();
}

void CuevaneWriter::WriteCollection(JsonWriter& writer, const MarkCollection& collection) {
  writer.BeginObject();
  writer.Key("marks");
  writer.BeginArray();
  for (const MarkPtr& mark : collection.GetMarks()) {
    // Dereferenced without a check, so a collection must not hold a null mark.
    WriteMark(writer, *mark);
  }
  writer.EndArray();
  writer.Key("DurationSec");
  writer.Float(collection.DurationSec);
  if (collection.Name) {
    writer.Key("bl");
    writer.String(*collection.Name);
  }
  if (collection.FilePath) {
    writer.Key("bm");
    writer.String(*collection.FilePath);
  }
  writer.Key("bp");
  writer.Float(collection.Volume);
  writer.Key("bq");
  writer.Float(collection.Opacity);
  writer.EndObject();
}

void CuevaneWriter::WriteMark(JsonWriter& writer, const Mark& mark) {
  writer.BeginObject();
  writer.Key("bc");
  writer.Float(mark.Time());
  writer.Key("bd");
  writer.Float(mark.Value());
  writer.Key("be");
  writer.Integer(static_cast<int>(mark.Type()));
  writer.Key("bf");
  writer.Integer(mark.RepeatCount());
  // Absent offsets leave the key out, while a list that is present but empty still writes an empty
  // array.
  if (mark.Offsets()) {
    writer.Key("bj");
    writer.BeginArray();
    for (const float offset : *mark.Offsets()) {
      writer.Float(offset);
    }
    writer.EndArray();
  }
  if (mark.ExtraData()) {
    writer.Key("bk");
    writer.String(*mark.ExtraData());
  }
  writer.EndObject();
}

// After every key earlier versions know, which pass over these.
void CuevaneWriter::WriteArrangement(JsonWriter& writer, const ScreenArrangement& arrangement) {
  writer.Key("screenLayout");
  writer.String(arrangement.layout);
  writer.Key("screens");
  writer.BeginArray();
  for (const ArrangedScreen& screen : arrangement.screens) {
    writer.BeginObject();
    writer.Key("source");
    writer.String(screen.source);
    writer.Key("volume");
    writer.Float(screen.volume);
    writer.Key("opacity");
    writer.Float(screen.opacity);
    writer.EndObject();
  }
  writer.EndArray();
}

void CuevaneWriter::WriteAudioTrack(JsonWriter& writer, const AudioTrack& track) {
  writer.BeginObject();
  writer.Key("ow");
  writer.String(track.fileName);
  writer.Key("ox");
  writer.Float(track.volume);
  writer.EndObject();
}

}  // namespace marvisto
