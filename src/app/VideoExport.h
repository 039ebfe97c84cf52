#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ExportOptions.h"
#include "platform/media/Mp4Writer.h"

namespace marvisto {

class AudioSampleReader;
class Cuevane;
class ExportPlanner;
class FrameComposer;
class MusicFollower;
class PartFile;
class SoundFollower;
class VideoFrameReader;

// Why an export cannot be made or did not finish; the message is for the user.
class ExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Another name for the output is needed, or leave to replace it.
class OutputExistsError : public ExportError {
 public:
  using ExportError::ExportError;
};

// Makes a plain video of a presentation, frame by frame. Everything is written to a temporary
// file beside the output, which takes the output's name only once it is complete; an export that
// is abandoned, fails or is destroyed unfinished leaves no file behind.
class VideoExport {
 public:
  // Reads the presentation and opens every video it shows, so that nothing is written when one
  // is missing. Throws ExportError (OutputExistsError for an output that exists without force).
  explicit VideoExport(ExportOptions options);
  // The same for a document in memory (options.file is ignored): the export works on a copy, so
  // the document and its marks are left as they are.
  VideoExport(ExportOptions options, const Cuevane& document);
  ~VideoExport();
  VideoExport(const VideoExport&) = delete;
  VideoExport& operator=(const VideoExport&) = delete;

  std::int64_t TotalFrames() const { return totalFrames; }
  std::int64_t FramesDone() const { return framesDone; }
  double FrameSeconds() const { return 1.0 / options.fps; }

  // Renders the next frame; false once every frame is written. Throws ExportError.
  bool Step();
  // After the last step: closes the file and gives it the output's name.
  void Finish();
  void Abandon();

 private:
  struct Source;

  void Prepare();
  void CheckOutput() const;
  void Begin();
  void Fail(const std::string& message);

  ExportOptions options;
  Mp4Writer::Container container = Mp4Writer::Container::Mp4;
  std::shared_ptr<Cuevane> document;
  std::vector<std::unique_ptr<Source>> sources;
  std::unique_ptr<AudioSampleReader> sound;
  std::unique_ptr<MusicFollower> music;
  std::unique_ptr<ExportPlanner> planner;
  std::unique_ptr<FrameComposer> composer;
  std::unique_ptr<SoundFollower> soundFollower;
  std::unique_ptr<Mp4Writer> writer;
  std::unique_ptr<PartFile> part;
  std::int64_t totalFrames = 0;
  std::int64_t framesDone = 0;
  bool finished = false;
};

}  // namespace marvisto
