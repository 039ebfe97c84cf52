/*
 * Keeps a widget's tags as a string list in a dynamic Qt property, which AddTag writes and HasTag
 * reads. HideTaggedObjects tests the application's widgets against each tag in turn.
 */
#include "screens/TaggedObjectHider.h"

#include <QApplication>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace marvisto {
namespace {

constexpr const char* tagsProperty = "tags";

}  // namespace

void TaggedObjectHider::AddTag(QWidget& widget, const std::string& tag) {
  // A widget that was never tagged has no such property, which reads as an empty list.
  QStringList carried = widget.property(tagsProperty).toStringList();
  const QString added = QString::fromStdString(tag);
  // Adding the same tag twice leaves one entry.
  if (!carried.contains(added)) carried.append(added);
  widget.setProperty(tagsProperty, carried);
}

bool TaggedObjectHider::HasTag(const QWidget& widget, const std::string& tag) {
  return widget.property(tagsProperty).toStringList().contains(QString::fromStdString(tag));
}

void TaggedObjectHider::HideTaggedObjects() const {
  const QWidgetList widgets = QApplication::allWidgets();
  for (const std::string& tag : tags) {
    for (QWidget* widget : widgets) {
      if (HasTag(*widget, tag)) widget->hide();
    }
  }
}

}  // namespace marvisto
