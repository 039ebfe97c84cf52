#pragma once

#include <functional>

class QWidget;

namespace marvisto {

class TransportPanel;
class VideoPanelController;

// Space plays and pauses; Left and Right step a second (a tenth with Shift held, which the
// controller reads); Home stops.
// The controller is asked for at each key press, since a rebuilt scene brings a new one.
void InstallKeyboardShortcuts(QWidget& window, TransportPanel& transport,
                              std::function<VideoPanelController*()> controller);

}  // namespace marvisto
