/*
 * Builds the mark engine together with real widgets and scene components, so that tests can drive
 * authoring and read the outcome back. The constructor creates the widgets, hands them to the
 * components, ties those to the engine and loads a playlist last. From then on engine events
 * collect as strings in events and log messages in log, which Count and Logged search. SeekTo
 * moves the players and runs frames before a test looks at the state.
 */
#include "AuthoringRig.h"

#include <algorithm>

namespace marvisto::test {

// The child widgets belong to window through Qt's parent links, so the raw pointers to them must
// not be deleted here.
AuthoringRig::AuthoringRig(std::shared_ptr<Cuevane> document)
    : seekSlider(new QSlider(Qt::Horizontal, &window)),
      playPauseToggle(new QPushButton(&window)),
      markList(new QScrollArea(&window)),
      panelObject(new QWidget(&window)),
      panelMessage(new QLabel(panelObject)),
      panelButton(new QPushButton(panelObject)),
      dialogueWidget(new QWidget(&window)),
      dialogueMessage(new QLabel(dialogueWidget)),
      confirmButton(new QPushButton(dialogueWidget)),
      keepButton(new QPushButton(dialogueWidget)),
      speeds(new QComboBox(dialogueWidget)),
      zooms(new QComboBox(dialogueWidget)),
      loops(new QComboBox(dialogueWidget)),
      cropFrame(new QWidget(&window)),
      addingElement(new QWidget(dialogueWidget)),
      editingElement(new QWidget(dialogueWidget)),
      loopEndHint(new QLabel(dialogueWidget)) {
  window.resize(1000, 600);
  seekSlider->setGeometry(0, 500, 1000, 40);
  playPauseToggle->setCheckable(true);
  // The speed and loop lists are left empty; the dialogue fills them from its own values.
  zooms->addItems({"2x", "3x"});
  // The mask is centred on the origin, from -800 to 800 across and -450 to 450 upright, and the
  // crop area starts out covering it completely.
  mask.SetRootRect({-800, -450, 1600, 900});
  cropArea.SetParent(&mask);
  cropArea.FillParent();
  infoButtons = std::make_unique<UiCuevaneInfoButtonController>(*markList);
  placer = new UiMarkSeekBarPlacer(*seekSlider);
  // The callback writes into this object's log, so it must not outlive the object; the destructor
  // removes it by this id.
  logListener = Log::AddListener(
      [this](const std::string& message, const std::string&, LogKind) { log.push_back(message); });

  engine::Scene& scene = rig.GetScene();
  panel = &scene.Add<ModalPanel>(
      ModalPanel::Widgets{.panelObject = panelObject, .messageText = panelMessage, .cancelButton = panelButton},
      Vector2{});
  menus = &scene.Add<EditorUIControl>(platformCheck, std::vector<QWidget*>{}, nullptr);
  CuevaneController& engine = rig.Engine();
  dialogue = &scene.Add<CuevaneConfirmDialogue>(
      UiConfirmDialogue::Widgets{.dialogue = dialogueWidget,
                                 .message = dialogueMessage,
                                 .confirmButton = confirmButton,
                                 .useExistingButton = keepButton},
      CuevaneConfirmDialogue::Selections{.speedSelectionDropdown = speeds,
                                         .zoomSelectionDropdown = zooms,
                                         .loopCountSelectionDropdown = loops,
                                         .cropAreaBorder = cropFrame,
                                         .cropAreaRect = &cropArea,
                                         .addingElement = addingElement,
                                         .editingElement = editingElement,
                                         .loopEndHint = loopEndHint},
      rig.Panels(), engine);
  dialogue->playPauseToggle = playPauseToggle;
  dialogue->seekSlider = seekSlider;
  dialogue->editorUIControl = menus;
  engine.uiConfirmDialogue = dialogue;
  engine.markPlacer = placer;
  engine.cuevaneInfoButtonController = infoButtons.get();
  engine.zoomCropAreaBorder = &cropArea;
  engine.editorUIControl = menus;
  // The links above and these listeners come before Load, so whatever the engine calls or raises
  // while loading already has its targets and is recorded.
  CountEvents();
  rig.Load(document ? std::move(document) : Document(), {"a.mp4", "b.mp4"});
}

// Runs before the members are destroyed, so messages logged while rig is torn down no longer reach
// this object.
AuthoringRig::~AuthoringRig() { Log::RemoveListener(logListener); }

// A duration is set through back() right after its collection is added, so the order of these
// calls matters. The planned marks go on a.mp4 alone; b.mp4 gets none.
std::shared_ptr<Cuevane> AuthoringRig::Document(const std::vector<Planned>& marksOfFirst) {
  auto document = std::make_shared<Cuevane>();
  document->AddCollection("a.mp4");
  document->markCollections.back().DurationSec = firstSeconds;
  document->AddCollection("b.mp4");
  document->markCollections.back().DurationSec = secondSeconds;
  AddPlannedMarks(*document, "a.mp4", firstSeconds, marksOfFirst);
  return document;
}

void AuthoringRig::CountEvents() {
  CuevaneController& engine = rig.Engine();
  // Makes a listener that appends a fixed name. The name is copied into it, because the argument
  // is gone by the time the event fires.
  const auto note = [this](std::string name) { return [this, name] { events.push_back(name); }; };
  engine.onMarkAddStart.AddListener(note("start"));
  engine.onMarkAddEnd.AddListener(note("end"));
  engine.onFirstMarkAdded.AddListener(note("first"));
  engine.onAllMarksCleared.AddListener(note("cleared"));
  engine.onMarkCancelled.AddListener(note("cancelled"));
  engine.onMarkAdded.AddListener([this](MarkType type) { events.push_back("added " + std::string(MarkTypeName(type))); });
  engine.onMarkRemoved.AddListener(
      [this](MarkType type) { events.push_back("removed " + std::string(MarkTypeName(type))); });
}

// The players count in milliseconds, so 5 becomes 5000. Two frames then run, so a test sees the
// state after frame work and not just after the call.
void AuthoringRig::SeekTo(double seconds) {
  rig.Panels().SeekAll(seconds * 1000);
  rig.Frames(2);
}

std::vector<MarkPtr> AuthoringRig::Marks(const std::string& path) const { return rig.Engine().cuevane()->GetMarks(path); }

std::string AuthoringRig::PanelMessage() const {
  return panel->Showing() ? panelMessage->text().toStdString() : std::string();
}

// A closed dialogue gives an empty string even if its label still holds the text of an earlier
// form, so a test can tell shown from closed.
std::string AuthoringRig::DialogueMessage() const {
  return dialogue->Shown() ? dialogueMessage->text().toStdString() : std::string();
}

// Compares whole entries, so an added or removed event is found only with its type name included.
int AuthoringRig::Count(const std::string& event) const { return static_cast<int>(std::ranges::count(events, event)); }

bool AuthoringRig::Logged(const std::string& line) const { return std::ranges::find(log, line) != log.end(); }

}  // namespace marvisto::test
