#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace marvisto {

class VideoPanelController;

// Where the user adds sources: a local file's path (typed or browsed), a web link, or a webcam.
class AddVideoPanel : public QWidget {
  Q_OBJECT

 public:
  // Called with a webcam's device name when the user adds it.
  using WebcamChosen = std::function<void(const std::string& deviceName)>;

  explicit AddVideoPanel(QWidget* parent = nullptr);

  void Connect(VideoPanelController& controller, WebcamChosen onWebcamChosen);
  void SetWebcams(const std::vector<std::string>& deviceNames);

  QLineEdit* PathField() const { return pathField; }
  QLineEdit* LinkField() const { return linkField; }
  QPushButton* ApplyButton() const { return applyButton; }
  QPushButton* BrowseButton() const { return browseButton; }

  // Enter in a field is the field's, not the window's.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowSourceKind(int kind);
  void Browse();
  // Adds what the shown field holds.
  std::function<void()> addTyped;

  QComboBox* sourceKind;
  QWidget* pathContainer;
  QLineEdit* pathField;
  QWidget* linkContainer;
  QLineEdit* linkField;
  QPushButton* applyButton;
  QPushButton* browseButton;
  QComboBox* webcamList;
  QPushButton* addWebcamButton;
};

}  // namespace marvisto
