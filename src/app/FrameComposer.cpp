#include "app/FrameComposer.h"

#include <QPainter>
#include <cmath>

#include "platform/media/Mp4Writer.h"
#include "platform/media/VideoFrameReader.h"
#include "platform/ui/StageComposition.h"
#include "platform/ui/StageImagePainter.h"

namespace marvisto {
namespace {

constexpr double pixelTolerance = 0.5;
constexpr double fractionTolerance = 1e-6;

bool Near(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; }

}  // namespace

FrameComposer::FrameComposer(QSize size, std::vector<VideoFrameReader*> readers)
    : size(size), canvas(size, QImage::Format_RGB32) {
  for (VideoFrameReader* reader : readers) screens.push_back({reader, {}, -1});
}

void FrameComposer::Write(const ExportFrame& frame, Mp4Writer& writer) {
  for (const ExportPicture& picture : frame.pictures) screens[picture.screen].reader->ShowFrameAt(picture.mediaMs);
  // A single screen filling the output unchanged skips painting: the decoded frame is scaled once.
  if (FillsOutputAsItIs(frame)) {
    writer.WritePicture(*screens[frame.pictures.front().screen].reader->Current());
    return;
  }
  canvas.fill(Qt::black);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (const ExportPicture& picture : frame.pictures) {
    painter.setOpacity(picture.alpha);
    StageImagePainter::Draw(painter, picture.target, picture.source, picture.mirrored,
                            PictureOf(screens[picture.screen], picture));
  }
  painter.setOpacity(1);
  if (!frame.annotation.isNull()) painter.drawImage(0, 0, frame.annotation);
  painter.end();
  writer.WritePicture(canvas);
}

bool FrameComposer::FillsOutputAsItIs(const ExportFrame& frame) const {
  if (frame.pictures.size() != 1 || !frame.annotation.isNull()) return false;
  const ExportPicture& picture = frame.pictures.front();
  const VideoFrameReader& reader = *screens[picture.screen].reader;
  if (!reader.Current() || picture.alpha < 1 || picture.mirrored) return false;
  const bool wholeSource = Near(picture.source.x(), 0, fractionTolerance) &&
                           Near(picture.source.y(), 0, fractionTolerance) &&
                           Near(picture.source.width(), 1, fractionTolerance) &&
                           Near(picture.source.height(), 1, fractionTolerance);
  const bool wholeOutput = Near(picture.target.x(), 0, pixelTolerance) && Near(picture.target.y(), 0, pixelTolerance) &&
                           Near(picture.target.width(), size.width(), pixelTolerance) &&
                           Near(picture.target.height(), size.height(), pixelTolerance);
  // Letterboxing would leave bars: only a picture of the output's shape fills it.
  return wholeSource && wholeOutput && StageImagePainter::PictureRect(size, reader.Size()) == QRect(QPoint(), size);
}

const QImage& FrameComposer::PictureOf(Screen& screen, const ExportPicture& picture) {
  const QSize renderSize = StageComposition::RenderSize(picture.displaySize, screen.reader->Size());
  const double frameMs = screen.reader->ShowFrameAt(picture.mediaMs);
  if (screen.picture.size() == renderSize && screen.frameMs == frameMs) return screen.picture;
  if (screen.picture.size() != renderSize) screen.picture = QImage(renderSize, QImage::Format_RGB32);
  screen.picture.fill(Qt::black);
  screen.reader->DrawInto(screen.picture, StageImagePainter::PictureRect(renderSize, screen.reader->Size()));
  screen.frameMs = frameMs;
  return screen.picture;
}

}  // namespace marvisto
