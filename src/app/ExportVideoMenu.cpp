/*
 * Adds the export entry to the File menu and carries one export from the click to the closing
 * message. Export checks that there is something to export, asks for a path, builds the job and
 * hands it to a dialogue that renders from the event loop, so the method returns long before the
 * video is done. The outcome comes back through the dialogue's finished signal. Errors go through
 * Tell, while success and cancelling go to the status line.
 */
#include "app/ExportVideoMenu.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/EditorWindow.h"
#include "app/ExportVideoDialog.h"
#include "app/VideoExport.h"
#include "model/Cuevane.h"
#include "services/ModalPanel.h"

namespace marvisto {
namespace {

// Beside a saved presentation, else in the videos folder; named as the window calls the presentation.
QString SuggestedOutput(const Cuevane& document, const QString& name) {
  // A presentation that was never saved has no file name, so exists() is false and the videos
  // folder is taken. If the folder chosen here is missing, the home folder stands in below.
  const QFileInfo presentation(QString::fromStdString(document.fileName));
  QString folder = presentation.exists() ? presentation.absolutePath()
                                         : QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
  if (!QFileInfo(folder).isDir()) folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
  // Only the last extension is dropped: talk.v2.cvn is proposed as talk.v2.mp4.
  return folder + QLatin1Char('/') + QFileInfo(name).completeBaseName() + QStringLiteral(".mp4");
}

QString AskWithFileDialog(QWidget* parent, const QString& suggested) {
  return QFileDialog::getSaveFileName(parent, QObject::tr("Export video"), suggested,
                                      QObject::tr("MP4 video (*.mp4);;QuickTime video (*.mov);;Matroska video "
                                                  "(*.mkv);;WebM video (*.webm)"));
}

// The suffix decides the container, so a bare name gets one: clip becomes clip.mp4, while
// clip.webm is kept.
QString WithExtension(const QString& path) {
  return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".mp4") : path;
}

}  // namespace

// The window is the QObject parent and so deletes this object, which holds a plain reference to
// it. Paths are asked for with the file dialogue until SetAskForOutput puts another function in
// its place.
ExportVideoMenu::ExportVideoMenu(EditorWindow& window, CurrentDocument currentDocument,
                                 std::function<QString()> presentationName)
    : QObject(&window),
      window(window),
      currentDocument(std::move(currentDocument)),
      presentationName(std::move(presentationName)),
      askForOutput([&window](const QString& suggested) { return AskWithFileDialog(&window, suggested); }) {
  QMenu* file = window.Menu(tr("&File"));
  action = new QAction(tr("&Export video..."), this);
  action->setObjectName(QStringLiteral("exportVideoAction"));
  action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  // Above Quit, which stays last.
  QAction* last = file->actions().isEmpty() ? nullptr : file->actions().constLast();
  // With an empty menu last is null, and insertAction then appends. Otherwise the separator goes
  // in before last too, which puts it between the new entry and Quit.
  file->insertAction(last, action);
  if (last) file->insertSeparator(last);
  connect(action, &QAction::triggered, this, &ExportVideoMenu::Export);
}

void ExportVideoMenu::Export() {
  // The shared pointer is held for the whole call, because the file dialogue runs its own event
  // loop and the window could let go of the document meanwhile.
  const std::shared_ptr<Cuevane> document = currentDocument();
  if (!document || document->markCollections.empty()) {
    Tell(tr("There is nothing to export yet: add a video first."));
    return;
  }
  const QString chosen = askForOutput(SuggestedOutput(*document, presentationName()));
  // An empty path means the user gave up, so nothing is said.
  if (chosen.isEmpty()) return;
  const QString output = WithExtension(chosen);
  std::unique_ptr<VideoExport> job;
  try {
    // The file dialogue asked before a file that exists is replaced.
    job = std::make_unique<VideoExport>(ExportOptions{.output = output.toStdString(), .force = true}, *document);
  } catch (const ExportError& error) {
    Tell(tr("The video could not be made: %1").arg(QString::fromStdString(error.what())));
    return;
  }
  // The job now belongs to the dialogue, which deletes itself on closing. The pointer kept here is
  // just for looking at it while it runs.
  dialog = new ExportVideoDialog(std::move(job), output, &window);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::finished, this, [this, output](int result) {
    // The failure text is copied while the dialogue still exists, and the pointer is cleared
    // before any message, so RunningDialog already gives null by then.
    const QString failure = dialog->Failure();
    dialog = nullptr;
    if (result == QDialog::Accepted) {
      window.ShowStatus(tr("Video exported to %1").arg(output));
    } else if (!failure.isEmpty()) {
      Tell(tr("The video could not be made: %1").arg(failure));
    } else {
      window.ShowStatus(tr("Export cancelled; nothing was written"));
    }
  });
  dialog->show();
  // This sets off the timer and returns; the frames are rendered once control is back in the event
  // loop.
  dialog->Start();
}

// Uses the modal panel with a single OK button and no action of its own. Where there is no panel,
// the text goes to the window's status line, so the message is shown either way.
void ExportVideoMenu::Tell(const QString& message) const {
  if (ModalPanel* panel = ModalPanel::Instance()) {
    panel->Choice(message.toStdString(), ModalPanel::Action(), "OK");
    return;
  }
  window.ShowStatus(message);
}

}  // namespace marvisto
