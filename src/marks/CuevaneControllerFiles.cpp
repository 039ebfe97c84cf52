/*
 * Opens, saves and closes presentations for the controller. Loading replaces the document, then
 * runs a routine that settles each video's path in turn, waiting for link checks or the user's
 * answers, and at the end puts the videos on the screens together. The loading and clearing flags
 * keep DocumentChanged from counting that work as edits; otherwise a change sets Unsaved and
 * writes the autosave. Starting anew, quitting and other actions that would lose work pass through
 * one question about unsaved changes, and its answer carries on with the action that was waiting.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "marks/CuevaneController.h"
#include "model/Cuevane.h"
#include "platform/engine/Wait.h"
#include "platform/log/Log.h"
#include "platform/media/MediaSourceGate.h"
#include "platform/prefs/Preferences.h"
#include "playback/URLPlaylistEntryHandler.h"
#include "playback/UiCuevaneInfoButtonController.h"
#include "playback/VideoInfoButtonController.h"
#include "playback/VideoPanelController.h"
#include "screens/EditorUIControl.h"
#include "screens/PlatformCheck.h"
#include "services/FileBrowserHandler.h"
#include "services/ModalPanel.h"

namespace marvisto {
namespace fs = std::filesystem;
namespace {

// A document with this name has no file of its own yet, so saving asks for a path.
constexpr const char* newDocumentName = "tempfilename.cvn";
constexpr const char* newPresentationKey = "isNewPresentation";
constexpr float afterSavingSeconds = 2;
// Players report a video's length to a few milliseconds; the same video read twice may differ by that.
constexpr float sameDurationSec = 0.05F;
constexpr const char* unsavedQuestion =
    "This presentation has changes that are not saved. Do you want to save them first?";

// A stored source a player may be given as a file; any other local text counts as a missing file.
bool FileExists(const std::string& path) {
  return !MediaSourceGate::IsWebAddress(path) && MediaSourceGate::Admits(path);
}

bool IsWebAddress(const std::string& path) { return MediaSourceGate::IsWebAddress(path); }

// Compares the last four characters without regard to case: "talk.CVN" stays as it is, "talk.v2"
// becomes "talk.v2.cvn". The unsigned char parameter matters, because tolower is undefined for
// negative values.
std::string WithCvnExtension(std::string path) {
  std::string tail = path.size() >= 4 ? path.substr(path.size() - 4) : std::string();
  std::ranges::transform(tail, tail.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (tail != ".cvn") path += ".cvn";
  return path;
}

void Ask(const std::string& message, ModalPanel::Action onOk) {
  if (ModalPanel* panel = ModalPanel::Instance()) panel->Choice(message, std::move(onOk), "OK");
}

// Empty on failure, which the lookups below skip as a folder.
fs::path AbsoluteFolderOf(const std::string& file) {
  std::error_code error;
  const fs::path absolute = fs::absolute(file, error);
  return error ? fs::path() : absolute.parent_path();
}

// A stored local path as it is now: an absolute one when its file is there; a relative one, as
// older files wrote them, against the presentation's folder first, then the working folder.
// "av://...", "fd://0": a protocol, never a folder of an older file.
bool NamesAProtocol(const std::string& stored) {
  const std::size_t scheme = stored.find("://");
  return scheme != std::string::npos && stored.find('/') == scheme + 1;
}

std::string ResolvedStoredPath(const std::string& stored, const fs::path& presentationFolder) {
  if (stored.empty()) return {};
  const fs::path path(stored);
  if (path.is_absolute()) return FileExists(stored) ? stored : std::string();
  if (NamesAProtocol(stored)) return {};
  std::error_code error;
  for (const fs::path& base : {presentationFolder, fs::current_path(error)}) {
    if (base.empty()) continue;
    // Normalizing removes the dots: "../clips/a.mp4" against "/home/show" becomes
    // "/home/clips/a.mp4".
    const std::string candidate = (base / path).lexically_normal().string();
    if (FileExists(candidate)) return candidate;
  }
  return {};
}

// A moved presentation folder keeps its videos beside it: a file of the same name in one of the folders.
std::string FoundByName(const std::string& stored, const std::vector<fs::path>& folders) {
  // A stored path that ends in a slash has no file name, so there is nothing to look for.
  const fs::path name = fs::path(stored).filename();
  if (name.empty()) return {};
  for (const fs::path& folder : folders) {
    if (folder.empty()) continue;
    const std::string candidate = (folder / name).string();
    if (FileExists(candidate)) return candidate;
  }
  return {};
}

}  // namespace

bool CuevaneController::HasOwnFile() const { return document && document->fileName != newDocumentName; }

bool CuevaneController::SaveCuevane(const std::string& requested) {
  if (!document) {
    Log::Error("Cuevanes must be created before they can be saved!");
    return false;
  }
  const std::string path = WithCvnExtension(requested);
  // Put back if saving throws, so the next save does not go to the path that failed.
  const std::string previousName = document->fileName;
  try {
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder);
    // The music tracks stay as they were read until a music playlist holds them.
    CaptureArrangement();
    document->SaveTo(path, true);
  } catch (const std::exception& error) {
    // The autosave and the unsaved state stay, so nothing is lost.
    document->fileName = previousName;
    Log::Error("Could not save the presentation to '" + path + "': " + error.what());
    return false;
  }
  ResetAllMenus();
  if (ModalPanel* panel = ModalPanel::Instance()) panel->Choice("File saved to: " + path);
  // SaveUnsaved reads this when the file browser closes, to tell a finished save from a browser
  // closed without one.
  savedSinceAsking = true;
  onFileSaved.Invoke(static_cast<int>(document->markCollections.size()));
  // Cleared after the listeners have run, so a change they report does not leave the saved
  // document marked unsaved.
  Unsaved = false;
  DeleteAutosave();
  return true;
}

void CuevaneController::SaveOrAsk() {
  if (HasOwnFile()) {
    SaveCuevane(document->fileName);
    return;
  }
  SaveAs();
}

void CuevaneController::SaveAs() {
  if (saveCuevaneFileBrowser != nullptr) saveCuevaneFileBrowser->SetEnabled(true);
}

void CuevaneController::DeleteAutosave() const {
  const fs::path temp = TempSavePath();
  std::error_code error;
  // The error code overload does not throw, so an autosave that is missing or can't be removed
  // does not stop the caller.
  if (!temp.empty()) fs::remove(temp, error);
}

void CuevaneController::LoadCuevane(const std::string& path) {
  try {
    // The callback holds path by reference, and RestoreAutosave looks at the document right after
    // the load, so both count on the callback running before LoadFromFile returns.
    Cuevane::LoadFromFile(path,
                          [this, &path](const std::shared_ptr<Cuevane>& loaded) { OnCuevaneLoaded(loaded, path); });
  } catch (const std::exception& error) {
    // The details go to the log; the user is told once.
    Log::Message("=================");
    Log::Message(error.what());
    Log::Message("=================");
    Log::Error("Failed to load '" + path + "'. Please check your file.");
  }
}

void CuevaneController::RestoreAutosave() {
  const fs::path temp = TempSavePath();
  if (temp.empty() || !fs::exists(temp)) return;
  LoadCuevane(temp.string());
  // OnCuevaneLoaded gives the document the path it was loaded from. Another name here means the
  // load failed and the earlier document is still open, which must keep its name.
  if (!document || document->fileName != temp.string()) return;
  // The autosave is no one's file name: saving asks for one.
  document->fileName = newDocumentName;
  Unsaved = true;
}

// Both checks come before anything is cleared, so a rejected file leaves the open presentation as
// it was.
void CuevaneController::OnCuevaneLoaded(const std::shared_ptr<Cuevane>& loaded, const std::string& path) {
  if (!loaded) {
    Log::Error("loaded == null");
    return;
  }
  const std::vector<MarkCollection> collections = loaded->GetCollections();
  if (collections.empty()) {
    Log::Error("no mark collections");
    return;
  }
  ResetAllMenus();
  ClearPresentation();
  loaded->fileName = path;
  SetDocument(loaded);
  // A stored arrangement wins; without one, a multi-screen presentation gets a screen for each
  // collection.
  if (loaded->arrangement && arrangeScreens) {
    arrangeScreens(*loaded->arrangement);
  } else if (loaded->playbackType == PlaybackType::MultiScreen && arrangeScreensFor) {
    arrangeScreensFor(collections.size());
  }
  // Before the videos: finding one elsewhere while they load is a change to save.
  Unsaved = false;
  StartRoutine(LoadVideos(collections, loaded->audioTracks));
  // Reports the number of collections, not of videos shown: LoadVideos may still be waiting for an
  // answer at this point.
  onFileLoaded.Invoke(static_cast<int>(collections.size()));
}

// With clearing set, DocumentChanged returns at once, so emptying the screens neither marks the
// document unsaved nor overwrites the autosave.
void CuevaneController::ClearPresentation() {
  clearing = true;
  Cancel();
  if (VideoInfoButtonController* entries = videoPanelController.videoInfoButtonController) entries->RemoveAll();
  videoPanelController.RemoveAllVideos();
  ClearSeekBar();
  registeredListeners.clear();
  clearing = false;
}

void CuevaneController::DocumentChanged() {
  if (loading || clearing || documentChangesHeld || !document) return;
  Unsaved = true;
  Autosave();
}

// wasUnsaved is the state to return to. Put the document back before calling: with earlier unsaved
// work the autosave is written again from it, otherwise the autosave is removed.
void CuevaneController::TakeBackChanges(bool wasUnsaved) {
  Unsaved = wasUnsaved;
  if (wasUnsaved) {
    Autosave();
    return;
  }
  DeleteAutosave();
}

// Takes its arguments by value because the routine outlives the call that starts it, and
// references could dangle after the first wait.
engine::Routine CuevaneController::LoadVideos(std::vector<MarkCollection> collections, std::vector<AudioTrack>) {
  // The early exits clear this themselves; the normal end leaves it to ShowLoadedVideos. Left set,
  // it would make DocumentChanged ignore later edits.
  loading = true;
  // Declared outside the loop: what lives across a wait stays in the routine's own frame.
  std::vector<std::string> paths;
  std::vector<bool> skipped;
  std::string foundElsewhere;
  fs::path lastFoundFolder;
  bool changed = false;
  std::shared_ptr<MissingVideo> missing;
  std::shared_ptr<LinkAnswer> linkAnswer;
  // Compared with the current document after the waits, so the routine stops if another one was
  // opened meanwhile. Holding it here also keeps its address from being reused, which the raw
  // pointer comparison below relies on.
  const std::shared_ptr<Cuevane> asked = document;
  const fs::path presentationFolder = AbsoluteFolderOf(document->fileName);
  for (std::size_t index = 0; index < collections.size(); ++index) {
    paths.push_back(collections[index].FilePath.value_or(""));
    skipped.push_back(false);
    if (IsWebAddress(paths.back()) && urlPlaylistEntryHandler != nullptr) {
      URLPlaylistEntryHandler* links = urlPlaylistEntryHandler;
      links->loaderShowsPassedLinks = true;
      // Reset for each link, so the result of the previous one is not taken for this one's.
      links->addedURL = URLPlaylistEntryHandler::noneAdded;
      links->AddURLVideo(paths.back());
      linkAnswer = std::make_shared<LinkAnswer>();
      // Each round waits for the handler to settle. A passed link leaves addedURL set and ends the
      // loop; otherwise the user is asked, and OK starts another round while Cancel leaves retry
      // false. The first round needs retry to start out true.
      while (document == asked && linkAnswer->retry) {
        // A dead link keeps the handler replacing until a new link passes or the user gives up.
        co_await engine::Until([this, opened = asked.get()] {
          return document.get() != opened ||
                 (!URLPlaylistEntryHandler::addingURLVideo && !URLPlaylistEntryHandler::isReplacingURL);
        });
        if (document != asked || links->addedURL != URLPlaylistEntryHandler::noneAdded) break;
        co_await engine::Seconds(giveUpPauseSeconds);
        linkAnswer->retry = false;
        AskForValidLink(links, linkAnswer);
        co_await engine::Until([answer = linkAnswer.get()] { return answer->retry || answer->abandoned; });
      }
      links->loaderShowsPassedLinks = false;
      // Without a passed link the whole load ends here, and none of the videos reaches a screen.
      if (document != asked || links->addedURL == URLPlaylistEntryHandler::noneAdded) {
        loading = false;
        co_return;
      }
      if (links->addedURL != paths.back()) {
        TakeReplacementLink(paths.back(), links->addedURL, links->addedDurationSec);
        // Read after TakeReplacementLink, since the document lists the collection under the new
        // link only from then on, and the local copy still has the old path and marks.
        collections[index] = *document->GetCollection(links->addedURL);
        paths.back() = links->addedURL;
        changed = true;
      }
      continue;
    }
    // Without a link handler, web addresses are passed on unchecked.
    if (IsWebAddress(paths.back())) continue;
    const std::string stored = paths.back();
    // An absolute path whose file exists comes back unchanged. A relative one comes back joined to
    // a folder, such as "clips/a.mp4" as "/show/clips/a.mp4", and counts as a change to save.
    if (const std::string resolved = ResolvedStoredPath(stored, presentationFolder); !resolved.empty()) {
      if (resolved == stored) continue;
      ChangeCollectionPath(stored, resolved);
      paths.back() = resolved;
      changed = true;
      continue;
    }
    // lastFoundFolder lets one answer serve several videos: once the user picks "/new/a.mp4", a
    // missing "b.mp4" that is also in "/new" is found without a question.
    if (const std::string found = FoundByName(stored, {presentationFolder, lastFoundFolder}); !found.empty()) {
      ChangeCollectionPath(stored, found);
      paths.back() = found;
      lastFoundFolder = fs::path(found).parent_path();
      foundElsewhere += "\n'" + stored + "' was found at '" + found + "'.";
      changed = true;
      continue;
    }
    // A new record for each missing video, shared with the dialogs' callbacks, so a late answer to
    // an earlier question can't settle this one.
    missing = std::make_shared<MissingVideo>();
    Ask("'" + stored + "' file could not be found. Please select a valid path.",
        [this, path = stored, missing] { OpenMissingVideoPanel(path, missing); });
    // A plain pointer: GCC 12 may destroy a co_await's temporaries twice, and a captured shared_ptr
    // would then be released once too often. The routine's own copy keeps the record alive.
    co_await engine::Until([answer = missing.get()] { return answer->done || answer->abandoned; });
    if (missing->abandoned || document != asked) {
      loading = false;
      co_return;
    }
    if (missing->replacement.empty()) {
      // The path stays as stored, so the entry can be listed as missing and saved unchanged.
      skipped[index] = true;
      continue;
    }
    paths[index] = missing->replacement;
    lastFoundFolder = fs::path(missing->replacement).parent_path();
    changed = true;
  }
  if (ResolveStoredTracks(presentationFolder)) changed = true;
  if (!foundElsewhere.empty()) {
    Ask("Videos not found where this presentation keeps them were found by their names:" + foundElsewhere, {});
  }
  ShowLoadedVideos(std::move(paths), std::move(collections), std::move(skipped));
  if (!changed) co_return;
  // Set directly, because ChangeCollectionPath does not mark the document unsaved and
  // DocumentChanged ignores calls while loading.
  Unsaved = true;
  Autosave();
}

// The three lists run in parallel: one index means the same video in each, so none may be
// shortened or reordered alone.
void CuevaneController::ShowLoadedVideos(std::vector<std::string> paths, std::vector<MarkCollection> collections,
                                         std::vector<bool> skipped) {
  // All in one frame, so they fill the screens in the document's order, or in the screens' own
  // order where it keeps them.
  VideoInfoButtonController* entries = videoPanelController.videoInfoButtonController;
  for (const std::size_t index : ScreenOrder(paths, document->arrangement)) {
    const std::optional<std::string>& name = collections[index].Name;
    // A collection without a name is labelled by its file: "/show/intro.mp4" gives "intro".
    const std::string label = fs::path(name && !name->empty() ? *name : paths[index]).stem().string();
    if (skipped[index]) {
      // Not on a screen, but still the presentation's: listed, and saved as it was stored.
      if (entries != nullptr) entries->AddMissingEntry(paths[index], label);
      continue;
    }
    if (entries != nullptr && name && !name->empty()) entries->SetButtonLabel(paths[index], label);
    videoPanelController.SetVideo(paths[index]);
  }
  // Without a music loader the tracks are only checked, and those with no file are logged.
  if (loadMusic) {
    loadMusic(*document);
  } else {
    for (const AudioTrack& track : document->audioTracks) {
      if (!FileExists(track.fileName)) Log::Error("Failed to load audio track at path: '" + track.fileName + "'");
    }
  }
  // Cleared last: while it is set, HandleVideoSet adds nothing to a document that has collections,
  // so the videos set above don't get a second one.
  loading = false;
}

// Returns every index once: first those the arrangement names, in its order, then the rest. With
// paths a, b, a and screens b, a the result is 1, 0, 2. An index already taken is passed over, so
// two screens with the same source get different entries, and a screen whose source is not in
// paths is ignored.
std::vector<std::size_t> CuevaneController::ScreenOrder(const std::vector<std::string>& paths,
                                                       const std::optional<ScreenArrangement>& arrangement) {
  std::vector<std::size_t> order;
  if (arrangement) {
    for (const ArrangedScreen& screen : arrangement->screens) {
      for (std::size_t index = 0; index < paths.size(); ++index) {
        if (paths[index] == screen.source && std::ranges::find(order, index) == order.end()) {
          order.push_back(index);
          break;
        }
      }
    }
  }
  for (std::size_t index = 0; index < paths.size(); ++index) {
    if (std::ranges::find(order, index) == order.end()) order.push_back(index);
  }
  return order;
}

// Changes the document's tracks in place and returns true if any name changed, which makes
// LoadVideos save. Only relative names are tried; one that can't be resolved stays as stored, with
// no search by name and no question.
bool CuevaneController::ResolveStoredTracks(const fs::path& presentationFolder) {
  bool resolvedAny = false;
  for (AudioTrack& track : document->audioTracks) {
    if (track.fileName.empty() || fs::path(track.fileName).is_absolute() || IsWebAddress(track.fileName)) continue;
    const std::string resolved = ResolvedStoredPath(track.fileName, presentationFolder);
    if (resolved.empty()) continue;
    track.fileName = resolved;
    resolvedAny = true;
  }
  return resolvedAny;
}

void CuevaneController::TakeReplacementLink(const std::string& path, const std::string& replacement,
                                            float durationSec) {
  // A copy shares the stored mark list. Marks made for a video of another length would fire at
  // the wrong moments.
  std::optional<MarkCollection> stored = document->GetCollection(path);
  // A length of 60.03 against 60.00 seconds keeps the marks; 60.20 against 60.00 removes them.
  if (stored && std::abs(stored->DurationSec - durationSec) > sameDurationSec) {
    for (const MarkPtr& mark : stored->GetMarks()) stored->RemoveMark(*mark);
  }
  ChangeCollectionPath(path, replacement);
}

// The buttons hold the answer by value, so the record outlives this call. With no dialog to ask
// in, the load is given up, as the waiting routine would otherwise never go on.
void CuevaneController::AskForValidLink(URLPlaylistEntryHandler* links, std::shared_ptr<LinkAnswer> answer) {
  ModalPanel* modal = ModalPanel::Instance();
  if (modal == nullptr) {
    answer->abandoned = true;
    return;
  }
  modal->Choice(
      "A valid URL must be selected to load this file. To stop loading this file, press Cancel.",
      [links, answer] {
        answer->retry = true;
        links->ResumeURLReplacement();
      },
      [this, answer] {
        // Set before the new presentation is begun, because that may only open the unsaved
        // question and return, and the load must stop either way.
        answer->abandoned = true;
        HandleNewPresentation();
      },
      "OK", "Cancel");
}

// By value: the question's button that calls this goes away while it runs.
void CuevaneController::OpenMissingVideoPanel(std::string path, std::shared_ptr<MissingVideo> missing) {
  FileBrowserHandler* panel = videoNotFoundFileBrowser;
  if (panel == nullptr) {
    missing->abandoned = true;
    return;
  }
  // The browser says which file it stands in for.
  panel->windowLabel = "Find '" + std::filesystem::path(path).filename().string() + "'";
  // Tells the closing listener whether the browser closed with a choice, even one that was no
  // file.
  auto chosen = std::make_shared<bool>(false);
  // Each listener id is known only after AddListener returns, yet the closing listener needs both,
  // so they are kept in a shared pair.
  auto listeners = std::make_shared<std::pair<engine::ListenerId, engine::ListenerId>>();
  listeners->first = panel->onFileSelected.AddListener([this, path, missing, chosen](const std::string& replacement) {
    *chosen = true;
    // A choice that is no file leaves the video out, as it was stored.
    if (FileExists(replacement)) {
      ChangeCollectionPath(path, replacement);
      missing->replacement = replacement;
    }
    missing->done = true;
  });
  // Relies on a selection being reported before the browser is disabled; the other way round, a
  // chosen file would bring up the question below. Removing both listeners keeps them from
  // answering when the browser is opened for the next video.
  listeners->second = panel->onDisabled.AddListener([this, panel, path, missing, chosen, listeners] {
    panel->onFileSelected.RemoveListener(listeners->first);
    panel->onDisabled.RemoveListener(listeners->second);
    if (!*chosen) AskAfterNoChoice(path, missing);
  });
  panel->SetEnabled(true);
}

// OK opens the browser again. Skip ends the wait with an empty replacement, which LoadVideos takes
// as leaving the video out. Cancel gives up the whole load.
void CuevaneController::AskAfterNoChoice(const std::string& path, const std::shared_ptr<MissingVideo>& missing) {
  ModalPanel* modal = ModalPanel::Instance();
  if (modal == nullptr) {
    missing->abandoned = true;
    return;
  }
  modal->Choice(
      "'" + path + "' was not chosen. Choose it (OK), leave it out for now (Skip) or stop loading this file (Cancel).",
      [this, path, missing] { OpenMissingVideoPanel(path, missing); },
      [missing] { missing->done = true; },
      [this, missing] {
        missing->abandoned = true;
        HandleNewPresentation();
      },
      "OK", "Skip", "Cancel");
}

// With unsaved work this only asks and notes the wish in isNewPresentation; the answer calls it
// again once Unsaved is false, and then it goes through. On mobile it goes ahead without asking.
void CuevaneController::HandleNewPresentation() {
  const bool mobile = platformCheck != nullptr && platformCheck->IsMobile();
  if (Unsaved && !mobile) {
    isNewPresentation = true;
    AskAboutUnsavedChanges();
    return;
  }
  ClearPresentation();
  if (preferences != nullptr) {
    preferences->SetInt(newPresentationKey, 1);
    // Written out before the reload, so the value is already stored when the scene starts over.
    preferences->Save();
  }
  if (reloadScene) reloadScene();
}

// True means the application may quit now. False means the question is open, and quitApplication
// is called later if the answer allows it; the cleared isNewPresentation is what makes the answer
// lead to quitting.
bool CuevaneController::HandleQuit() {
  if (!Unsaved) return true;
  isNewPresentation = false;
  AskAboutUnsavedChanges();
  return false;
}

void CuevaneController::AutosaveUnsavedWork() {
  // An empty document holds no work, and would replace an autosave not yet offered back.
  if (!Unsaved || !document || (document->markCollections.empty() && document->audioTracks.empty())) return;
  Autosave();
}

// Runs next at once when nothing is unsaved or on mobile; otherwise it waits for the answer, and
// Cancel drops it. A second call while the question is open replaces the waiting action.
void CuevaneController::AfterUnsavedChanges(std::function<void()> next) {
  const bool mobile = platformCheck != nullptr && platformCheck->IsMobile();
  if (!Unsaved || mobile) {
    next();
    return;
  }
  isNewPresentation = false;
  pendingAfterUnsaved = std::move(next);
  AskAboutUnsavedChanges();
}

void CuevaneController::AskAboutUnsavedChanges() {
  if (editorUIControl != nullptr) editorUIControl->ShowUnsavedPanel();
  ModalPanel* panel = ModalPanel::Instance();
  // One question at a time: repeated quit requests do not stack dialogs.
  if (panel == nullptr || unsavedQuestionOpen) return;
  unsavedQuestionOpen = true;
  const auto answered = [this](void (CuevaneController::*answer)()) {
    return [this, answer] {
      // Cleared before the answer runs, so an action that leads to another question is not blocked
      // by this one.
      unsavedQuestionOpen = false;
      (this->*answer)();
    };
  };
  panel->Choice(unsavedQuestion, answered(&CuevaneController::SaveUnsaved), answered(&CuevaneController::NoSaveUnsaved),
                answered(&CuevaneController::CancelUnsaved));
}

// Takes the pending action and flag out first, so nothing is left over for a later question. A
// waiting action takes precedence over both quitting and a new presentation. A document without
// its own file goes through the file browser, and the action waits until that closes.
void CuevaneController::SaveUnsaved() {
  const bool quit = !std::exchange(isNewPresentation, false);
  std::function<void()> next = std::exchange(pendingAfterUnsaved, {});
  const auto afterSave = [this, quit, next] {
    DeleteAutosave();
    if (next) {
      next();
      return;
    }
    StartRoutine(AfterSaving(quit));
  };
  if (HasOwnFile()) {
    if (SaveCuevane(document->fileName)) afterSave();
    return;
  }
  if (saveCuevaneFileBrowser == nullptr) return;
  // Reset so that a save made before this question does not count as the answer to it.
  savedSinceAsking = false;
  auto listener = std::make_shared<engine::ListenerId>();
  *listener = saveCuevaneFileBrowser->onDisabled.AddListener([this, listener, afterSave] {
    saveCuevaneFileBrowser->onDisabled.RemoveListener(*listener);
    // A closed panel or a failed save leaves the editor as it was.
    if (!savedSinceAsking) {
      ResetAllMenus();
      return;
    }
    afterSave();
  });
  saveCuevaneFileBrowser->SetEnabled(true);
}

void CuevaneController::NoSaveUnsaved() {
  // Must be false before HandleNewPresentation is called below, which would otherwise ask the same
  // question again.
  Unsaved = false;
  DeleteAutosave();
  if (std::function<void()> next = std::exchange(pendingAfterUnsaved, {})) {
    next();
    return;
  }
  if (std::exchange(isNewPresentation, false)) {
    HandleNewPresentation();
    return;
  }
  if (quitApplication) quitApplication();
}

// Forgets the waiting action, so a later answer can't run something the user has called off.
void CuevaneController::CancelUnsaved() {
  isNewPresentation = false;
  pendingAfterUnsaved = {};
  Unsaved = true;
  ResetAllMenus();
}

engine::Routine CuevaneController::AfterSaving(bool quit) {
  Unsaved = false;
  // An edit made during this wait sets Unsaved again, and HandleNewPresentation then asks once
  // more.
  co_await engine::Seconds(afterSavingSeconds);
  if (quit) {
    if (quitApplication) quitApplication();
    co_return;
  }
  HandleNewPresentation();
}

void CuevaneController::HandleVideoSet(const std::string& path, int, const VideoPanel&) {
  if (!document || (loading && !document->markCollections.empty())) return;
  // One collection per playlist entry: a document shown with its videos has theirs already.
  const auto entries = std::ranges::count(videoPanelController.playlist, path, &PlayListItem::fileName);
  const auto collections =
      std::ranges::count(document->markCollections, std::optional<std::string>(path), &MarkCollection::FilePath);
  // A file in the playlist twice with one collection gets a second; setting it again at two and
  // two adds nothing. The playlist must already hold the new entry, or the counts match and no
  // collection is made.
  if (collections >= entries) return;
  document->AddCollection(path);
  DocumentChanged();
}

// This and the two methods below do nothing without a document. None of them sets Unsaved here.
void CuevaneController::RenameCollection(const std::string& path, const std::string& name) {
  if (document) document->RenameCollection(path, name);
}

void CuevaneController::ChangeCollectionPath(const std::string& oldPath, const std::string& newPath) {
  if (document) document->ChangeCollectionPath(oldPath, newPath);
}

void CuevaneController::SetCollectionVolume(const std::string& path, float volume) {
  if (document) document->SetCollectionVolume(path, volume);
}

}  // namespace marvisto
