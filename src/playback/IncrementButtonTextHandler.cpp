/*
 * Rewrites the captions of both step buttons on each Update from the current Shift state; a null
 * button is skipped.
 */
#include "playback/IncrementButtonTextHandler.h"

#include <QAbstractButton>

#include "platform/ui/Input.h"

namespace marvisto {
namespace {

void SetLabels(QAbstractButton* forward, QAbstractButton* backward, const QString& forwardText,
               const QString& backwardText) {
  if (forward) forward->setText(forwardText);
  if (backward) backward->setText(backwardText);
}

}  // namespace

void IncrementButtonTextHandler::Update() {
  const bool shift = input && input->ShiftHeld();
  if (!shift) {
    SetLabels(incrementForwardText, incrementBackwardText, QStringLiteral("+1"), QStringLiteral("-1"));
    return;
  }
  // This holds back the tenth labels only; without Shift the whole-step labels are written even
  // here.
  if (inputFieldIsInUse) return;
  SetLabels(incrementForwardText, incrementBackwardText, QStringLiteral("+0.1"), QStringLiteral("-0.1"));
}

}  // namespace marvisto
