#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AVAudioFifo;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

namespace marvisto {

// Writes a video file: H.264 pictures at a fixed frame rate and AAC stereo sound in MP4, QuickTime
// or Matroska; VP9 and Opus in WebM.
class Mp4Writer {
 public:
  enum class Container { Mp4, Mov, Matroska, WebM };

  struct Settings {
    Container container = Container::Mp4;
    QSize size{1280, 720};
    int fps = 30;
    // Interleaved stereo float samples at this rate.
    int sampleRate = 48000;
  };

  // Throws MediaFileError when it cannot be created or written; messages name the file by
  // nameInMessages, or by its path when that is empty.
  Mp4Writer(const std::string& path, const Settings& settings, std::string nameInMessages = {});
  ~Mp4Writer();
  Mp4Writer(const Mp4Writer&) = delete;
  Mp4Writer& operator=(const Mp4Writer&) = delete;

  // The next picture, from an RGB32 image of the output size.
  void WritePicture(const QImage& picture);
  // The next picture straight from a decoded frame: its source pixels scaled into the target
  // pixels of the output, black around them. Both rectangles have even corners and sides.
  void WritePicture(const AVFrame& decoded, const QRect& source, const QRect& target);
  // Whether a decoded frame's pixels can be cut and scaled that way (8-bit planar YUV).
  static bool CanScaleDirectly(const AVFrame& decoded);
  void WriteSound(const float* samples, int count);
  // Flushes the encoders and closes the file; without it the file is incomplete.
  void Finish();

  // The container a file name's extension asks for (".mp4", ".mov", ".mkv", ".webm", any case).
  static std::optional<Container> ContainerForExtension(const std::string& extension);
  // Whether this FFmpeg has the encoders the container is written with.
  static bool CanWrite(Container container);

  // The encoder settings as FFmpeg's command line spells them, for side-by-side measurements.
  static std::vector<std::string> EncoderArguments();

 private:
  void AddVideoStream();
  void AddAudioStream();
  void NewPicture();
  void EncodeVideo(AVFrame* frame);
  void EncodePendingSound(int count);
  void EncodeSound(AVFrame* frame);
  void Drain(AVCodecContext& encoder, AVStream& stream);
  void Check(int result, const char* what) const;
  void Release();

  std::string path;
  std::string shownName;
  Settings settings;
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* audioStream = nullptr;
  AVFrame* picture = nullptr;
  AVFrame* sound = nullptr;
  AVPacket* packet = nullptr;
  AVAudioFifo* pending = nullptr;
  SwsContext* fromImage = nullptr;
  SwsContext* fromFrame = nullptr;
  std::int64_t picturesWritten = 0;
  std::int64_t samplesWritten = 0;
  bool finished = false;
};

}  // namespace marvisto
