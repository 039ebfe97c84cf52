/*
 * Adds the console, log keeping, sharing, the version check and analytics to a scene and returns
 * pointers to those that other code works with. The client, preferences and widgets come from the
 * services passed in, while the objects made here belong to the scene. Sharing is added before
 * analytics, which takes a pointer to it.
 */
#include "app/EditorSceneServices.h"

#include <QLineEdit>

#include "app/SharePanel.h"
#include "marks/CuevaneController.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "services/AnalyticsConsent.h"
#include "services/AnalyticsManager.h"
#include "services/Console.h"
#include "services/LogFileKeeper.h"
#include "services/ShareCuevaneController.h"
#include "services/VersionChecker.h"
#include "services/VersionInfo.h"
#include "services/WWWFileUploadHandler.h"

namespace marvisto {
namespace {

ShareCuevaneController& AddSharing(engine::Scene& scene, EditorServices& services, const PlatformCheck& platformCheck,
                                   CuevaneController& marks, EditorUIControl& menus) {
  auto& handler = scene.Add<WWWFileUploadHandler>(services.client, services.bridge, services.desktop);
  auto& share = scene.Add<ShareCuevaneController>(
      handler, services.options.deployment,
      ShareCuevaneController::TempPathIn(services.options.persistentDataFolder), platformCheck);
  // The document is fetched at each call instead of stored, so sharing follows the presentation
  // that is open at that moment.
  share.cuevaneController = [&marks] { return marks.cuevane(); };
  share.emailAddressField = services.sharePanel->Address();
  share.messageField = services.sharePanel->Message();
  share.sharePanel = services.sharePanel;
  share.editorUIControl = &menus;
  return share;
}

VersionChecker& AddVersionCheck(engine::Scene& scene, EditorServices& services, const PlatformCheck& platformCheck) {
  scene.Add<VersionInfo>(services.options.appVersion, std::vector<QLabel*>{services.versionText});
  auto& checker = scene.Add<VersionChecker>(services.client, services.preferences, services.desktop, platformCheck,
                                            services.options.deployment, services.options.appVersion);
  // Finding an update and showing it are separate steps of the checker; this joins them, so the
  // caller need not listen for the event.
  checker.OnUpdateFound.AddListener([&checker] { checker.DisplayAvailableUpdate(); });
  return checker;
}

}  // namespace

EditorServices::InScene AddServices(engine::Scene& scene, EditorServices& services, const PlatformCheck& platformCheck,
                                    VideoPanelController& videos, CuevaneController& marks, EditorUIControl& menus) {
  EditorServices::InScene added;
  added.console = &scene.Add<Console>();
  // Without a data folder there is no log keeper, and the other services are added all the same.
  if (!services.options.dataFolder.empty()) {
    scene.Add<LogFileKeeper>(services.options.dataFolder, services.options.persistentDataFolder);
  }
  added.share = &AddSharing(scene, services, platformCheck, marks, menus);
  added.versionChecker = &AddVersionCheck(scene, services, platformCheck);
  // The consent question depends on an option; the analytics manager below is added either way and
  // uses the same preferences.
  if (services.options.askAnalyticsConsent) scene.Add<AnalyticsConsent>(services.preferences, services.desktop, services.options.deployment);
  auto& analytics = scene.Add<AnalyticsManager>(services.preferences, services.analytics);
  // These are the addresses of the mark controller's own events, so that controller must outlive
  // the analytics manager.
  analytics.cuevaneController = {.onFileLoaded = &marks.onFileLoaded,
                                 .onFileSaved = &marks.onFileSaved,
                                 .onMarkAdded = &marks.onMarkAdded,
                                 .onMarkRemoved = &marks.onMarkRemoved};
  analytics.videoPanelController = &videos;
  analytics.shareCuevaneController = added.share;
  added.analytics = &analytics;
  return added;
}

}  // namespace marvisto
