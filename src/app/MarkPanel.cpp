/*
 * Builds the side panel's widgets and connects its four start buttons to a marks controller. The
 * constructor lays out the buttons, the dialogue and the mark list from top to bottom, and
 * BuildDialogue creates the dialogue's parts. Connect is separate from construction and can be
 * called again with another controller. Apart from starting marks, the panel has no behaviour of
 * its own: its parts are reached through getters.
 */
#include "app/MarkPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "marks/CuevaneController.h"
#include "model/MarkType.h"
#include "platform/ui/UiImage.h"
#include "playback/MarkIcon.h"
#include "screens/SetUiColor.h"

namespace marvisto {
namespace {

QPushButton* MarkButton(const QString& text, const QString& toolTip, const char* name) {
  auto* button = new QPushButton(text);
  button->setToolTip(toolTip);
  button->setObjectName(QString::fromLatin1(name));
  // Space and Enter belong to playback and the dialogue, not to whichever button has focus.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

constexpr int dotSide = 10;
// The position in this list matters: WithKindDot picks a colour by the numeric value of the kind,
// so a new or moved MarkType value needs the same change here.
constexpr MarkType paletteOrder[] = {MarkType::Speed, MarkType::Zoom,     MarkType::CropZoom,
                                     MarkType::Jump,  MarkType::Loop,     MarkType::Annotation};

// The seek bar's colours of the mark kinds, in the order of MarkType.
std::vector<QColor> MarkKindPalette() {
  std::vector<QColor> palette;
  for (const MarkType type : paletteOrder) palette.push_back(MarkKindColour(type));
  return palette;
}

// The dot is drawn in plain white on a transparent ground, and WithKindDot sets the colour of its
// kind afterwards.
QIcon WhiteDot() {
  QPixmap dot(dotSide, dotSide);
  dot.fill(Qt::transparent);
  QPainter painter(&dot);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(dot.rect());
  return QIcon(dot);
}

// A button with a dot in the colour its marks have on the seek bar.
QWidget* WithKindDot(QPushButton* button, MarkType type) {
  // The widgets start without a parent; the layouts they are added to give them one and so settle
  // who deletes them.
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  auto* holder = new QWidget;
  holder->setFixedSize(dotSide, dotSide);
  // The number passed is an index into the palette, which is why the palette must follow the order
  // of MarkType.
  SetUiColor(new UiImage(WhiteDot(), {dotSide, dotSide}, *holder), MarkKindPalette()).SetColor(static_cast<int>(type));
  layout->addWidget(holder);
  // The stretch of 1 gives the button all the width that the fixed dot leaves.
  layout->addWidget(button, 1);
  return row;
}

}  // namespace

MarkPanel::MarkPanel(QWidget* parent)
    : QWidget(parent),
      jumpButton(MarkButton(tr("Jump"), tr("Skip ahead: the mark starts now, you choose where it lands"), "jumpButton")),
      speedButton(MarkButton(tr("Speed"), tr("Change the playback speed from now on"), "speedButton")),
      cropZoomButton(MarkButton(tr("Crop zoom"), tr("Zoom the first screen into an area from now on"), "cropZoomButton")),
      loopButton(MarkButton(tr("Loop"), tr("Repeat a section: it starts now, you choose where it ends"), "loopButton")),
      markList(new QScrollArea) {
  setObjectName(QStringLiteral("markPanel"));
  setMinimumWidth(260);
  setMaximumWidth(340);

  auto* buttons = new QGridLayout;
  buttons->addWidget(WithKindDot(jumpButton, MarkType::Jump), 0, 0);
  buttons->addWidget(WithKindDot(speedButton, MarkType::Speed), 0, 1);
  buttons->addWidget(WithKindDot(cropZoomButton, MarkType::CropZoom), 1, 0);
  buttons->addWidget(WithKindDot(loopButton, MarkType::Loop), 1, 1);

  markList->setObjectName(QStringLiteral("markList"));
  // Lets the scroll area fit its content widget to the width available instead of keeping the
  // widget's own size.
  markList->setWidgetResizable(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(new QLabel(tr("<b>Add a mark</b>")));
  layout->addLayout(buttons);
  // The dialogue's pointers are null until this call, so nothing earlier in the constructor may
  // use them.
  layout->addWidget(BuildDialogue());
  layout->addWidget(new QLabel(tr("<b>Marks of this video</b>")));
  // As the only item with a stretch, the list takes the height left over, and gives it up again
  // when the dialogue appears.
  layout->addWidget(markList, 1);
}

QWidget* MarkPanel::BuildDialogue() {
  dialogue = new QFrame;
  dialogue->setObjectName(QStringLiteral("markDialogue"));
  // The field is a plain QWidget pointer, but the object made above is a QFrame, so the cast
  // holds.
  static_cast<QFrame*>(dialogue)->setFrameShape(QFrame::StyledPanel);
  dialogueMessage = new QLabel;
  dialogueMessage->setWordWrap(true);
  loopEndHint = new QLabel;
  loopEndHint->setObjectName(QStringLiteral("loopEndHint"));
  loopEndHint->setWordWrap(true);
  loopEndHint->setStyleSheet(QStringLiteral("color: palette(mid); font-style: italic;"));
  speedList = new QComboBox;
  zoomList = new QComboBox;
  loopCountList = new QComboBox;
  confirmButton = new QPushButton;
  confirmButton->setObjectName(QStringLiteral("markConfirmButton"));
  keepExistingButton = new QPushButton(tr("Keep as it was"));
  keepExistingButton->setObjectName(QStringLiteral("markKeepButton"));
  addingHint = new QLabel(tr("Enter confirms, Escape cancels."));
  // None of these takes the keyboard focus on a click or with Tab, for the same reason as in
  // MarkButton: Enter has to confirm the dialogue, not press a button in it.
  for (QWidget* control : std::initializer_list<QWidget*>{speedList, zoomList, loopCountList, confirmButton,
                                                          keepExistingButton}) {
    control->setFocusPolicy(Qt::NoFocus);
  }

  auto* layout = new QVBoxLayout(dialogue);
  layout->addWidget(dialogueMessage);
  layout->addWidget(loopEndHint);
  layout->addWidget(speedList);
  layout->addWidget(zoomList);
  layout->addWidget(loopCountList);
  layout->addWidget(confirmButton);
  // The adding and editing forms differ by these two: a hint while adding, the keep button while editing.
  layout->addWidget(addingHint);
  layout->addWidget(keepExistingButton);
  // Starts hidden and takes no room in the panel until it is shown through the getter.
  dialogue->hide();
  return dialogue;
}

// Callers may rely on the positions, so a new button belongs at the end.
std::vector<QWidget*> MarkPanel::MarkButtons() const { return {jumpButton, speedButton, cropZoomButton, loopButton}; }

void MarkPanel::Connect(CuevaneController& marks) {
  // Drops the connections of an earlier call. Without this, one click after a second Connect would
  // start a mark twice, once on each controller given.
  for (QWidget* button : MarkButtons()) button->disconnect(this);
  // The controller is captured by reference, so it must live until the panel is gone or Connect is
  // called with its successor.
  connect(jumpButton, &QPushButton::clicked, this, [&marks] { marks.StartJumpForward(); });
  connect(speedButton, &QPushButton::clicked, this, [&marks] { marks.StartSpeedMark(); });
  connect(cropZoomButton, &QPushButton::clicked, this, [&marks] { marks.StartZoom(); });
  connect(loopButton, &QPushButton::clicked, this, [&marks] { marks.StartLoopMark(); });
}

}  // namespace marvisto
