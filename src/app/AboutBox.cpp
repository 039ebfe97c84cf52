/*
 * Adds the About entry to a menu and builds its text when it is chosen, so the decoding line is as
 * current as the last summary.
 */
#include "app/AboutBox.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>

#include "app/EditorApp.h"
#include "platform/media/VideoDecoding.h"

namespace marvisto {

void AboutBox::AddTo(QMenu& help, QWidget& window) {
  help.addSeparator();
  QAction* about = help.addAction(QObject::tr("&About Marvisto"), &window, [&window] {
    // On the heap because open() returns at once; the box deletes itself when closed, or goes with
    // its parent window.
    auto* box = new QMessageBox(QMessageBox::Information, QObject::tr("About Marvisto"), Text(), QMessageBox::Ok,
                                &window);
    box->setObjectName(QStringLiteral("aboutBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Window-modal without a loop of its own: the screens play on behind it.
    box->open();
  });
  about->setObjectName(QStringLiteral("aboutAction"));
  // Lets macOS move the entry to the application menu, where users expect it.
  about->setMenuRole(QAction::AboutRole);
}

QString AboutBox::Text() {
  const std::string decoding = VideoDecoding::Summary();
  return QObject::tr("Marvisto %1\n\nVideo decoding: %2")
      .arg(QString::fromLatin1(EditorApp::Version()),
           decoding.empty() ? QObject::tr("not known until a video plays") : QString::fromStdString(decoding));
}

}  // namespace marvisto
