#include "app/ModalPanelView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/CanvasGroup.h"

namespace marvisto {

ModalPanelView::ModalPanelView(QWidget* parent)
    : QFrame(parent),
      message(new QLabel),
      icon(new QLabel),
      yes(new QPushButton),
      no(new QPushButton),
      cancel(new QPushButton) {
  setObjectName(QStringLiteral("modalPanel"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  setMinimumWidth(420);
  message->setObjectName(QStringLiteral("modalMessage"));
  message->setWordWrap(true);
  // Messages carry file names and server replies: never markup.
  message->setTextFormat(Qt::PlainText);
  message->setAlignment(Qt::AlignCenter);
  yes->setObjectName(QStringLiteral("modalYes"));
  no->setObjectName(QStringLiteral("modalNo"));
  cancel->setObjectName(QStringLiteral("modalCancel"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {yes, no, cancel}) buttons->addWidget(button);
  buttons->addStretch(1);
  auto* text = new QHBoxLayout;
  text->addWidget(icon);
  text->addWidget(message, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  layout->addLayout(text);
  layout->addLayout(buttons);

  group = std::make_unique<CanvasGroup>(*this);
  if (parent) parent->installEventFilter(this);
  hide();
}

ModalPanelView::~ModalPanelView() = default;

bool ModalPanelView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) Centre();
  return QFrame::eventFilter(watched, event);
}

void ModalPanelView::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  Centre();
}

void ModalPanelView::Centre() {
  adjustSize();
  const QWidget* area = parentWidget();
  move((area->width() - width()) / 2, (area->height() - height()) / 3);
  raise();
}

}  // namespace marvisto
