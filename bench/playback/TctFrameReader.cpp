/*
 * Parses a stream of terminal bytes one at a time and rebuilds pictures from it. Cursor sequences
 * open rows, colour sequences set the colour of the next blank, and a newline closes the picture
 * and hands it to the callback. All state lives in members, so a sequence or picture may span
 * several calls of Feed.
 */
#include "TctFrameReader.h"

#include <QStringList>
#include <algorithm>

namespace marvisto::bench {
namespace {

constexpr char escape = '\x1b';

// '[' lies within the range of final bytes but introduces the sequence, so it must not end it.
bool IsFinalByte(char c) { return c >= '@' && c <= '~' && c != '['; }

// "48;2;R;G;B" sets a cell's background to that colour.
std::optional<QRgb> BackgroundOf(const std::string& parameters) {
  const QStringList parts = QString::fromStdString(parameters).split(';');
  if (parts.size() != 5 || parts[0] != "48" || parts[1] != "2") return std::nullopt;
  return qRgb(parts[2].toInt(), parts[3].toInt(), parts[4].toInt());
}

}  // namespace

void TctFrameReader::Feed(std::string_view bytes, double wallSeconds) {
  for (char c : bytes) Take(c, wallSeconds);
}

void TctFrameReader::Take(char c, double wallSeconds) {
  if (sequence) {
    sequence->push_back(c);
    if (sequence->size() > 1 && IsFinalByte(c)) OnSequence(wallSeconds);
    return;
  }
  if (c == escape) {
    sequence.emplace();
    return;
  }
  if (c == '\n') {
    FinishFrame(wallSeconds);
    return;
  }
  // A colour serves one blank: it is cleared after use, and blanks without one, or before the
  // first row, are ignored.
  if (c == ' ' && cellColour && !rows.empty()) {
    rows.back().push_back(*cellColour);
    cellColour.reset();
  }
}

void TctFrameReader::OnSequence(double wallSeconds) {
  const std::string text = std::exchange(sequence, std::nullopt).value();
  const char final = text.back();
  // The introducer '[' starts the text; the final byte ends it.
  const std::string parameters = text.substr(1, text.size() - 2);
  if (final == 'f') {
    // Must come before the new row is added, as EndTopRow recognises the top row by there being
    // exactly one.
    EndTopRow(wallSeconds);
    rows.emplace_back();
    return;
  }
  if (final != 'm') return;
  if (parameters == "0") {
    EndTopRow(wallSeconds);
    return;
  }
  cellColour = BackgroundOf(parameters);
}

void TctFrameReader::EndTopRow(double wallSeconds) {
  if (rows.size() == 1 && !topRowSeconds) topRowSeconds = wallSeconds;
}

void TctFrameReader::FinishFrame(double wallSeconds) {
  // The state is emptied before the checks below, so a rejected picture leaves nothing behind for
  // the next one.
  const std::vector<std::vector<QRgb>> frame = std::exchange(rows, {});
  const double shownSeconds = std::exchange(topRowSeconds, std::nullopt).value_or(wallSeconds);
  if (frame.empty() || frame.front().empty()) return;
  const std::size_t width = frame.front().size();
  // Rows of unequal length mean a damaged picture; it is dropped, not padded.
  if (!std::ranges::all_of(frame, [width](const auto& row) { return row.size() == width; })) return;
  QImage picture(static_cast<int>(width), static_cast<int>(frame.size()), QImage::Format_RGB32);
  for (std::size_t y = 0; y < frame.size(); ++y) {
    for (std::size_t x = 0; x < width; ++x) picture.setPixel(static_cast<int>(x), static_cast<int>(y), frame[y][x]);
  }
  onFrame(shownSeconds, picture);
}

}  // namespace marvisto::bench
