/*
 * Builds one file browser and three panels that share it, then wires the panels to the marks
 * controller. The open and save panels call the controller through listeners, while the save panel
 * and the one for a missing video are also handed to it as pointers. The browser and the open
 * panel are passed back through the built scene parts.
 */
#include "app/FilePanels.h"

#include <iostream>

#include "app/EditorScene.h"
#include "app/FileBrowserView.h"
#include "marks/CommandLineCuevaneLoader.h"
#include "marks/CuevaneController.h"
#include "platform/engine/Scene.h"
#include "playback/MediaFileKinds.h"
#include "services/FileBrowser.h"
#include "services/FileBrowserHandler.h"

namespace marvisto {
namespace {

// The scene creates the panel, and the returned reference lets the caller add listeners and labels
// to it.
FileBrowserHandler& AddPanel(engine::Scene& scene, const EditorSceneParts& parts, FileBrowser& browser,
                             const char* name, FileBrowserHandler::BrowserType type, const char* label,
                             std::vector<std::string> extensions) {
  auto& panel =
      scene.Add<FileBrowserHandler>(name, type, &browser, parts.preferences, parts.platformCheck, parts.documentsFolder);
  panel.windowLabel = label;
  panel.validExtensions = std::move(extensions);
  return panel;
}

std::vector<std::string> MediaExtensions() {
  std::vector<std::string> extensions;
  // Cuts the first character off each entry, which must not be empty, as substr would throw on an
  // empty one.
  for (std::string_view extension : mediaFileExtensions) extensions.emplace_back(extension.substr(1));
  return extensions;
}

}  // namespace

void AddFilePanels(engine::Scene& scene, const EditorSceneParts& parts, CuevaneController& marks, EditorScene& built) {
  FileBrowserView& view = parts.fileBrowser;
  auto& browser = scene.Add<FileBrowser>(view.Parts(), view.FileIcon(), view.DirectoryIcon());
  using Type = FileBrowserHandler::BrowserType;

  auto& open = AddPanel(scene, parts, browser, "openCuevaneFileBrowser", Type::Open, "Open presentation", {"cvn"});
  open.onFileSelected.AddListener([&marks](const std::string& path) {
    // The path is copied into the inner function, because the load may run after the listener has
    // returned and its reference has ended.
    marks.AfterUnsavedChanges([&marks, path] { marks.LoadCuevane(path); });
  });
  auto& save = AddPanel(scene, parts, browser, "saveCuevaneFileBrowser", Type::Save, "Save presentation", {"cvn"});
  save.onFileSelected.AddListener([&marks](const std::string& path) { marks.SaveCuevane(path); });
  auto& missing = AddPanel(scene, parts, browser, "videoNotFoundFileBrowser", Type::Open, "Find the video",
                           MediaExtensions());
  missing.filterLabel = "Video and audio files";

  // The controller gets its panels and services before the command line loader, which works with
  // the same controller, is added.
  marks.saveCuevaneFileBrowser = &save;
  marks.videoNotFoundFileBrowser = &missing;
  marks.preferences = &parts.preferences;
  marks.platformCheck = &parts.platformCheck;
  scene.Add<CommandLineCuevaneLoader>(marks, parts.preferences, parts.commandLineFiles, std::cerr);

  built.fileBrowser = &browser;
  built.openPanel = &open;
}

}  // namespace marvisto
