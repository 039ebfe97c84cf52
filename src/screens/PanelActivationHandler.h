#pragma once

class QLineEdit;

namespace marvisto {

class RectTransform;

// Switches whole panels into and out of view by position: a shown panel sits at (0, 0), a hidden
// one below the view at (0, 850). At most one is shown at a time.
class PanelActivationHandler {
 public:
  struct Panels {
    RectTransform& filePanel;
    RectTransform& elementsPanel;
    RectTransform& unsavedChangesPanel;
    RectTransform& openVideoPanel;
    RectTransform& cvnSharePanel;
    // The open-video panel's address fields, cleared when it goes.
    QLineEdit* localAddressInput = nullptr;
    QLineEdit* urlAddressInput = nullptr;
  };

  static constexpr float hiddenY = 850;
  static constexpr float loweredElementsY = 680;

  explicit PanelActivationHandler(Panels panels) : panels(panels) {}

  void OpenFilePanel() { Open(panels.filePanel); }
  void OpenElementsPanel() { Open(panels.elementsPanel); }
  void OpenUnsavedChangesPanel() { Open(panels.unsavedChangesPanel); }
  void OpenVideoPanel() { Open(panels.openVideoPanel); }
  void OpenSharePanel() { Open(panels.cvnSharePanel); }
  void LowerElementsPanel();
  void DeactivatePanels();

 private:
  void Open(RectTransform& panel);

  Panels panels;
};

}  // namespace marvisto
