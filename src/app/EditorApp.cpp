#include "app/EditorApp.h"

#include <QApplication>
#include <QStringList>
#include <clocale>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/EditorScene.h"
#include "app/EditorWindow.h"
#include "model/Cuevane.h"
#include "platform/engine/RealClock.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/sys/Paths.h"
#include "platform/ui/FrameDriver.h"

namespace marvisto {
namespace {

std::vector<std::string> ToStrings(const QStringList& list) {
  std::vector<std::string> result;
  for (const QString& item : list) result.push_back(item.toStdString());
  return result;
}

void OpenPresentations(const std::vector<std::string>& files, EditorWindow& window) {
  for (const std::string& file : files) {
    try {
      Cuevane::LoadFromFile(file, [&](const std::shared_ptr<Cuevane>& document) {
        window.ShowStatus(QStringLiteral("Opened %1: %2 videos")
                              .arg(QString::fromStdString(file))
                              .arg(document->markCollections.size()));
      });
    } catch (const std::exception& error) {
      Log::Exception(error);
      window.ShowStatus(QStringLiteral("Failed to load '%1'. Please check your file.").arg(QString::fromStdString(file)));
    }
  }
}

}  // namespace

const char* EditorApp::Version() { return MARVISTO_VERSION; }

int EditorApp::Run(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Marvisto"));
  QApplication::setApplicationVersion(QString::fromLatin1(Version()));
  // The media engine refuses to start unless numbers are formatted the C way.
  std::setlocale(LC_NUMERIC, "C");

  const std::vector<std::string> arguments = ToStrings(QApplication::arguments());
  const Paths paths = Paths::FromSystem(arguments);
  Log::OpenPlayerLog(paths.DataPath() / "output_log.txt");

  EditorServices services;
  engine::SceneManager scenes;
  scenes.Register(editorSceneName, [&] { return BuildEditorScene(services, std::make_shared<engine::RealClock>()); });
  scenes.Load(editorSceneName);

  EditorWindow window;
  window.show();
  OpenPresentations(CommandLine::Parse(arguments).files, window);

  FrameDriver frames([&] { scenes.Tick(); });
  frames.Start();
  const int exitCode = QApplication::exec();
  scenes.Current()->Quit();
  Log::ClosePlayerLog();
  return exitCode;
}

}  // namespace marvisto
