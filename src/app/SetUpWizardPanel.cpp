/*
 * Builds a hidden panel with a question, answer buttons, a webcam section and a link section, and
 * keeps it centred over its parent. The constructor creates and lays out the widgets, then watches
 * the parent. After that, a resize of the parent, a show or a changed layout each end in Centre(),
 * which refits and moves the panel. No button is connected here; callers reach the widgets through
 * the accessors.
 */
#include "app/SetUpWizardPanel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace marvisto {

SetUpWizardPanel::SetUpWizardPanel(QWidget* parent)
    : QFrame(parent),
      header(new QLabel),
      webcamPanel(new QWidget),
      linkPanel(new QWidget),
      linkField(new QLineEdit),
      linkButton(new QPushButton(tr("Add link"))),
      cancelButton(new QPushButton(tr("Cancel"))) {
  // The style sheet below selects by this name, so the two must change together.
  setObjectName(QStringLiteral("setUpWizard"));
  setMinimumWidth(620);
  setStyleSheet(QStringLiteral("#setUpWizard { background: rgba(20,24,32,235); border: 1px solid #557; border-radius: 10px; }"
                               "#setUpWizard QLabel { color: white; }"
                               "#setUpWizard QPushButton { padding: 8px 18px; font-size: 15px; }"));
  header->setObjectName(QStringLiteral("setUpHeaderText"));
  header->setAlignment(Qt::AlignCenter);
  header->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold;"));

  auto* answers = new QHBoxLayout;
  // Names count from 1, so index 0 becomes "Set Up Button 1". The buttons start without text.
  for (std::size_t index = 0; index < buttons.size(); ++index) {
    buttons[index] = new QPushButton;
    buttons[index]->setObjectName(QStringLiteral("Set Up Button %1").arg(index + 1));
    answers->addWidget(buttons[index]);
  }

  webcamPanel->setObjectName(QStringLiteral("webCamSelectionPanel"));
  auto* webcamLayout = new QVBoxLayout(webcamPanel);
  webcamLayout->setContentsMargins(0, 0, 0, 0);
  webcamLayout->addWidget(new QLabel(tr("Choose a webcam:")));
  // A hidden section takes no room in the layout, so the panel shrinks to what is showing.
  webcamPanel->hide();

  linkPanel->setObjectName(QStringLiteral("urlInputPanel"));
  linkField->setObjectName(QStringLiteral("wizardLinkField"));
  linkField->setPlaceholderText(tr("https:// link to a video"));
  auto* linkLayout = new QHBoxLayout(linkPanel);
  linkLayout->setContentsMargins(0, 0, 0, 0);
  linkLayout->addWidget(linkField, 1);
  linkLayout->addWidget(linkButton);
  linkPanel->hide();

  cancelButton->setObjectName(QStringLiteral("setUpCancelButton"));
  cancelButton->setToolTip(tr("Leave the set-up; the screens stay as they were (Escape)"));
  auto* leave = new QHBoxLayout;
  leave->addStretch(1);
  leave->addWidget(cancelButton);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 20);
  layout->setSpacing(14);
  layout->addWidget(header);
  layout->addLayout(answers);
  layout->addWidget(webcamPanel);
  layout->addWidget(linkPanel);
  layout->addLayout(leave);
  // Without this filter the panel would not hear of the parent's resizes.
  if (parent) parent->installEventFilter(this);
  hide();
}

bool SetUpWizardPanel::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed; the base class's result is passed on, so the parent still handles
  // its own resize.
  if (watched == parentWidget() && event->type() == QEvent::Resize) Centre();
  return QFrame::eventFilter(watched, event);
}

void SetUpWizardPanel::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  raise();
  Centre();
}

bool SetUpWizardPanel::event(QEvent* event) {
  // The base class goes first, so the request has been handled before the panel is measured.
  const bool handled = QFrame::event(event);
  if (event->type() == QEvent::LayoutRequest) Centre();
  return handled;
}

void SetUpWizardPanel::Centre() {
  if (!parentWidget()) return;
  // The size must be settled first because the offset uses it: a 620-wide panel in a 1000-wide
  // parent lands at x = 190. In a parent narrower than the panel the offset turns negative, and
  // both sides overhang equally.
  adjustSize();
  move((parentWidget()->width() - width()) / 2, (parentWidget()->height() - height()) / 2);
}

}  // namespace marvisto
