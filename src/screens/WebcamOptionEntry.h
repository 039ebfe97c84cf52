#pragma once

#include <QWidget>
#include <string>

class QPushButton;

namespace marvisto {

class FeedPreview;

// A webcam on offer in a selection panel: its live picture first, then the button with its
// device name.
class WebcamOptionEntry : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* entryName = "webcamOption";
  static constexpr int previewHeight = 300;

  // Cameras face the user, who expects to see a mirror image; phones mirror on their own.
  WebcamOptionEntry(const std::string& deviceName, bool mirrored, QWidget* parent = nullptr);

  FeedPreview& Preview() const { return *preview; }
  QPushButton& Button() const { return *button; }
  std::string DeviceName() const;

 private:
  FeedPreview* preview;
  QPushButton* button;
};

// The preview keeps its picture's shape at the entry's preview height.
void FitWebcamOptionPreview(WebcamOptionEntry& entry);

}  // namespace marvisto
