#pragma once

#include <QImage>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marvisto::bench {

// Turns mpv's true-colour terminal output (one background-coloured blank per pixel) back into
// pictures, each with the time its top row arrived: the row that carries the frame code.
class TctFrameReader {
 public:
  using FrameHandler = std::function<void(double wallSeconds, const QImage& frame)>;

  explicit TctFrameReader(FrameHandler onFrame) : onFrame(std::move(onFrame)) {}

  // Bytes as they came from the pipe, with the time they came; sequences may be cut anywhere.
  void Feed(std::string_view bytes, double wallSeconds);

 private:
  void Take(char c, double wallSeconds);
  void OnSequence(double wallSeconds);
  void EndTopRow(double wallSeconds);
  void FinishFrame(double wallSeconds);

  FrameHandler onFrame;
  // An escape sequence being read, without its introducer.
  std::optional<std::string> sequence;
  std::optional<QRgb> cellColour;
  std::vector<std::vector<QRgb>> rows;
  std::optional<double> topRowSeconds;
};

}  // namespace marvisto::bench
