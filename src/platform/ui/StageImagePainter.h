#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>

class QPainter;

namespace marvisto {

// How a stage puts a picture on screen, for whoever paints with QPainter.
namespace StageImagePainter {

// Draws the source part (fractions, top-left origin) of image into target, mirrored left to right
// when asked.
void Draw(QPainter& painter, const QRectF& target, const QRectF& source, bool mirrored, const QImage& image);

// Where a video of videoSize lands inside a render target of targetSize: fitted, centred, aspect
// kept, as the player's renderer letterboxes it.
QRect PictureRect(const QSize& targetSize, const QSize& videoSize);

}  // namespace StageImagePainter

}  // namespace marvisto
