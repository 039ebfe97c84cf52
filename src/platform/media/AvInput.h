#pragma once

#include <cstdint>
#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

namespace marvisto {

// One stream of a media file, demuxed and decoded in order: the common part of reading pictures
// and sound. Times are milliseconds from the file's start, as players report them.
class AvInput {
 public:
  enum class Kind { Video, Audio };

  // Throws MediaFileError naming the path when it cannot be opened or has no stream of the kind.
  AvInput(const std::string& pathOrUrl, Kind kind);
  ~AvInput();
  AvInput(const AvInput&) = delete;
  AvInput& operator=(const AvInput&) = delete;

  // Whether the file has a stream of this kind at all; checked without throwing.
  static bool Has(const std::string& pathOrUrl, Kind kind);

  double DurationMs() const;
  AVCodecContext& Decoder() const { return *decoder; }
  const AVStream& Stream() const { return *stream; }

  // The next decoded frame into frame; false at the end of the stream. Throws on a read error.
  bool NextFrame(AVFrame& frame);
  // Moves to the key frame at or before timeMs; the frames that follow lead up to it.
  void SeekBefore(double timeMs);
  double MsOf(std::int64_t timestamp) const;

 private:
  bool ReadPacket();
  void Release();

  std::string path;
  AVFormatContext* format = nullptr;
  AVCodecContext* decoder = nullptr;
  AVStream* stream = nullptr;
  AVPacket* packet = nullptr;
  int streamIndex = -1;
  bool flushed = false;
};

}  // namespace marvisto
