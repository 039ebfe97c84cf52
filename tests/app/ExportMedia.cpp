/*
 * Helpers for export tests: they write a presentation, run the export command in-process, and read
 * facts back from the resulting video. The reading goes through ffmpeg and ffprobe, which must be
 * on the path. Raw pixels or samples arrive on standard output, and their layout is fixed by the
 * arguments, so each function's arguments and its decoding must change together.
 */
#include "ExportMedia.h"

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/ExportCommand.h"
#include "support/TestMedia.h"

namespace marvisto::ExportMedia {
namespace {

// Frames are shrunk to this size before their numbers are read. At one gray byte per pixel a frame
// takes 160 * 90 = 14,400 bytes.
constexpr int codeWidth = 160;
constexpr int codeHeight = 90;

QByteArray Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // waitForFinished also returns false when the program could not be started, so a missing ffmpeg
  // ends in this exception too, as does a run of over two minutes.
  if (!process.waitForFinished(120000) || process.exitCode() != 0)
    throw std::runtime_error("could not run " + program.toStdString() + ": " +
                             process.readAllStandardError().toStdString());
  return process.readAllStandardOutput();
}

QString Text(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

CommandResult Export(const ExportOptions& options) {
  std::ostringstream out, err;
  const int exitCode = RunExportCommand(options, out, err);
  return {exitCode, out.str(), err.str()};
}

std::vector<int> FrameNumbers(const std::filesystem::path& video) {
  const QByteArray pixels =
      Run("ffmpeg", {"-v", "error", "-i", Text(video), "-vf", QString("scale=%1:%2").arg(codeWidth).arg(codeHeight),
                     "-f", "rawvideo", "-pix_fmt", "gray", "-"});
  std::vector<int> numbers;
  const int frameBytes = codeWidth * codeHeight;
  // The output is frames back to back with no header, so 43,200 bytes give three numbers. An
  // incomplete frame at the end is left out.
  for (qsizetype at = 0; at + frameBytes <= pixels.size(); at += frameBytes) {
    // The image refers to the bytes in pixels without copying them, so pixels must outlive it.
    const QImage frame(reinterpret_cast<const uchar*>(pixels.constData() + at), codeWidth, codeHeight, codeWidth,
                       QImage::Format_Grayscale8);
    numbers.push_back(TestMedia::FrameNumberOf(frame));
  }
  return numbers;
}

// Expects a video of 640x360, since the picture is not scaled; x and y count from its top left
// corner.
QColor ColourAt(const std::filesystem::path& video, double seconds, int x, int y) {
  const QByteArray pixels = Run("ffmpeg", {"-v", "error", "-ss", QString::number(seconds), "-i", Text(video),
                                           "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
  const QImage frame(reinterpret_cast<const uchar*>(pixels.constData()), 640, 360, 640 * 3, QImage::Format_RGB888);
  // A time past the end yields no picture and so too few bytes; this has to be caught before a
  // pixel is read.
  if (pixels.size() < 640 * 360 * 3) throw std::runtime_error("no frame at that time");
  return frame.pixelColor(x, y);
}

// Mixes the sound to one channel at 48,000 samples a second, so the index gives the time: sample
// 24,000 lies at half a second.
std::vector<float> Sound(const std::filesystem::path& video) {
  const QByteArray bytes =
      Run("ffmpeg", {"-v", "error", "-i", Text(video), "-f", "f32le", "-ac", "1", "-ar", "48000", "-"});
  std::vector<float> samples(static_cast<std::size_t>(bytes.size()) / sizeof(float));
  // Copied because a byte array promises no alignment for floats; the count was rounded down to
  // whole samples.
  std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
  return samples;
}

double DurationSeconds(const std::filesystem::path& video) {
  // The output is one number and a line break, which is trimmed; text that is not a number gives
  // 0.
  return Run("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", Text(video)})
      .trimmed()
      .toDouble();
}

// The marks are JSON objects separated by commas, placed in the first video's list; the other
// videos get an empty one. Paths are inserted as they are, so they must not contain quotes or
// backslashes.
void WritePresentation(const std::filesystem::path& file, const std::vector<std::filesystem::path>& videos,
                       const std::string& firstVideoMarks, bool multiScreen,
                       const std::vector<std::pair<std::filesystem::path, float>>& music) {
  std::string collections;
  for (std::size_t i = 0; i < videos.size(); ++i) {
    collections += std::string(i ? "," : "") + R"({"marks":[)" + (i == 0 ? firstVideoMarks : "") +
                   R"(],"DurationSec":0.0,"bl":"v","bm":")" + videos[i].string() + R"(","bp":1.0,"bq":1.0})";
  }
  std::string tracks;
  for (const auto& [path, volume] : music) {
    tracks += std::string(tracks.empty() ? "" : ",") + R"({"ow":")" + path.string() + R"(","ox":)" +
              std::to_string(volume) + "}";
  }
  std::ofstream(file) << R"({"markCollections":[)" << collections << R"(],"audioTracks":[)" << tracks
                      << R"(],"playbackType":)" << (multiScreen ? 1 : 0) << "}";
}

}  // namespace marvisto::ExportMedia
