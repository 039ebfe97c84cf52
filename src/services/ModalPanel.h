#pragma once

#include <QPixmap>
#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineHandle.h"
#include "platform/ui/Geometry.h"

class QLabel;
class QPushButton;
class QWidget;

namespace marvisto {

class CanvasGroup;
class RectTransform;
class UiFadeController;

// The one panel through which the app puts every message and question to the user. Requests
// that arrive while it shows wait in arrival order and are shown one per close.
class ModalPanel : public engine::Component {
 public:
  using Action = std::function<void()>;

  enum class Button { Yes, No, Cancel };

  // What the screen layout supplies; rectangles and the fade may be absent.
  struct Widgets {
    QWidget* panelObject = nullptr;
    QLabel* messageText = nullptr;
    QLabel* icon = nullptr;
    QPushButton* yesButton = nullptr;
    QPushButton* noButton = nullptr;
    QPushButton* cancelButton = nullptr;
    RectTransform* panelRect = nullptr;
    RectTransform* panelBody = nullptr;
    RectTransform* messageTextRect = nullptr;
    UiFadeController* fadeController = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    // Told true while a question shows and false once none does: a question holds the window's
    // keys and clicks, a notice leaves them free.
    std::function<void(bool)> holdWindow{};
  };

  static constexpr float noticeHeight = 300;
  static constexpr float questionHeight = 200;
  static constexpr float noticeShownSeconds = 2;
  static constexpr float noticeFadeSeconds = 2;

  ModalPanel(Widgets widgets, Vector2 panelPosition);
  ~ModalPanel() override;

  // The scene's panel, or none after one logged report of its absence.
  static ModalPanel* Instance();

  // Notice: closes itself.
  void Choice(const std::string& message);
  // One button (the third slot).
  void Choice(const std::string& message, Action onButton, const std::string& buttonLabel);
  void Choice(const std::string& message, const QPixmap& icon, Action onButton, const std::string& buttonLabel);
  // Yes/no.
  void Choice(const std::string& message, Action onYes, Action onNo);
  void Choice(const std::string& message, Action onYes, Action onNo, const std::string& yesLabel,
              const std::string& noLabel);
  void Choice(const std::string& message, const QPixmap& icon, Action onYes, Action onNo);
  // Yes/no/cancel.
  void Choice(const std::string& message, Action onYes, Action onNo, Action onCancel);
  void Choice(const std::string& message, Action onYes, Action onNo, Action onCancel, const std::string& cancelLabel);
  void Choice(const std::string& message, Action onYes, Action onNo, Action onCancel, const std::string& yesLabel,
              const std::string& noLabel, const std::string& cancelLabel);
  void Choice(const std::string& message, const QPixmap& icon, Action onYes, Action onNo, Action onCancel);

  void CloseAndShowNext();

  // What a click on a button does, for clicks made by code; a hidden or closed request's buttons do nothing.
  void Click(Button button);
  // Enter: the focused button, else the first shown one (yes, else the single one). False when
  // nothing was open.
  bool Confirm();
  // Escape: the shown button labelled "Cancel", else the one labelled "No", else nothing; a notice
  // closes at once. False when nothing was open.
  bool Close();

  bool Showing() const { return panelActive; }
  // A question is up: nothing else in the window takes keys or clicks.
  bool Holding() const { return panelActive && !noticeShowing; }
  std::size_t PendingCount() const { return pendingRequests.size(); }

  void Awake() override;

 private:
  struct Request {
    std::string message{};
    std::optional<QPixmap> icon{};
    std::array<std::optional<Action>, 3> actions{};
    std::array<std::optional<std::string>, 3> labels{};
    bool notice = false;
  };

  void Present(Request request);
  void ShowRequest(Request request);
  void SetPanelActive(bool active);
  void SetHeights(float height);
  void DetachActions();
  void ResetLabels();
  QPushButton* ButtonWidget(Button button) const;
  std::optional<Button> FirstShownButton() const;
  std::optional<Button> ShownButtonLabelled(const std::string& label) const;
  std::optional<Button> FocusedButton() const;
  void StopNotice();
  void RestoreCanvasGroup();
  engine::Routine FadeAndClosePanel();

  Widgets widgets;
  Vector2 panelPosition;
  std::deque<std::function<void()>> pendingRequests;
  // A shown button's action; none when the button is hidden or its request has closed.
  std::array<std::optional<Action>, 3> attachedActions;
  std::array<std::string, 3> shownLabels;
  bool panelActive = false;
  bool noticeShowing = false;
  engine::RoutineHandle noticeRoutine;
};

}  // namespace marvisto
