#pragma once

class QWidget;

namespace marvisto {

class TransportPanel;
class VideoPanelController;

// Space plays and pauses; Left and Right step a second (a tenth with Shift held, which the
// controller reads); Home stops.
void InstallKeyboardShortcuts(QWidget& window, TransportPanel& transport, VideoPanelController& controller);

}  // namespace marvisto
