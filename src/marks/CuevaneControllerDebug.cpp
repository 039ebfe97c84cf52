/*
 * Writes the mark engine's state as plain text into a label, rebuilt on each Update. A text widget
 * given at construction takes the text; without one, a label over the screen is made on the first
 * Update and reused. Enabling and disabling show or hide whichever of the two is in use.
 */
#include "marks/CuevaneControllerDebug.h"

#include <QFont>
#include <QLabel>
#include <QWidget>
#include <algorithm>

#include "marks/CuevaneController.h"
#include "model/Cuevane.h"
#include "model/FloatText.h"
#include "playback/VideoPanelController.h"
#include "playback/VideoPanelHandler.h"

namespace marvisto {

namespace {

constexpr int fontDivisor = 20;

std::string BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

CuevaneControllerDebug::CuevaneControllerDebug(CuevaneController& cuevaneController,
                                               VideoPanelController& videoPanelController, QLabel* text,
                                               QWidget* screen)
    : cuevaneController(cuevaneController), videoPanelController(videoPanelController), text(text), screen(screen) {}

// If the screen has already destroyed its child label, the QPointer reads null and the delete does
// nothing.
CuevaneControllerDebug::~CuevaneControllerDebug() { delete overlay; }

void CuevaneControllerDebug::Update() {
  if (text != nullptr) {
    text->setText(QString::fromStdString(DebugText()));
    return;
  }
  ShowOverlay();
}

void CuevaneControllerDebug::OnEnable() {
  if (QLabel* label = Shown()) label->show();
}

void CuevaneControllerDebug::OnDisable() {
  if (QLabel* label = Shown()) label->hide();
}

void CuevaneControllerDebug::Toggle() { SetEnabled(!Enabled()); }

void CuevaneControllerDebug::ShowOverlay() {
  if (screen == nullptr) return;
  if (overlay == nullptr) {
    overlay = new QLabel(screen);
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    overlay->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    QFont font = overlay->font();
    // A twentieth of the shorter side: 1920x1080 gives 54 pixels. The floor of 1 keeps the size
    // valid on a tiny screen. It is worked out once, so a later resize moves the label but keeps
    // the font size.
    font.setPixelSize(std::max(1, std::min(screen->width(), screen->height()) / fontDivisor));
    overlay->setFont(font);
  }
  // Repeated on each call, so the label follows a resized screen and stays above widgets added
  // later.
  overlay->setGeometry(screen->rect());
  overlay->setText(QString::fromStdString(DebugText()));
  overlay->show();
  overlay->raise();
}

// Null until the first overlay is made, so callers must check.
QLabel* CuevaneControllerDebug::Shown() const { return text != nullptr ? text : overlay.data(); }

std::string CuevaneControllerDebug::DebugText() const {
  const std::shared_ptr<Cuevane>& document = cuevaneController.cuevane();
  if (!document) return "No cuevane yet";
  const VideoPanelHandler* handler = videoPanelController.GetCurrentVideoPanelHandler();
  // Also the answer when a handler exists but has no file.
  if (handler == nullptr || !handler->HasFile()) return "GetCurrentVideoPanelHandler is null\n";
  const std::vector<MarkPtr> marks = document->GetMarks(handler->FilePath());
  std::string lines = "checks: " + BoolText(cuevaneController.checks) + "\n";
  lines += "VideoReady: " + BoolText(videoPanelController.VideoReady()) +
           "  IsPlaying: " + BoolText(videoPanelController.IsPlaying()) + "\n";
  lines += "Current time: " + FloatText(static_cast<float>(handler->GetCurrentTimeMs() / 1000.0)) +
           "\nLastTime: " + FloatText(cuevaneController.LastTime()) + "\n";
  lines += "vphTime: " + FloatText(cuevaneController.VphTime) + "\n";
  lines += "Mark count: " + std::to_string(marks.size()) + "\n";
  for (const MarkPtr& mark : marks) {
    lines += mark->ToString() + "\n";
    // Only loop marks get this second line.
    if (mark->Type() == MarkType::Loop) lines += "firedCount: " + std::to_string(mark->firedCount()) + "\n";
  }
  return lines;
}

}  // namespace marvisto
