/*
 * Builds, removes and labels the entries of one playlist list and keeps them in step with the
 * document. AddButton makes an entry, wires its view's controls, asks for a thumbnail and records
 * it both in this controller's own list and in the list shared between controllers. RemoveButton
 * undoes that, then either raises onVideoRemoved with the uid or, for a missing file, takes the
 * collection out of the document itself. Lookups by path search the shared list, while removal,
 * selection and ordering stay within the controller's own entries. Renames and slider moves go
 * into the collection of the same path and raise onDocumentChanged.
 */
#include "playback/VideoInfoButtonController.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

#include "model/Cuevane.h"
#include "playback/IncrementButtonTextHandler.h"
#include "playback/PlaylistItemView.h"
#include "playback/PlaylistOrderHandler.h"
#include "playback/ThumbnailMaker.h"
#include "playback/UiCuevaneInfoButtonController.h"
#include "playback/VideoPanelController.h"
#include "playback/VideoPanelHandler.h"
#include "screens/SetUpWizardHandler.h"
#include "services/ModalPanel.h"

namespace marvisto {
namespace {

// Holds bare pointers to buttons that the Entry objects own, so whatever destroys an Entry has to
// erase its pointer here first.
std::vector<VideoInfoButton*>& SharedList() {
  static std::vector<VideoInfoButton*> buttons;
  return buttons;
}

// The result points into the document's own vector, so it holds only while the document lives and
// its collections are not added to, removed or reordered. Of several collections with one path the
// first is found.
const MarkCollection* CollectionOf(const std::shared_ptr<Cuevane>& document, const std::string& path) {
  if (!document) return nullptr;
  const auto found = std::ranges::find(document->markCollections, std::optional<std::string>(path), &MarkCollection::FilePath);
  return found == document->markCollections.end() ? nullptr : &*found;
}

// Only the last extension goes: "clips/intro.final.mp4" gives "intro.final".
std::string FileNameWithoutExtension(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// Screens are compared by display surface, not by the address of the VideoPanel, because callers
// may pass a copy. A panel without a surface, such as the empty one AddMissingEntry passes, never
// counts as the first screen.
bool IsFirstScreen(const VideoPanelController* controller, const VideoPanel& screen) {
  return controller != nullptr && !controller->videoPanels.empty() && screen.displaySurface != nullptr &&
         controller->videoPanels[0].displaySurface == screen.displaySurface;
}

}  // namespace

struct VideoInfoButtonController::Entry {
  // The list may go first, taking its entries' views with it.
  QPointer<PlaylistItemView> view;
  // The order handler is built on a reference to this button. Members are destroyed in reverse
  // order, so it has to stay declared after the button to go first.
  std::unique_ptr<VideoInfoButton> button;
  std::unique_ptr<PlaylistOrderHandler> order;
  bool missing = false;
};

VideoInfoButtonController::VideoInfoButtonController(QWidget* listContainer, std::string entryObjectName)
    : listContainer(listContainer), entryObjectName(std::move(entryObjectName)) {}

VideoInfoButtonController::~VideoInfoButtonController() {
  // The list outlives the scene: a rebuilt scene starts with an empty one.
  for (const auto& entry : entries) {
    std::erase(SharedList(), entry->button.get());
    // The QPointer reads null when Qt has already deleted the view, and deleting null does
    // nothing. The button itself is destroyed afterwards, together with the entries.
    delete entry->view.data();
  }
}

const std::vector<VideoInfoButton*>& VideoInfoButtonController::videoInfoButtons() { return SharedList(); }

// The search covers the shared list, so an entry with this path and uid in the other list is found
// too. An entry found keeps its label and slider connection; only its screen and selection are
// updated.
VideoInfoButton* VideoInfoButtonController::AddButton(const std::string& path, int uid, const VideoPanel& screen) {
  VideoInfoButton* entry = FindButton(path, uid);
  if (entry == nullptr) {
    // The file is there again: its real entry takes the missing one's place.
    if (Entry* missing = MissingEntryOf(path)) RemoveEntry(*missing->button);
    // Taking the missing entry out with RemoveEntry instead of RemoveButton left its collection in
    // the document, which is where StoredLabel now finds the name.
    entry = AddButton(path, StoredLabel(path, FileNameWithoutExtension(path)), uid, screen,
                      [this, path](const std::string& name) { RenameVideo(path, name); });
    // Done for a new entry only: a second call would connect the slider twice.
    BindCollectionVolume(*entry);
  }
  if (screen.videoScreenTransparency != nullptr) entry->SetVideoScreenTransparency(screen.videoScreenTransparency);
  if (IsFirstScreen(videoPanelController, screen)) ShowSelectedEntry(uid);
  return entry;
}

// Makes the entry without looking for an existing one; that check is up to the caller.
VideoInfoButton* VideoInfoButtonController::AddButton(const std::string& path, const std::string& label, int uid,
                                                      const VideoPanel& screen, RenameAction renameAction) {
  auto* view = new PlaylistItemView(QString::fromStdString(entryObjectName));
  view->waveformTexture = waveformImage;
  std::unique_ptr<VideoInfoButton> button;
  // The view has no parent yet and the constructor throws for an unknown object name, so the view
  // must be deleted by hand here.
  try {
    // The hooks are read when used, so a music playlist wired later still hears of the change.
    const auto musicVolume = [this](const std::string& source, float volume) {
      if (musicPlaylist.adjustMusicVolume) musicPlaylist.adjustMusicVolume(source, volume);
    };
    button = std::make_unique<VideoInfoButton>(*view, videoPanelController, musicVolume,
                                               screen.videoScreenTransparency, label, path, uid);
  } catch (...) {
    delete view;
    throw;
  }
  auto entry = std::make_unique<Entry>(Entry{view, std::move(button), nullptr});
  // The references to the button and its order handler stay good after the move into the list,
  // because the objects live on the heap and only the owning pointers move.
  VideoInfoButton& added = *entry->button;
  entry->order = std::make_unique<PlaylistOrderHandler>(
      added, videoPanelController,
      [this](std::string_view direction, int index) {
        if (musicPlaylist.moveVideoEntry) musicPlaylist.moveVideoEntry(direction, index);
      },
      [this](std::string_view direction, int index) {
        if (musicPlaylist.moveMusicEntry) musicPlaylist.moveMusicEntry(direction, index);
      });
  PlaylistOrderHandler& order = *entry->order;
  const bool music = entryObjectName == VideoInfoButton::musicEntryName;
  // The view is the context object of these connections, so they end when it is deleted.
  QObject::connect(view->moveUpButton, &QToolButton::clicked, view, [&order, music] {
    music ? order.MoveUpInMusicPlaylist() : order.MoveUpInPlaylist();
  });
  QObject::connect(view->moveDownButton, &QToolButton::clicked, view, [&order, music] {
    music ? order.MoveDownInMusicPlaylist() : order.MoveDownInPlaylist();
  });
  QObject::connect(view->renameButton, &QToolButton::clicked, view,
                   [this, view] { SetFocusToRenameInputPanel(view->renameField); });

  PreparePreview(path, added);
  // The first action removes at once and is what RemoveAll runs; the second is for the user's
  // click and may ask before it calls the same RemoveButton.
  added.AddRemoveAction([this, &added] { RemoveButton(added); }, [this, &added] { AskBeforeRemoving(added); });
  added.AddRenameAction(std::move(renameAction));
  added.AddClickAction([this, path, uid] {
    // With several screens a source goes onto a screen by other means.
    if (videoPanelController == nullptr || videoPanelController->ScreenCount() != 1) return;
    videoPanelController->SelectVideo(path, uid);
  });
  entries.push_back(std::move(entry));
  SharedList().push_back(&added);
  InsertView(*view);
  return &added;
}

// Missing entries share one uid and are told apart by path, so a second call for the same path
// returns the entry already there. No volume is bound, so moving its slider writes nothing into
// the document.
VideoInfoButton* VideoInfoButtonController::AddMissingEntry(const std::string& path, const std::string& label) {
  if (Entry* listed = MissingEntryOf(path)) return listed->button.get();
  VideoInfoButton* entry =
      AddButton(path, label, missingEntryUid, VideoPanel{}, [this, path](const std::string& name) { RenameVideo(path, name); });
  // AddButton has just appended the new entry, so it is the last one.
  entries.back()->missing = true;
  entry->View().ShowMissing(QString::fromStdString(path));
  return entry;
}

VideoInfoButtonController::Entry* VideoInfoButtonController::MissingEntryOf(const std::string& path) const {
  const auto found = std::ranges::find_if(
      entries, [&path](const auto& entry) { return entry->missing && entry->button->FilePath() == path; });
  return found == entries.end() ? nullptr : found->get();
}

void VideoInfoButtonController::PreparePreview(const std::string& path, VideoInfoButton& entry) {
  // A webcam is no file a player could open; its entry shows it live on its screen instead.
  if (thumbnailMaker == nullptr || path.starts_with(SetUpWizardHandler::webcamSourcePrefix)) return;
  PlaylistItemView* view = &entry.View();
  // The frame may be delivered after the entry was removed; the guarded pointer then reads null
  // and the result is dropped.
  QPointer<PlaylistItemView> guarded(view);
  thumbnailMaker->Make(path, [guarded](const QImage& frame, bool audio) {
    if (guarded.isNull()) return;
    if (audio) {
      guarded->ShowThumbnail(guarded->waveformTexture);
      return;
    }
    // A null frame leaves the view as it is.
    if (!frame.isNull()) guarded->ShowThumbnail(QPixmap::fromImage(frame));
  });
}

void VideoInfoButtonController::RemoveAll() {
  for (auto entry = entries.rbegin(); entry != entries.rend();) {
    const VideoInfoButton::Action& remove = (*entry)->button->RemoveButtonOnClick();
    // Each removal takes its entry out of the list, so the walk goes on from the new end.
    const std::size_t before = entries.size();
    if (remove) remove();
    // With entries A, B and C, removing C shrinks the list from three to two and the walk restarts
    // at B. An action that removed nothing moves the walk on by one, as restarting there would
    // never end.
    entry = entries.size() < before ? entries.rbegin() : std::next(entry);
  }
}

void VideoInfoButtonController::RemoveButton(VideoInfoButton& button) {
  const auto found = std::ranges::find_if(entries, [&button](const auto& entry) { return entry->button.get() == &button; });
  if (found == entries.end()) return;
  if ((*found)->missing) {
    // Copied, because RemoveEntry destroys the button that holds the string; the uid below is read
    // early for the same reason.
    const std::string path = button.FilePath();
    RemoveEntry(button);
    const std::shared_ptr<Cuevane> document = Document();
    if (CollectionOf(document, path) == nullptr) return;
    document->RemoveCollection(path);
    onDocumentChanged.Invoke();
    return;
  }
  const int uid = button.PlaylistUniqueId();
  RemoveEntry(button);
  // Raised once the entry is out of both lists, so listeners no longer find it there.
  onVideoRemoved.Invoke(uid);
}

// Both removal and replacement of an entry end here. The button is destroyed by the erase at the
// end, so the reference passed in must not be used afterwards.
void VideoInfoButtonController::RemoveEntry(VideoInfoButton& button) {
  const auto found = std::ranges::find_if(entries, [&button](const auto& entry) { return entry->button.get() == &button; });
  if (found == entries.end()) return;
  std::erase(SharedList(), &button);
  PlaylistItemView* view = (*found)->view.data();
  view->hide();
  // The deletion below is deferred, so the view leaves the layout now; otherwise it would still
  // count in the positions that InsertView and Entries read.
  if (QLayout* layout = listContainer != nullptr ? listContainer->layout() : nullptr) layout->removeWidget(view);
  // The click that removes it may still be running in one of its buttons.
  view->deleteLater();
  entries.erase(found);
}

// Without marks to lose, or without a panel to ask on, the entry is removed straight away.
void VideoInfoButtonController::AskBeforeRemoving(VideoInfoButton& entry) {
  const std::size_t marks = MarksRemovedWith(entry);
  ModalPanel* panel = marks > 0 ? ModalPanel::Instance() : nullptr;
  if (panel == nullptr) {
    RemoveButton(entry);
    return;
  }
  const std::string message = "Remove '" + entry.LabelText() + "' from the playlist? Its " + std::to_string(marks) +
                              (marks == 1 ? " mark goes" : " marks go") + " with it.";
  // The entry may be gone by the time the user answers.
  panel->Choice(
      message,
      [this, path = entry.FilePath(), uid = entry.PlaylistUniqueId()] {
        for (const auto& listed : entries) {
          if (listed->button->FilePath() == path && listed->button->PlaylistUniqueId() == uid) {
            // The removal changes the list being walked, so the loop must be left right after it.
            RemoveButton(*listed->button);
            return;
          }
        }
      },
      [] {}, "Remove", "Keep");
}

// For a file listed twice with five marks, removing one entry counts 0 and removing the remaining
// one counts 5. Entries of the music list count 0.
std::size_t VideoInfoButtonController::MarksRemovedWith(const VideoInfoButton& entry) const {
  // The marks stay while another entry of the same file does.
  if (entryObjectName != VideoInfoButton::videoEntryName || videoPanelController == nullptr ||
      videoPanelController->EntriesOf(entry.FilePath()) > 1) {
    return 0;
  }
  const MarkCollection* collection = CollectionOf(Document(), entry.FilePath());
  return collection != nullptr ? collection->GetMarks().size() : 0;
}

// A uid of -1 accepts any entry of the path, and the one made first wins.
VideoInfoButton* VideoInfoButtonController::FindButton(const std::string& path, int uid) const {
  for (VideoInfoButton* button : SharedList()) {
    if (button->FilePath() == path && (uid == -1 || button->PlaylistUniqueId() == uid)) return button;
  }
  return nullptr;
}

void VideoInfoButtonController::SetButtonLabel(const std::string& path, const std::string& text) {
  // StoredLabel asks this map before the document, so the text set here outranks the collection's
  // name for entries made later.
  pendingLabels[path] = text;
  for (VideoInfoButton* button : SharedList()) {
    if (button->FilePath() == path) button->SetLabelText(text);
  }
}

void VideoInfoButtonController::SetFocusToRenameInputPanel(QLineEdit* field) {
  if (field == nullptr) return;
  if (auto* view = qobject_cast<PlaylistItemView*>(field->parentWidget())) view->BeginRename();
  // The flag stays up until the rename handler's UpdateText lowers it.
  if (incrementButtonTextHandler != nullptr) incrementButtonTextHandler->inputFieldIsInUse = true;
}

// A uid that is not in this list leaves all its entries in the default look.
void VideoInfoButtonController::ShowSelectedEntry(int uid) {
  for (const auto& entry : entries) {
    if (entry->button->PlaylistUniqueId() == uid) {
      entry->button->ShowSelected();
    } else {
      entry->button->ShowDefault();
    }
  }
}

// The own list keeps the order of creation, while moves show in the layout, so entries are sorted
// by layout index. Without a layout each index is 0 and the stable sort keeps the order of
// creation.
std::vector<VideoInfoButton*> VideoInfoButtonController::Entries() const {
  std::vector<std::pair<int, VideoInfoButton*>> placed;
  const QLayout* layout = listContainer != nullptr ? listContainer->layout() : nullptr;
  for (const auto& entry : entries) {
    placed.emplace_back(layout != nullptr ? layout->indexOf(entry->view.data()) : 0, entry->button.get());
  }
  std::ranges::stable_sort(placed, {}, &std::pair<int, VideoInfoButton*>::first);
  std::vector<VideoInfoButton*> listed;
  for (const auto& [index, button] : placed) listed.push_back(button);
  return listed;
}

std::string VideoInfoButtonController::StoredLabel(const std::string& path, const std::string& fallback) const {
  if (const auto pending = pendingLabels.find(path); pending != pendingLabels.end()) return pending->second;
  const MarkCollection* collection = CollectionOf(Document(), path);
  if (collection == nullptr || !collection->Name || collection->Name->empty() || *collection->Name == path) {
    return fallback;
  }
  // A collection is first named after its path; a name the user gave is kept as typed.
  const std::string& name = *collection->Name;
  // A name holding a slash or backslash is treated as a path: "old/intro.mp4" becomes "intro",
  // while "Intro.v2" stays whole.
  return name.find_first_of("/\\") != std::string::npos ? FileNameWithoutExtension(name) : name;
}

// The name is remembered even when the document has no collection for the path; only a stored one
// raises onDocumentChanged.
void VideoInfoButtonController::RenameVideo(const std::string& path, const std::string& name) {
  pendingLabels[path] = name;
  // The mark list shows the marks of the first screen's video only.
  const VideoPanelHandler* shown =
      videoPanelController != nullptr ? videoPanelController->GetCurrentVideoPanelHandler() : nullptr;
  if (cuevaneInfoButtonController != nullptr && shown != nullptr && shown->FilePath() == path) {
    cuevaneInfoButtonController->RenameAll(name);
  }
  const std::shared_ptr<Cuevane> document = Document();
  if (CollectionOf(document, path) == nullptr) return;
  document->RenameCollection(path, name);
  onDocumentChanged.Invoke();
}

void VideoInfoButtonController::BindCollectionVolume(VideoInfoButton& entry) {
  const std::string path = entry.FilePath();
  if (const MarkCollection* collection = CollectionOf(Document(), path)) entry.SetVolumeQuietly(collection->Volume);
  // The document is fetched anew on each change, so the slider writes into whichever one is
  // current then. The stored volume was set before connecting, so loading it does not count as a
  // change.
  QObject::connect(entry.View().volumeSlider, &QSlider::valueChanged, &entry.View(), [this, &entry, path] {
    const std::shared_ptr<Cuevane> current = Document();
    if (CollectionOf(current, path) == nullptr) return;
    current->SetCollectionVolume(path, entry.Volume());
    onDocumentChanged.Invoke();
  });
}

// Null stands for both no provider and no open document; callers take it as nothing to store.
std::shared_ptr<Cuevane> VideoInfoButtonController::Document() const {
  return currentDocument ? currentDocument() : nullptr;
}

void VideoInfoButtonController::InsertView(QWidget& view) {
  auto* layout = listContainer != nullptr ? qobject_cast<QBoxLayout*>(listContainer->layout()) : nullptr;
  if (layout == nullptr) return;
  const int count = layout->count();
  // With four items of which the last is a stretch, the view goes in at index 3 and the stretch
  // stays last. Without a box layout the view is neither placed nor shown.
  const bool stretchAtEnd = count > 0 && layout->itemAt(count - 1)->spacerItem() != nullptr;
  layout->insertWidget(stretchAtEnd ? count - 1 : count, &view);
  view.show();
}

}  // namespace marvisto
