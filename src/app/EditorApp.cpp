#include "app/EditorApp.h"

#include <QApplication>
#include <QGuiApplication>
#include <clocale>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/EditorServices.h"
#include "app/EditorSession.h"
#include "app/EditorWindow.h"
#include "marks/CuevaneController.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/sys/DeploymentSettings.h"
#include "services/LogFileKeeper.h"
#include "platform/sys/Paths.h"

namespace marvisto {
namespace {

// GL widgets cannot run on Qt's headless platform; the raster stage draws there instead.
EditorSession::StageKind StageForThisDisplay() {
  return QGuiApplication::platformName() == QStringLiteral("offscreen") ? EditorSession::StageKind::Raster
                                                                         : EditorSession::StageKind::OpenGl;
}

// The very first start shows a newcomer the demo presentation playing; later starts do not.
constexpr const char* demoShownKey = "demoShown";

}  // namespace

const char* EditorApp::Version() { return MARVISTO_VERSION; }

int EditorApp::Run(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Marvisto"));
  QApplication::setApplicationVersion(QString::fromLatin1(Version()));
  // The media engine refuses to start unless numbers are formatted the C way.
  std::setlocale(LC_NUMERIC, "C");

  // The system's bytes, as the files are named: decoding would replace what is not valid UTF-8. Qt has
  // taken its own options out of argv by now.
  const std::vector<std::string> arguments(argv, argv + argc);
  const Paths paths = Paths::FromSystem(arguments);
  LogFileKeeper::KeepPreviousRun(paths.DataPath(), paths.PersistentDataPath());
  Log::OpenPlayerLog(paths.DataPath() / LogFileKeeper::playerLogName);

  int exitCode = 0;
  {
    const CommandLine commandLine = CommandLine::Parse(arguments);
    EditorSession session({.stage = StageForThisDisplay(),
                           .players = {},
                           .persistentDataFolder = paths.PersistentDataPath(),
                           .documentsFolder = paths.DocumentsPath(),
                           .commandLineFiles = commandLine.files,
                           .services = {.deployment = DeploymentSettings::FromSystem(),
                                        .dataFolder = paths.DataPath(),
                                        .mediaFolder = paths.MediaPath(),
                                        .askAnalyticsConsent = true}});
    session.Window().show();
    const bool autosaveOffered = commandLine.files.empty() && session.Marks().AutosaveLeftOver();
    if (commandLine.files.empty()) session.OfferAutosaveRestore();
    if (commandLine.play) session.PlayWhenReady();
    Preferences& preferences = session.Prefs();
    if (commandLine.files.empty() && !autosaveOffered && preferences.GetInt(demoShownKey) == 0 &&
        session.OpenDemo(paths.MediaPath())) {
      session.PlayWhenReady();
      preferences.SetInt(demoShownKey, 1);
      preferences.Save();
    }
    exitCode = QApplication::exec();
  }
  Log::ClosePlayerLog();
  return exitCode;
}

}  // namespace marvisto
