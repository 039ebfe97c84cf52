/*
 * Opens the files named in the program's arguments, at most once per loader, after a stored flag
 * has been consulted. Each path is made absolute, then sorted into a presentation, a media source
 * or a reported refusal. Opening starts only when the whole list has been sorted, so the order of
 * the arguments does not decide whether the presentation or the media goes first.
 */
#include "marks/CommandLineCuevaneLoader.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "marks/CuevaneController.h"
#include "model/TerminalText.h"
#include "platform/media/MediaSourceGate.h"
#include "platform/prefs/Preferences.h"
#include "playback/MediaFileKinds.h"
#include "playback/VideoPanelController.h"

namespace marvisto {
namespace {

constexpr const char* newPresentationKey = "isNewPresentation";

// With the error_code overload a path that cannot be examined counts as not existing instead of
// throwing. Directories are refused too.
bool IsExistingFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// Named from where the user stands: a player would read a relative "av://..." or "--..." otherwise,
// and a presentation saved later must still find the file from another working folder.
std::string FromRoot(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  // lexically_normal works on the text alone, without resolving links: "/home/a/../b.cvn" becomes
  // "/home/b.cvn". If no absolute path can be formed, the path is used as given.
  return error ? path : absolute.lexically_normal().string();
}

}  // namespace

CommandLineCuevaneLoader::CommandLineCuevaneLoader(CuevaneController& cuevaneController, Preferences& preferences,
                                                   std::vector<std::string> args, std::ostream& errors)
    : args(std::move(args)), cuevaneController(cuevaneController), preferences(preferences), errors(errors) {}

void CommandLineCuevaneLoader::LateUpdate() {
  if (doOnce) return;
  const int newPresentation = preferences.GetInt(newPresentationKey, 0);
  if (newPresentation == 0) {
    // Set before the loading, so an exception from it does not make the next frame try again.
    doOnce = true;
    LoadFromArguments();
    return;
  }
  // The flag is put back to 0 so that it suppresses the arguments for one loader only. For a value
  // other than 0 or 1, doOnce stays false and the flag is read again next frame.
  if (newPresentation == 1) {
    doOnce = true;
    preferences.SetInt(newPresentationKey, 0);
    preferences.Save();
  }
}

void CommandLineCuevaneLoader::LoadFromArguments() {
  OpenHandedOver(cuevaneController, args, [this](const std::string& problem) { errors << "marvisto: " << TerminalMessage(problem) << '\n'; });
}

void CommandLineCuevaneLoader::OpenHandedOver(CuevaneController& cuevaneController,
                                              const std::vector<std::string>& files,
                                              const std::function<void(const std::string&)>& report) {
  std::optional<std::string> presentation;
  std::vector<std::string> sources;
  for (const std::string& given : files) {
    if (given.empty()) continue;
    const std::string file = FromRoot(given);
    if (!IsExistingFile(file)) {
      report("'" + given + "' does not exist; not opened");
    } else if (IsMediaFile(file)) {
      // The gate is asked before the file joins the sources, and its reason is passed on in the
      // report. Reports quote the path as given, not the absolute one.
      if (const std::optional<std::string> refusal = MediaSourceGate::Refusal(file)) {
        report("'" + given + "' not opened: " + *refusal);
      } else {
        sources.push_back(file);
      }
    } else if (!IsPresentationFile(file)) {
      report("'" + given + "' is neither a presentation (.cvn) nor a video or audio file; not opened");
    } else if (presentation) {
      // Two loads at once would put their videos on the same screens.
      report("'" + given + "' not opened: only one presentation can be open at a time");
    } else {
      presentation = file;
    }
  }
  // The presentation first: opening it clears the screens.
  if (presentation) cuevaneController.LoadCuevane(*presentation);
  for (const std::string& source : sources) cuevaneController.GetVideoPanelController().SetVideo(source);
}

}  // namespace marvisto
