/*
 * Builds the widgets of the mirror/mimic controls and arranges them, with no signal connected
 * here: the code that drives the panel reaches each part through its accessors. The constructor
 * first sets the widgets up, then places them in three columns of equal stretch, which hold the
 * sources in use, the webcams on offer, and the overlay's look with its buttons.
 */
#include "app/MirrorMimicPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace marvisto {
namespace {

constexpr int iconSide = 24;

}  // namespace

MirrorMimicPanel::MirrorMimicPanel(QWidget* parent)
    : QWidget(parent),
      backgroundVideoLabel(new QLabel(tr("Background video: none"))),
      webcamPicture(new QWidget),
      webcamEmptyState(new QLabel),
      webcamLabel(new QLabel(tr("Webcam"))),
      removeWebcamButton(new QToolButton),
      webcamOptions(new QWidget),
      opacitySlider(new QSlider(Qt::Horizontal)),
      opacityValue(new QLabel),
      mirrorButton(new QPushButton(tr("Mirror"))),
      alignButton(new QPushButton(tr("Align..."))) {
  setObjectName(QStringLiteral("mirrorMimicPanel"));

  backgroundVideoLabel->setWordWrap(true);
  auto* liveIcon = new QLabel;
  liveIcon->setPixmap(style()->standardIcon(QStyle::SP_MediaPlay).pixmap(iconSide));
  liveIcon->setToolTip(tr("In the overlay"));
  // The member is declared as a plain QWidget, so the cast relies on the initialiser list making a
  // QLabel; change one and the other must follow.
  static_cast<QLabel*>(webcamEmptyState)->setPixmap(style()->standardIcon(QStyle::SP_MediaStop).pixmap(iconSide));
  webcamLabel->setObjectName(QStringLiteral("webcamLabel"));
  removeWebcamButton->setObjectName(QStringLiteral("removeWebcamButton"));
  removeWebcamButton->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  removeWebcamButton->setToolTip(tr("Take the webcam out of the overlay"));
  webcamOptions->setObjectName(QStringLiteral("webcamOptions"));
  // The layout starts empty and waits for the webcam buttons. Without margins they line up with
  // the heading above them.
  auto* options = new QVBoxLayout(webcamOptions);
  options->setContentsMargins(0, 0, 0, 0);
  opacitySlider->setObjectName(QStringLiteral("webcamAlphaSlider"));
  opacitySlider->setRange(0, 100);
  // 50 of 100 matches the overlayAlpha of 0.5 that MirrorMimicLayer starts with. Nothing here
  // passes the value on, so the two defaults have to be changed together.
  opacitySlider->setValue(50);
  opacitySlider->setToolTip(tr("How much of the webcam shows over the video"));
  mirrorButton->setObjectName(QStringLiteral("mirrorWebcamButton"));
  mirrorButton->setToolTip(tr("Flip the webcam picture left to right"));
  alignButton->setObjectName(QStringLiteral("videoAlignmentButton"));
  alignButton->setToolTip(tr("Bring the person in the video to the place and size of the person in the webcam"));

  // The remove button belongs to the picture: there is only something to remove while it shows.
  auto* picture = new QHBoxLayout(webcamPicture);
  picture->setContentsMargins(0, 0, 0, 0);
  picture->addWidget(liveIcon);
  picture->addWidget(removeWebcamButton);
  auto* webcamEntry = new QHBoxLayout;
  // The empty-state icon and the picture both go into the row and neither is hidden here; choosing
  // between them is left to the user of the accessors.
  webcamEntry->addWidget(webcamEmptyState);
  webcamEntry->addWidget(webcamLabel, 1);
  webcamEntry->addWidget(webcamPicture);

  auto* sources = new QVBoxLayout;
  sources->addWidget(backgroundVideoLabel);
  sources->addLayout(webcamEntry);
  sources->addStretch(1);
  auto* choices = new QVBoxLayout;
  choices->addWidget(new QLabel(tr("Webcams you can use:")));
  choices->addWidget(webcamOptions);
  choices->addStretch(1);
  auto* look = new QVBoxLayout;
  opacityValue->setObjectName(QStringLiteral("webcamAlphaValue"));
  // Room for the widest value keeps the heading beside it from shifting as the number goes from 9
  // to 10 to 100.
  opacityValue->setMinimumWidth(opacityValue->fontMetrics().horizontalAdvance(QStringLiteral("100 %")));
  opacityValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* opacityHeading = new QHBoxLayout;
  opacityHeading->addWidget(new QLabel(tr("Webcam opacity:")), 1);
  opacityHeading->addWidget(opacityValue);
  look->addLayout(opacityHeading);
  look->addWidget(opacitySlider);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(mirrorButton);
  buttons->addWidget(alignButton);
  look->addLayout(buttons);
  look->addStretch(1);
  // The widgets were made without a parent, and the nested layouts have none to give. Adding the
  // columns to this layout makes the panel their parent, and so their owner.
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->addLayout(sources, 1);
  layout->addLayout(choices, 1);
  layout->addLayout(look, 1);
}

}  // namespace marvisto
