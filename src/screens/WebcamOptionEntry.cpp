/*
 * Stacks a camera preview above a button and keeps the preview's height fixed. Once the preview
 * reports its native size, FitWebcamOptionPreview replaces the provisional width with one that
 * matches the picture.
 */
#include "screens/WebcamOptionEntry.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/ui/FeedPreview.h"

namespace marvisto {

WebcamOptionEntry::WebcamOptionEntry(const std::string& deviceName, bool mirrored, QWidget* parent)
    : QWidget(parent), preview(new FeedPreview), button(new QPushButton(QString::fromStdString(deviceName))) {
  setObjectName(QString::fromUtf8(entryName));
  preview->setObjectName(QStringLiteral("webcamOptionPreview"));
  preview->SetMirrored(mirrored);
  // Until the first frame tells the picture's shape, the most common one.
  preview->setFixedSize(previewHeight * 16 / 9, previewHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Both children were created without a parent; adding them to this widget's layout makes the
  // widget their owner.
  layout->addWidget(preview, 0, Qt::AlignHCenter);
  layout->addWidget(button);
  QObject::connect(preview, &FeedPreview::NativeSizeKnown, this, [this] { FitWebcamOptionPreview(*this); });
}

// The button's text is the only place the name is kept, so changing that text changes this result.
std::string WebcamOptionEntry::DeviceName() const { return button->text().toStdString(); }

void FitWebcamOptionPreview(WebcamOptionEntry& entry) {
  FeedPreview& preview = entry.Preview();
  const QSize native = preview.NativeSize();
  // An empty size has no shape to follow and could divide by zero, so the current size stays.
  if (native.isEmpty()) return;
  const double height = WebcamOptionEntry::previewHeight;
  // At a height of 300, a 640x480 picture becomes 400 wide and a 1920x1080 one 533.
  const int width = static_cast<int>(std::lround(static_cast<double>(native.width()) / native.height() * height));
  preview.setFixedSize(width, WebcamOptionEntry::previewHeight);
}

}  // namespace marvisto
