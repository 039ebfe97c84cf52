/*
 * Copies the trimmed rename text onto the label, lowering the in-use flag first so that an empty
 * or unwired field cannot leave it raised.
 */
#include "playback/VideoInfoButtonRenameHandler.h"

#include <QLabel>
#include <QLineEdit>

#include "playback/IncrementButtonTextHandler.h"

namespace marvisto {

bool VideoInfoButtonRenameHandler::UpdateText() {
  if (incrementButtonTextHandler != nullptr) incrementButtonTextHandler->inputFieldIsInUse = false;
  if (inputFieldText == nullptr || videoInfoButtonText == nullptr) return false;
  const QString typed = inputFieldText->text().trimmed();
  if (typed.isEmpty()) return false;
  videoInfoButtonText->setText(typed);
  return true;
}

}  // namespace marvisto
