/*
 * Passes both calls to Qt's desktop services and clipboard, converting from UTF-8; a
 * QGuiApplication must exist before either is used.
 */
#include "platform/sys/SystemDesktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace marvisto {

bool SystemDesktop::OpenUrl(const std::string& url) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

void SystemDesktop::CopyToClipboard(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

}  // namespace marvisto
