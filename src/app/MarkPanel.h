#pragma once

#include <QWidget>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QComboBox;

namespace marvisto {

class CuevaneController;

// The side panel for marks: the buttons that start each kind, the dialogue that talks the user
// through one mark, and the list of the current video's marks.
class MarkPanel : public QWidget {
  Q_OBJECT

 public:
  explicit MarkPanel(QWidget* parent = nullptr);

  // Binds the mark buttons to the controller's start operations.
  void Connect(CuevaneController& marks);

  // Jump, speed, crop zoom, loop: the crop zoom button (index 2) is hidden for audio files.
  std::vector<QWidget*> MarkButtons() const;
  QScrollArea& MarkList() const { return *markList; }

  // The mark dialogue's parts.
  QWidget* Dialogue() const { return dialogue; }
  QLabel* DialogueMessage() const { return dialogueMessage; }
  QPushButton* ConfirmButton() const { return confirmButton; }
  QPushButton* KeepExistingButton() const { return keepExistingButton; }
  QLabel* AddingHint() const { return addingHint; }
  QLabel* LoopEndHint() const { return loopEndHint; }
  QComboBox* SpeedList() const { return speedList; }
  QComboBox* ZoomList() const { return zoomList; }
  QComboBox* LoopCountList() const { return loopCountList; }

  QPushButton* JumpButton() const { return jumpButton; }
  QPushButton* SpeedButton() const { return speedButton; }
  QPushButton* CropZoomButton() const { return cropZoomButton; }
  QPushButton* LoopButton() const { return loopButton; }

 private:
  QWidget* BuildDialogue();

  QPushButton* jumpButton;
  QPushButton* speedButton;
  QPushButton* cropZoomButton;
  QPushButton* loopButton;
  QWidget* dialogue = nullptr;
  QLabel* dialogueMessage = nullptr;
  QComboBox* speedList = nullptr;
  QComboBox* zoomList = nullptr;
  QComboBox* loopCountList = nullptr;
  QPushButton* confirmButton = nullptr;
  QPushButton* keepExistingButton = nullptr;
  QLabel* addingHint = nullptr;
  QLabel* loopEndHint = nullptr;
  QScrollArea* markList;
};

}  // namespace marvisto
