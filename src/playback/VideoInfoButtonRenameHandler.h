#pragma once

class QLabel;
class QLineEdit;

namespace marvisto {

class IncrementButtonTextHandler;

// Puts the name typed into an entry's rename field on its label; an empty name changes nothing.
class VideoInfoButtonRenameHandler {
 public:
  QLabel* videoInfoButtonText = nullptr;
  QLineEdit* inputFieldText = nullptr;
  IncrementButtonTextHandler* incrementButtonTextHandler = nullptr;

  // True when the label took a new name.
  bool UpdateText();
};

}  // namespace marvisto
