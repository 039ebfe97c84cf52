/*
 * Renders an export on the GUI thread in short slices driven by a timer, so that events are
 * handled in between. Start sets the timer going, and each timeout steps the job until the slice
 * is used up, then refreshes the bar and the estimate. The dialogue ends in three ways: accepted
 * after the job was finished, rejected with a failure text when the job threw an ExportError, or
 * rejected with that text empty when the user cancelled. The caller tells the last two apart by
 * the text.
 */
#include "app/ExportVideoDialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/VideoExport.h"

namespace marvisto {
namespace {

// Rendering runs in slices this long, so the window repaints and Cancel answers in between.
constexpr qint64 sliceMs = 40;

// Rounds to the nearest second and shows nothing below zero: 125.4 becomes 2:05. Minutes run on
// past the hour, so 3600 becomes 60:00.
QString Clock(double seconds) {
  const int whole = std::max(0, static_cast<int>(seconds + 0.5));
  return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

ExportVideoDialog::ExportVideoDialog(std::unique_ptr<VideoExport> job, const QString& output, QWidget* parent)
    : QDialog(parent),
      job(std::move(job)),
      rendered(new QLabel(this)),
      progress(new QProgressBar(this)),
      timeLeft(new QLabel(tr("Estimating the time left..."), this)),
      cancel(new QPushButton(tr("Cancel"), this)) {
  setObjectName(QStringLiteral("exportVideoDialog"));
  setWindowTitle(tr("Export video"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* destination = new QLabel(tr("Exporting to %1").arg(output), this);
  destination->setWordWrap(true);
  layout->addWidget(destination);
  layout->addWidget(progress);
  layout->addWidget(rendered);
  layout->addWidget(timeLeft);
  layout->addWidget(cancel, 0, Qt::AlignRight);
  // The parameter of the same name was moved from above, so the member is reached through this.
  // The maximum is at least 1 because Qt shows a bar from 0 to 0 as a busy indicator.
  progress->setRange(0, static_cast<int>(std::max<std::int64_t>(this->job->TotalFrames(), 1)));
  progress->setValue(0);
  resize(420, sizeHint().height());
  connect(cancel, &QPushButton::clicked, this, &ExportVideoDialog::reject);
  connect(&slices, &QTimer::timeout, this, &ExportVideoDialog::RenderSome);
  ShowProgress();
}

// Defined here because destroying the job needs the full VideoExport type, which the header just
// declares.
ExportVideoDialog::~ExportVideoDialog() = default;

void ExportVideoDialog::Start() {
  running.start();
  // An interval of 0 fires whenever the event loop has handled its pending events.
  slices.start(0);
}

// Cancel and Escape both arrive here. The timer stops first, so no slice can step an abandoned
// job.
void ExportVideoDialog::reject() {
  slices.stop();
  job->Abandon();
  QDialog::reject();
}

void ExportVideoDialog::RenderSome() {
  QElapsedTimer slice;
  slice.start();
  try {
    // The time is checked between steps, so a single slow frame can make a slice longer than its
    // limit.
    while (slice.elapsed() < sliceMs) {
      if (job->Step()) continue;
      Complete();
      return;
    }
  } catch (const ExportError& error) {
    slices.stop();
    failure = QString::fromStdString(error.what());
    // Calls the base class directly, so this path skips the Abandon of the dialogue's own reject.
    QDialog::reject();
    return;
  }
  ShowProgress();
}

void ExportVideoDialog::ShowProgress() {
  const double frameSeconds = job->FrameSeconds();
  const std::int64_t done = job->FramesDone();
  const std::int64_t total = job->TotalFrames();
  progress->setValue(static_cast<int>(std::min(done, total)));
  rendered->setText(tr("%1 of %2 rendered").arg(Clock(done * frameSeconds), Clock(total * frameSeconds)));
  // There is no rate to work from before the first frame, or before Start has set the clock going.
  if (done == 0 || !running.isValid()) return;
  // With 300 of 900 frames done in 10 s, a frame takes 1/30 s, so the remaining 600 need 20 s,
  // shown as 0:20.
  const double secondsPerFrame = running.elapsed() / 1000.0 / static_cast<double>(done);
  timeLeft->setText(tr("About %1 left").arg(Clock(secondsPerFrame * static_cast<double>(total - done))));
}

void ExportVideoDialog::Complete() {
  slices.stop();
  try {
    job->Finish();
  } catch (const ExportError& error) {
    failure = QString::fromStdString(error.what());
    QDialog::reject();
    return;
  }
  ShowProgress();
  accept();
}

}  // namespace marvisto
