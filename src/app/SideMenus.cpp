/*
 * Builds the strip of side buttons and two pop-out panels, which are children of another widget so
 * that they can lie over the content beside the strip. SlidePanel() records how far a panel is
 * out, sets its opacity and has PlacePanels() move it; resize and show events of the watched
 * parent lead to the same placement. Opening, closing and button clicks are left to the caller,
 * who reaches the widgets through accessors.
 */
#include "app/SideMenus.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/ui/CanvasGroup.h"

namespace marvisto {
namespace {

// A panel comes out from this far inside the strip.
constexpr float slideDistance = 24;
// The style sheet in the constructor spells out this property name, so a change here must be made
// there too.
constexpr const char* highlightedProperty = "highlighted";

// The panel must already have a layout, which MakePanel() gives it.
QPushButton* AddButton(QFrame& panel, const QString& text) {
  auto* button = new QPushButton(text, &panel);
  panel.layout()->addWidget(button);
  return button;
}

}  // namespace

// Members are initialised in the order the header declares them, so both panels must stay declared
// before the buttons that are added to them.
SideMenus::SideMenus(QWidget& panelParent, QWidget* parent)
    : QWidget(parent),
      addPanel(MakePanel(panelParent, QStringLiteral("addPanel"), tr("Add"))),
      helpPanel(MakePanel(panelParent, QStringLiteral("helpPanel"), tr("Help"))),
      setUpButton(AddButton(*addPanel, tr("Set up screens..."))),
      browseButton(AddButton(*addPanel, tr("A video file..."))),
      linkButton(AddButton(*addPanel, tr("A link to a video"))),
      demoButton(AddButton(*helpPanel, tr("Play the demo video"))),
      feedbackButton(AddButton(*helpPanel, tr("Send feedback"))),
      websiteButton(AddButton(*helpPanel, tr("Product web page"))) {
  setObjectName(QStringLiteral("sideMenus"));
  // The open menu's button is drawn without its centre.
  setStyleSheet(QStringLiteral("QToolButton { padding: 6px; border: 2px solid transparent; }"
                               "QToolButton[highlighted=\"true\"] { background: rgba(60, 132, 208, 50); border-radius: 4px; }"
                               "QToolButton[marked=\"true\"] { border: 2px solid #3c84d0; border-radius: 4px; }"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 6, 2, 6);
  const std::array<std::pair<QString, QStyle::StandardPixmap>, 3> buttons{
      {{tr("Share this presentation"), QStyle::SP_DriveNetIcon},
       {tr("Add screens, videos and links"), QStyle::SP_FileDialogNewFolder},
       {tr("Help: the demo, feedback, the web page"), QStyle::SP_DialogHelpButton}}};
  for (std::size_t index = 0; index < buttons.size(); ++index) {
    auto* button = new QToolButton(this);
    button->setToolTip(buttons[index].first);
    button->setIcon(style()->standardIcon(buttons[index].second));
    button->setIconSize({24, 24});
    button->setObjectName(QStringLiteral("sideButton%1").arg(index));
    layout->addWidget(button);
    sideButtons[index] = button;
  }
  layout->addStretch(1);
  for (QFrame* panel : {addPanel, helpPanel}) {
    panelGroups[panel] = std::make_unique<CanvasGroup>(*panel);
    // Panels start as fully out, so a panel shown without any slide sits in its final place.
    panelShown[panel] = 1;
  }
  panelParent.installEventFilter(this);
}

// Defined here because the header only forward-declares CanvasGroup, and destroying the
// unique_ptrs needs the full type.
SideMenus::~SideMenus() = default;

void SideMenus::SlidePanel(QFrame& panel, float shown) {
  const auto group = panelGroups.find(&panel);
  // A panel that is not one of the two is ignored.
  if (group == panelGroups.end()) return;
  panelShown[&panel] = shown;
  group->second->SetAlpha(shown);
  PlacePanels();
}

void SideMenus::SetHighlighted(std::size_t index, bool highlighted) {
  QToolButton* button = sideButtons.at(index);
  // Skips the restyling below when nothing changes; an unset property reads as false. An index
  // above 2 throws from at().
  if (button->property(highlightedProperty).toBool() == highlighted) return;
  button->setProperty(highlightedProperty, highlighted);
  // Qt does not re-evaluate property selectors when a property changes, so the button is
  // unpolished and polished to pick up the new look.
  button->style()->unpolish(button);
  button->style()->polish(button);
}

bool SideMenus::Highlighted(std::size_t index) const {
  return sideButtons.at(index)->property(highlightedProperty).toBool();
}

bool SideMenus::eventFilter(QObject* watched, QEvent* event) {
  // The watched object needs no check, since the filter is installed on the panel parent alone.
  if (event->type() == QEvent::Resize || event->type() == QEvent::Show) PlacePanels();
  return QWidget::eventFilter(watched, event);
}

QFrame* SideMenus::MakePanel(QWidget& panelParent, const QString& name, const QString& title) {
  auto* panel = new QFrame(&panelParent);
  panel->setObjectName(name);
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(panel);
  auto* heading = new QLabel(title, panel);
  heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
  layout->addWidget(heading);
  panel->hide();
  return panel;
}

void SideMenus::PlacePanels() {
  for (QFrame* panel : {addPanel, helpPanel}) {
    panel->adjustSize();
    // The strip's top right corner in the panel's coordinates. mapTo() requires the panel's parent
    // to be an ancestor of the strip.
    const QPoint corner = mapTo(panel->parentWidget(), QPoint(width(), 0));
    // Pixels still hidden towards the strip: shown at 0.25 gives 0.75 * 24 = 18 to the left, and
    // shown at 1 gives 0.
    const int tucked = static_cast<int>(std::lround((1 - panelShown[panel]) * slideDistance));
    panel->move(corner - QPoint(tucked, 0));
    panel->raise();
  }
}

}  // namespace marvisto
