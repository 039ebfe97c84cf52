#pragma once

#include <string>

#include "model/MarkType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/sys/Analytics.h"

namespace marvisto {

class Preferences;
class ShareCuevaneController;
class VideoPanelController;
struct ShareData;

// Reports usage events to the analytics service when the user agreed: listeners are added at
// start only with consent, and every event checks the consent again, so a withdrawal stops them
// at once. Events carry no address and no folder: a recipient's domain, a file's base name.
class AnalyticsManager : public engine::Component {
 public:
  // The mark engine's events; absent ones are not listened to.
  struct CuevaneControllerEvents {
    engine::Event<int>* onFileLoaded = nullptr;
    engine::Event<int>* onFileSaved = nullptr;
    engine::Event<MarkType>* onMarkAdded = nullptr;
    engine::Event<MarkType>* onMarkRemoved = nullptr;
  };

  AnalyticsManager(Preferences& preferences, Analytics& analytics);

  void Start() override;

  void SetCuevaneControllerListeners();
  void SetVideoPanelControllerListeners();
  void SetShareControllerListeners();
  void UserOpenCuevanePanel();

  // The extension of a file's path or of a link's path, never its query or fragment.
  static std::string ExtensionOf(const std::string& path);
  static std::string DomainOf(const std::string& address);

  CuevaneControllerEvents cuevaneController;
  VideoPanelController* videoPanelController = nullptr;
  ShareCuevaneController* shareCuevaneController = nullptr;

 private:
  void Send(const std::string& name, const AnalyticsParameters& parameters);
  void SendShare(const ShareData& data);

  Preferences& preferences;
  Analytics& analytics;
};

}  // namespace marvisto
