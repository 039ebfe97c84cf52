#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace marvisto {

class VideoExport;

// Runs an export while the window stays responsive: a progress bar of the rendered time of the
// whole, the time left, and Cancel, which stops it and leaves no file.
class ExportVideoDialog : public QDialog {
  Q_OBJECT

 public:
  ExportVideoDialog(std::unique_ptr<VideoExport> job, const QString& output, QWidget* parent = nullptr);
  ~ExportVideoDialog() override;

  // Starts rendering; the dialog closes itself when the video is complete, cancelled or failed.
  void Start();

  QProgressBar* Progress() const { return progress; }
  QLabel* TimeLeft() const { return timeLeft; }
  QPushButton* CancelButton() const { return cancel; }
  // Empty unless the export failed.
  const QString& Failure() const { return failure; }

 protected:
  void reject() override;

 private:
  void RenderSome();
  void ShowProgress();
  void Complete();

  std::unique_ptr<VideoExport> job;
  QLabel* rendered;
  QProgressBar* progress;
  QLabel* timeLeft;
  QPushButton* cancel;
  QTimer slices;
  QElapsedTimer running;
  QString failure;
};

}  // namespace marvisto
