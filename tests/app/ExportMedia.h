#pragma once

#include <QColor>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ExportOptions.h"

namespace marvisto {

// Runs exports and reads what they wrote back through the FFmpeg command line, independently of
// the exporter.
namespace ExportMedia {

struct CommandResult {
  int exitCode;
  std::string out;
  std::string err;
};

// `marvisto export` with these options, run in this process.
CommandResult Export(const ExportOptions& options);

// The frame number every picture of a frame-coded video shows, in order.
std::vector<int> FrameNumbers(const std::filesystem::path& video);
// The colour at a pixel of the 640x360 frame shown at a time.
QColor ColourAt(const std::filesystem::path& video, double seconds, int x, int y);
// The whole sound as mono samples at 48 kHz.
std::vector<float> Sound(const std::filesystem::path& video);
double DurationSeconds(const std::filesystem::path& video);

// A presentation file with one collection per video and the marks (JSON objects) on the first.
void WritePresentation(const std::filesystem::path& file, const std::vector<std::filesystem::path>& videos,
                       const std::string& firstVideoMarks, bool multiScreen = false,
                       const std::vector<std::pair<std::filesystem::path, float>>& music = {});

}  // namespace ExportMedia

}  // namespace marvisto
