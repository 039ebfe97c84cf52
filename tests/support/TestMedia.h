#pragma once

#include <QImage>
#include <filesystem>
#include <string>

namespace marvisto {

// Media made by the test run itself, cached in the build tree. Every video frame carries a
// burned-in clock for people and, in its top strip, its frame number in binary for programs.
class TestMedia {
 public:
  struct Spec {
    double seconds;
    int width = 640;
    int height = 360;
    int fps = 30;
    double keyframeSeconds = 1;
    bool audio = true;
  };

  static std::filesystem::path Video(const Spec& clip);
  // A tone in an m4a file.
  static std::filesystem::path Audio(double seconds);
  // One colour all through (any of FFmpeg's colour names), 640x360 at 30 fps, with a tone.
  static std::filesystem::path SolidColour(const std::string& colour, double seconds);
  // Four colours in the quarters of a 640x360 picture: red, green above; blue, white below.
  static std::filesystem::path Quarters(double seconds);
  // A frame-coded video whose tone is 440 Hz for its first half and 880 Hz for the second.
  static std::filesystem::path TwoTones(double seconds);

  // The frame number a frame of Video shows, from pixels only, at any scale; -1 for a null image.
  static int FrameNumberOf(const QImage& frame);
};

}  // namespace marvisto
