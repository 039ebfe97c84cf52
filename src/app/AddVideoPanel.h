#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include <QLabel>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace marvisto {

class VideoPanelController;

// Where the user adds sources: a local file's path (typed or browsed), a web link, or a webcam.
class AddVideoPanel : public QWidget {
  Q_OBJECT

 public:
  explicit AddVideoPanel(QWidget* parent = nullptr);

  void Connect(VideoPanelController& controller);

  QLineEdit* PathField() const { return pathField; }
  QLineEdit* LinkField() const { return linkField; }
  QPushButton* ApplyButton() const { return applyButton; }
  QPushButton* BrowseButton() const { return browseButton; }
  // Opens the list of the webcams that can still be added.
  QPushButton* WebcamButton() const { return addWebcamButton; }
  // Shown while a link is being tried out, with the button that gives up on it.
  QWidget* LinkCheckIndicator() const { return linkCheckIndicator; }
  QPushButton* CancelLinkCheckButton() const { return cancelLinkCheckButton; }
  // Switches to the link entry, with the keyboard in its field.
  void ShowLinkEntry();

  // Enter in a field is the field's, not the window's.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowSourceKind(int kind);
  void Browse();
  // Adds a local file once it was seen to exist and to hold media.
  void AddCheckedFile(const std::string& path);
  // Adds what the shown field holds.
  std::function<void()> addTyped;
  // The scene's controller of the moment: a check may end after the scene was rebuilt.
  VideoPanelController* videos = nullptr;

  QComboBox* sourceKind;
  QWidget* pathContainer;
  QLineEdit* pathField;
  QWidget* linkContainer;
  QLineEdit* linkField;
  QPushButton* applyButton;
  QPushButton* browseButton;
  QLabel* linkCheckIndicator;
  QPushButton* cancelLinkCheckButton;
  QPushButton* addWebcamButton;
};

}  // namespace marvisto
