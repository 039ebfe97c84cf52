#pragma once

#include <QFrame>
#include <QWidget>
#include <array>
#include <map>
#include <memory>

class QPushButton;
class QToolButton;

namespace marvisto {

class CanvasGroup;

// The strip of side buttons at the window's left edge (share, add, help) and the add and help
// panels they slide out. Which one is open is the menu controller's to say.
class SideMenus : public QWidget {
  Q_OBJECT

 public:
  explicit SideMenus(QWidget& panelParent, QWidget* parent = nullptr);
  ~SideMenus() override;

  // In the order the menu controller numbers them: 0 share, 1 add, 2 help.
  const std::array<QToolButton*, 3>& SideButtons() const { return sideButtons; }
  QFrame* AddPanel() const { return addPanel; }
  QFrame* HelpPanel() const { return helpPanel; }
  QPushButton* SetUpButton() const { return setUpButton; }
  QPushButton* BrowseButton() const { return browseButton; }
  QPushButton* LinkButton() const { return linkButton; }
  QPushButton* DemoButton() const { return demoButton; }
  QPushButton* FeedbackButton() const { return feedbackButton; }
  QPushButton* WebsiteButton() const { return websiteButton; }

  // How far an add or help panel has come out: 0 tucked against the strip and see-through, 1 in place.
  void SlidePanel(QFrame& panel, float shown);
  // Whether a side button is drawn as under the pointer.
  void SetHighlighted(std::size_t index, bool highlighted);
  bool Highlighted(std::size_t index) const;

  // Keeps the panels beside the strip.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QFrame* MakePanel(QWidget& panelParent, const QString& name, const QString& title);
  void PlacePanels();

  std::array<QToolButton*, 3> sideButtons{};
  QFrame* addPanel;
  QFrame* helpPanel;
  QPushButton* setUpButton;
  QPushButton* browseButton;
  QPushButton* linkButton;
  QPushButton* demoButton;
  QPushButton* feedbackButton;
  QPushButton* websiteButton;
  std::map<QFrame*, std::unique_ptr<CanvasGroup>> panelGroups;
  std::map<QFrame*, float> panelShown;
};

}  // namespace marvisto
