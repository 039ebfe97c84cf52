/*
 * Builds the e-mail form once, hidden, with Cancel as the one button wired here. Send and the two
 * fields are exposed through accessors, so the code that opens the panel reads the text and does
 * the sending.
 */
#include "app/SharePanel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/CentredInParent.h"
#include "services/ShareCuevaneController.h"

namespace marvisto {

SharePanel::SharePanel(QWidget* parent)
    : QFrame(parent),
      address(new QLineEdit),
      message(new QLineEdit),
      send(new QPushButton(tr("Send"))),
      cancel(new QPushButton(tr("Cancel"))) {
  setObjectName(QStringLiteral("sharePanel"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  setMinimumWidth(440);
  address->setObjectName(QStringLiteral("shareAddress"));
  address->setPlaceholderText(tr("name@example.org"));
  // The field takes its limit from the controller's constant, so the two lengths cannot drift
  // apart.
  address->setMaxLength(static_cast<int>(ShareCuevaneController::longestEmailAddress));
  message->setObjectName(QStringLiteral("shareMessage"));
  message->setPlaceholderText(tr("optional"));
  send->setObjectName(QStringLiteral("shareSend"));
  send->setDefault(true);

  auto* title = new QLabel(tr("Send this presentation by e-mail"));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  auto* fields = new QFormLayout;
  fields->addRow(tr("To:"), address);
  fields->addRow(tr("Message:"), message);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(send);
  buttons->addWidget(cancel);
  // The rows are built without a parent; their widgets become the panel's children once their
  // layouts join this one.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  layout->addWidget(title);
  layout->addLayout(fields);
  layout->addLayout(buttons);

  // Cancel only hides the panel, so typed text is still in the fields when it opens again.
  connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
  new CentredInParent(*this);
  hide();
}

}  // namespace marvisto
