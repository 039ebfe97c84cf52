/*
 * Builds the panel's widgets, fader and modal panel in one scene and moves its time by hand. The
 * member initializers run in the order of the header's declarations: the widgets need root, the
 * fader needs the canvas group, and the panel takes pointers to them. The constructor's body then
 * sets labels and sizes before the first frame, so the panel starts from the finished layout.
 */
#include "ModalPanelRig.h"

namespace marvisto {

namespace {

// The new widget belongs to root through Qt's parent link, so it is not deleted by hand. The root
// is declared above panelObject and is therefore complete when this runs.
QWidget* MakePanelObject(QWidget& root) {
  root.resize(800, 600);
  auto* panel = new QWidget(&root);
  return panel;
}

}  // namespace

ModalPanelRig::ModalPanelRig(bool startFadedOut, std::function<void(bool)> holdWindow)
    : panelObject(MakePanelObject(root)),
      messageText(new QLabel(panelObject)),
      icon(new QLabel(panelObject)),
      yesButton(new QPushButton(panelObject)),
      noButton(new QPushButton(panelObject)),
      cancelButton(new QPushButton(panelObject)),
      canvasGroup(*panelObject),
      fader(scene.Add<UiFadeController>("panel", &canvasGroup, desktop,
                                        UiFadeController::Settings{.duration = 1, .startFadedOut = startFadedOut})),
      panel(scene.Add<ModalPanel>(ModalPanel::Widgets{.panelObject = panelObject,
                                                      .messageText = messageText,
                                                      .icon = icon,
                                                      .yesButton = yesButton,
                                                      .noButton = noButton,
                                                      .cancelButton = cancelButton,
                                                      .panelRect = &panelRect,
                                                      .panelBody = &panelBody,
                                                      .messageTextRect = &messageRect,
                                                      .fadeController = &fader,
                                                      .canvasGroup = &canvasGroup,
                                                      .holdWindow = std::move(holdWindow)},
                                  Vector2{0, 40})) {
  // The layout's own labels, as the screen design gives them.
  yesButton->setText("Yes");
  noButton->setText("No");
  cancelButton->setText("Cancel");
  panelBody.sizeDelta = {500, 250};
  messageRect.sizeDelta = {460, 250};
  // Qt reports a child as visible only when its ancestors are shown too, so tests that ask
  // isVisible() need the root on screen.
  root.show();
  // Two frames, so the scene has started and frames have a delta time.
  Frames(2);
}

void ModalPanelRig::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    // The clock moves before the tick, so the scene sees a new quarter second in that frame.
    clock->Advance(frameSeconds);
    scene.Tick();
  }
}

// Adding 0.5 before the cast rounds to the nearest frame: 1.75 s gives 7 frames, and 0.3 s gives
// 1.2 + 0.5, cut to 1.
void ModalPanelRig::RunFor(double seconds) { Frames(static_cast<int>(seconds / frameSeconds + 0.5)); }

std::string ModalPanelRig::Message() const { return messageText->text().toStdString(); }

std::optional<std::string> ModalPanelRig::Label(const QPushButton& button) const {
  // Visibility is asked relative to the panel, so a button that the form uses still has its label
  // while the panel itself is hidden.
  if (!button.isVisibleTo(panelObject)) return std::nullopt;
  return button.text().toStdString();
}

}  // namespace marvisto
