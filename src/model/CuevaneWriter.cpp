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
  writer.Integer(static_cast<int>(document.playbackType));
  writer.EndObject();
  return writer.Text();
}

void CuevaneWriter::WriteCollection(JsonWriter& writer, const MarkCollection& collection) {
  writer.BeginObject();
  writer.Key("marks");
  writer.BeginArray();
  for (const MarkPtr& mark : collection.GetMarks()) {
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

void CuevaneWriter::WriteAudioTrack(JsonWriter& writer, const AudioTrack& track) {
  writer.BeginObject();
  writer.Key("ow");
  writer.String(track.fileName);
  writer.Key("ox");
  writer.Float(track.volume);
  writer.EndObject();
}

}  // namespace marvisto
