#pragma once

#include <string>

#include "model/Cuevane.h"

namespace marvisto {

class JsonWriter;

// The document as .cvn text: keys in a fixed order, members that are none left out.
class CuevaneWriter {
 public:
  static std::string Write(const Cuevane& document, bool indented);

 private:
  static void WriteCollection(JsonWriter& writer, const MarkCollection& collection);
  static void WriteMark(JsonWriter& writer, const Mark& mark);
  static void WriteAudioTrack(JsonWriter& writer, const AudioTrack& track);
  static void WriteArrangement(JsonWriter& writer, const ScreenArrangement& arrangement);
};

}  // namespace marvisto
