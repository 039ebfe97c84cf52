/*
 * Builds one row of a playlist list out of Qt widgets and handles the keys of its rename field.
 * The constructor makes the parts without parents; the nested layouts then hand them to the row,
 * which deletes them with itself. No signals are connected here: code holding the row uses the
 * public widgets to react to clicks, slider moves and Enter. Renaming goes through BeginRename,
 * the event filter and EndRename.
 */
#include "playback/PlaylistItemView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace marvisto {
namespace {

constexpr QSize thumbnailSize{96, 54};
constexpr int volumeIconSize = 16;

// A loudspeaker with as many sound waves as the level has; none and a cross for mute.
QPixmap VolumePicture(int waves, const QColor& colour) {
  QPixmap picture(volumeIconSize, volumeIconSize);
  // A new pixmap holds undefined pixels, so it is cleared before anything is drawn.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  QPainterPath speaker;
  speaker.addPolygon(QPolygonF{{1, 6}, {4, 6}, {8, 2}, {8, 14}, {4, 10}, {1, 10}});
  painter.drawPath(speaker);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(colour, 1.4));
  if (waves == 0) {
    painter.drawLine(QPointF(10, 5), QPointF(15, 11));
    painter.drawLine(QPointF(15, 5), QPointF(10, 11));
    return picture;
  }
  for (int wave = 1; wave <= waves; ++wave) {
    // Arcs are centred on (8, 8): wave 1 spans 5.5 to 10.5, wave 2 spans 3 to 13. Qt counts angles
    // in sixteenths of a degree, so this draws the quarter from -45 to 45 degrees, facing right.
    const double radius = 2.5 * wave;
    painter.drawArc(QRectF(8 - radius, 8 - radius, 2 * radius, 2 * radius), -45 * 16, 90 * 16);
  }
  return picture;
}

QLabel* VolumeIcon(int waves, const QColor& colour) {
  auto* icon = new QLabel;
  icon->setPixmap(VolumePicture(waves, colour));
  return icon;
}

QToolButton* SmallButton(const QIcon& icon, const QString& toolTip, const char* name) {
  auto* button = new QToolButton;
  button->setIcon(icon);
  button->setToolTip(toolTip);
  button->setAutoRaise(true);
  button->setObjectName(QString::fromLatin1(name));
  // Space and the arrows stay with playback.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

PlaylistItemView::PlaylistItemView(const QString& objectName, QWidget* parent)
    : QFrame(parent),
      thumbnail(new QLabel),
      button(new QPushButton),
      label(new QLabel),
      volumeSlider(new QSlider(Qt::Horizontal)),
      fullVolumeIcon(VolumeIcon(2, palette().color(QPalette::WindowText))),
      halfVolumeIcon(VolumeIcon(1, palette().color(QPalette::WindowText))),
      muteIcon(VolumeIcon(0, palette().color(QPalette::WindowText))),
      moveUpButton(SmallButton(style()->standardIcon(QStyle::SP_ArrowUp), tr("Move up"), "Move Up Button")),
      moveDownButton(SmallButton(style()->standardIcon(QStyle::SP_ArrowDown), tr("Move down"), "Move Down Button")),
      renameButton(SmallButton(QIcon(), tr("Rename"), "Rename Button")),
      removeButton(SmallButton(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("Remove"), "Remove Button")),
      renameField(new QLineEdit) {
  setObjectName(objectName);
  setFrameShape(QFrame::StyledPanel);
  renameButton->setText(QStringLiteral("\u270e"));

  thumbnail->setFixedSize(thumbnailSize);
  thumbnail->setAlignment(Qt::AlignCenter);
  thumbnail->setStyleSheet(QStringLiteral("background: black;"));
  label->setWordWrap(true);
  // Without this, a name that looks like HTML would be rendered as markup.
  label->setTextFormat(Qt::PlainText);
  // The name and the picture are part of the entry's button: clicks on them select the entry.
  for (QWidget* part : std::initializer_list<QWidget*>{thumbnail, label}) {
    part->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  auto* face = new QHBoxLayout(button);
  face->setContentsMargins(4, 4, 4, 4);
  face->addWidget(thumbnail);
  face->addWidget(label, 1);
  // 54 for the picture plus the margins of 4 above and below it gives 62.
  button->setMinimumHeight(thumbnailSize.height() + 8);
  button->setFocusPolicy(Qt::NoFocus);
  button->setObjectName(QStringLiteral("Entry Button"));

  // The range comes first: a slider starts with a maximum of 99 and would cut 1000 down to it.
  volumeSlider->setRange(0, 1000);
  volumeSlider->setValue(1000);
  volumeSlider->setFocusPolicy(Qt::NoFocus);
  volumeSlider->setToolTip(tr("Volume"));
  renameField->setPlaceholderText(tr("New name, then Enter"));
  renameField->hide();

  auto* controls = new QHBoxLayout;
  controls->setContentsMargins(0, 0, 0, 0);
  controls->addWidget(fullVolumeIcon);
  controls->addWidget(halfVolumeIcon);
  controls->addWidget(muteIcon);
  controls->addWidget(volumeSlider, 1);
  for (QToolButton* control : {moveUpButton, moveDownButton, renameButton, removeButton}) controls->addWidget(control);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(2);
  layout->addWidget(button);
  layout->addWidget(renameField);
  layout->addLayout(controls);

  renameField->installEventFilter(this);
}

bool PlaylistItemView::eventFilter(QObject* watched, QEvent* event) {
  if (watched != renameField) return QFrame::eventFilter(watched, event);
  const auto type = event->type();
  if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return QFrame::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape) return QFrame::eventFilter(watched, event);
  // Accepting the override makes Qt deliver the key to the field as a normal press instead of
  // firing a shortcut bound to it, so a KeyPress for the same key follows.
  if (type == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  // Enter goes on to the line edit, which signals it; Escape is consumed here and the label keeps
  // its name.
  if (key != Qt::Key_Escape) return QFrame::eventFilter(watched, event);
  EndRename();
  return true;
}

// Replaces the thumbnail's style sheet as a whole, hence the repeated background. No method of
// this class enables the button and slider again.
void PlaylistItemView::ShowMissing(const QString& path) {
  thumbnail->setPixmap({});
  thumbnail->setText(tr("missing"));
  thumbnail->setStyleSheet(QStringLiteral("background: black; color: #e06c5a; font-style: italic;"));
  button->setEnabled(false);
  volumeSlider->setEnabled(false);
  setToolTip(tr("Not found: %1").arg(path));
}

// Fits the picture inside 96 by 54 without cropping: 640 by 480 becomes 72 by 54, and the centred
// label leaves 12 black pixels on each side.
void PlaylistItemView::ShowThumbnail(const QPixmap& picture) {
  thumbnail->setPixmap(picture.scaled(thumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Reloads the text from the label every time, so an edit abandoned with Escape does not come back.
void PlaylistItemView::BeginRename() {
  renameField->setText(label->text());
  renameField->show();
  renameField->setFocus();
  renameField->selectAll();
}

// Only closes the field; the label is not touched, so a new name must be set separately.
void PlaylistItemView::EndRename() {
  renameField->hide();
  renameField->clearFocus();
}

}  // namespace marvisto
