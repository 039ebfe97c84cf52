/*
 * Turns a bookmark into the folder path it leads to. Custom and root bookmarks are answered
 * directly, and other kinds are looked up through QStandardPaths for the current user.
 */
#include "services/BookMark.h"

#include <QStandardPaths>

namespace marvisto {
namespace {

// The special folders a desktop has, by the numbers the bookmark kinds use.
std::string SpecialFolder(int type) {
  // The starting value doubles as the fallback: a number without a case below gives the home
  // folder.
  QStandardPaths::StandardLocation location = QStandardPaths::HomeLocation;
  switch (type) {
    case 5:
      location = QStandardPaths::DocumentsLocation;
      break;
    case 13:
      location = QStandardPaths::MusicLocation;
      break;
    case 14:
      location = QStandardPaths::MoviesLocation;
      break;
    case 16:
      location = QStandardPaths::DesktopLocation;
      break;
    case 39:
      location = QStandardPaths::PicturesLocation;
      break;
    default:
      break;
  }
  return QStandardPaths::writableLocation(location).toStdString();
}

}  // namespace

std::string BookMark::Path() const {
  if (Type == Custom) return customPath;
  if (Type == rootFolder) return "/";
  return SpecialFolder(Type);
}

}  // namespace marvisto
