/*
 * Turns one export frame into one picture for the MP4 writer. The readers are first moved to the
 * frame's media times, and then one of two ways is taken. A frame that needs no blending goes
 * straight from the decoder to the writer with a source and a target rectangle; any other is
 * painted on a canvas that is reused from frame to frame. Each screen keeps its last rendered
 * picture, so a decoded frame shown again is not drawn again.
 */
#include "app/FrameComposer.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/media/Mp4Writer.h"
#include "platform/media/VideoFrameReader.h"
#include "platform/ui/StageComposition.h"
#include "platform/ui/StageImagePainter.h"

namespace marvisto {
namespace {

// Whole pixels with even corners and sides, as 4:2:0 pictures are cut, kept inside the bounds.
QRect EvenInside(const QRectF& rect, const QSize& bounds) {
  // Rounds to the nearest even number: 100.9 gives 50.45, then 50, then 100, while 101 gives 50.5,
  // then 51, then 102.
  const auto even = [](double value) { return static_cast<int>(std::lround(value / 2)) * 2; };
  const int left = std::clamp(even(rect.left()), 0, bounds.width() - 2);
  const int top = std::clamp(even(rect.top()), 0, bounds.height() - 2);
  // The lower limit keeps the cut at least 2 pixels wide, even when both edges round to the same
  // value.
  const int right = std::clamp(even(rect.right()), left + 2, bounds.width() / 2 * 2);
  const int bottom = std::clamp(even(rect.bottom()), top + 2, bounds.height() / 2 * 2);
  return {left, top, right - left, bottom - top};
}

}  // namespace

FrameComposer::FrameComposer(QSize size, std::vector<VideoFrameReader*> readers)
    : size(size), canvas(size, QImage::Format_RGB32) {
  for (VideoFrameReader* reader : readers) screens.push_back({reader, {}, -1});
}

void FrameComposer::Write(const ExportFrame& frame, Mp4Writer& writer) {
  // This has to come before DirectScaleOf, which looks at the frame each reader currently holds.
  for (const ExportPicture& picture : frame.pictures) {
    if (VideoFrameReader* reader = screens[picture.screen].reader) reader->ShowFrameAt(picture.mediaMs);
  }
  // A lone opaque screen skips painting: the part of the decoded frame it shows is scaled once.
  if (const std::optional<DirectScale> direct = DirectScaleOf(frame)) {
    // Both pointers are sound to follow here, as DirectScaleOf gives no result without a reader
    // and a decoded frame.
    writer.WritePicture(*screens[frame.pictures.front().screen].reader->Current(), direct->source, direct->target);
    return;
  }
  canvas.fill(Qt::black);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (const ExportPicture& picture : frame.pictures) {
    // A screen playing sound only stays black, as the stage leaves it.
    if (screens[picture.screen].reader == nullptr) continue;
    painter.setOpacity(picture.alpha);
    StageImagePainter::Draw(painter, picture.target, picture.source, picture.mirrored,
                            PictureOf(screens[picture.screen], picture));
  }
  // The loop leaves the opacity of the last picture behind, which would otherwise fade the note
  // and the annotation.
  painter.setOpacity(1);
  if (!screens.empty() && screens.front().reader == nullptr) DrawSoundPicture(painter);
  if (!frame.annotation.isNull()) painter.drawImage(0, 0, frame.annotation);
  // Painting must have ended before the writer reads the canvas.
  painter.end();
  writer.WritePicture(canvas);
}

std::optional<FrameComposer::DirectScale> FrameComposer::DirectScaleOf(const ExportFrame& frame) const {
  if (frame.pictures.size() != 1 || !frame.annotation.isNull()) return std::nullopt;
  const ExportPicture& picture = frame.pictures.front();
  if (screens[picture.screen].reader == nullptr) return std::nullopt;
  const VideoFrameReader& reader = *screens[picture.screen].reader;
  const AVFrame* decoded = reader.Current();
  // Opacity, mirroring and formats the writer cannot scale directly are left to the painted way.
  if (!decoded || picture.alpha < 1 || picture.mirrored || !Mp4Writer::CanScaleDirectly(*decoded)) return std::nullopt;
  // As the stage does it: the picture rendered for the display, letterboxed, and a part of that drawn.
  const QSize render = StageComposition::RenderSize(picture.displaySize, reader.Size());
  const QRectF letterbox = StageImagePainter::PictureRect(render, reader.Size());
  // The source is given in fractions of the rendered picture. With a render width of 1600, x 0 and
  // width 0.5 show pixels 0 to 800; if the letterboxed video spans 200 to 1400, the visible part
  // is 200 to 800.
  const QRectF shown(picture.source.x() * render.width(), picture.source.y() * render.height(),
                     picture.source.width() * render.width(), picture.source.height() * render.height());
  const QRectF visible = shown.intersected(letterbox);
  if (visible.isEmpty()) return std::nullopt;
  const double toOutputX = picture.target.width() / shown.width();
  const double toOutputY = picture.target.height() / shown.height();
  // Bars that were cut off shift the target inwards. In the example, with a target 1920 wide at x
  // 0, the scale is 1920 / 800 = 2.4, so the video lands at x 480 with width 1440.
  const QRectF target(picture.target.x() + (visible.x() - shown.x()) * toOutputX,
                      picture.target.y() + (visible.y() - shown.y()) * toOutputY, visible.width() * toOutputX,
                      visible.height() * toOutputY);
  const QSize pixels = reader.PixelSize();
  const double toVideoX = pixels.width() / letterbox.width();
  const double toVideoY = pixels.height() / letterbox.height();
  // The same visible part in the video's own pixels: for a video 1440 wide the scale is 1440 /
  // 1200 = 1.2, giving x 0 and width 720.
  const QRectF source((visible.x() - letterbox.x()) * toVideoX, (visible.y() - letterbox.y()) * toVideoY,
                      visible.width() * toVideoX, visible.height() * toVideoY);
  return DirectScale{EvenInside(source, pixels), EvenInside(target, size)};
}

// The window's picture for a first screen that plays sound only: a light note over the screens,
// its size in the window's layout units.
void FrameComposer::DrawSoundPicture(QPainter& painter) const {
  constexpr double notePixels = 120;
  constexpr double layoutHeight = 450;
  QFont font = painter.font();
  // Scales the note with the output height: at 1080 it is 120 * 1080 / 450 = 288 pixels. Qt needs
  // a size above zero, hence the lower limit.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(notePixels * size.height() / layoutHeight))));
  painter.setFont(font);
  painter.setPen(QColor(0xdd, 0xdd, 0xdd));
  painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, QStringLiteral("\u266A"));
}

const QImage& FrameComposer::PictureOf(Screen& screen, const ExportPicture& picture) {
  const QSize renderSize = StageComposition::RenderSize(picture.displaySize, screen.reader->Size());
  const double frameMs = screen.reader->ShowFrameAt(picture.mediaMs);
  // Output frames that fall on the same decoded frame share one rendering, as long as the display
  // size stays the same too.
  if (screen.picture.size() == renderSize && screen.frameMs == frameMs) return screen.picture;
  if (screen.picture.size() != renderSize) screen.picture = QImage(renderSize, QImage::Format_RGB32);
  // The image may still hold the previous frame, so the bars around the video have to be blackened
  // again.
  screen.picture.fill(Qt::black);
  screen.reader->DrawInto(screen.picture, StageImagePainter::PictureRect(renderSize, screen.reader->Size()));
  screen.frameMs = frameMs;
  return screen.picture;
}

}  // namespace marvisto
