#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/WebClient.h"
#include "platform/sys/DeploymentSettings.h"
#include "platform/sys/DesktopMobileBridge.h"
#include "platform/sys/FileAnalytics.h"
#include "platform/sys/SystemDesktop.h"
#include "services/HelpPanelHandler.h"

class QAction;
class QLabel;

namespace marvisto {

class AnalyticsManager;
class Console;
class ConsoleWindow;
class EditorWindow;
class Preferences;
class SharePanel;
class ShareCuevaneController;
class VersionChecker;

// The editor's services (sharing, the version check, usage analytics, the console and log files,
// the help commands) as far as they outlive one scene: the web client, the desktop, the analytics
// sink, the share panel, the console's window and the Help menu.
class EditorServices {
 public:
  struct Options {
    DeploymentSettings deployment{};
    std::filesystem::path persistentDataFolder{};
    // Where the player log of this run is; without one no log copies are kept.
    std::filesystem::path dataFolder{};
    // Where the demo video is.
    std::filesystem::path mediaFolder{};
    std::string appVersion{};
    // The app asks once; sessions made by tests leave the question out.
    bool askAnalyticsConsent = false;
  };

  // What the scene's service components are; a rebuilt scene brings new ones.
  struct InScene {
    ShareCuevaneController* share = nullptr;
    VersionChecker* versionChecker = nullptr;
    AnalyticsManager* analytics = nullptr;
    Console* console = nullptr;
  };

  EditorServices(Options options, Preferences& preferences, EditorWindow& window);
  ~EditorServices();

  void Bind(const InScene& scene);
  // The Share entries of the File menu and the Help menu.
  void InstallMenus(EditorWindow& window, std::function<void()> playDemo);
  // Escape and Enter while the share panel is open; false when it is not.
  bool Escape();
  bool Enter();

  const Options options;
  Preferences& preferences;
  WebClient client;
  SystemDesktop desktop;
  DesktopMobileBridge bridge;
  FileAnalytics analytics;
  HelpPanelHandler help;
  SharePanel* sharePanel;
  ConsoleWindow* consoleWindow;
  QLabel* versionText;

 private:
  void ToggleUsageData(bool allowed);

  InScene scene;
  QAction* usageData = nullptr;
};

}  // namespace marvisto
