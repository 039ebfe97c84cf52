/*
 * Holds the services that stay while scenes come and go, and ties the File and Help menus and the
 * share panel to them. The scene's own components arrive through Bind as plain pointers, and the
 * handlers read them at the click, so a later Bind redirects menu entries that already exist.
 * Those pointers may be null, so the handlers test them first. Escape and Enter return whether the
 * share panel took the key, which lets the caller try the next taker.
 */
#include "app/EditorServices.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>

#include "app/ConsoleWindow.h"
#include "app/EditorWindow.h"
#include "app/SharePanel.h"
#include "services/AnalyticsConsent.h"
#include "services/Console.h"
#include "services/ModalPanel.h"
#include "services/ShareCuevaneController.h"
#include "platform/log/Log.h"
#include "services/VersionChecker.h"

namespace marvisto {
namespace {

WebClient::Config ClientConfig(const DeploymentSettings& settings) {
  return WebClient::Config{.extraCaCertificates = settings.extraTrustedCaFile};
}

// Share entries go above Quit, which stays last.
void InsertBeforeQuit(QMenu& menu, const std::vector<QAction*>& actions) {
  // With no such entry this stays null, and insertAction then appends at the end of the menu.
  QAction* quit = nullptr;
  for (QAction* action : menu.actions()) {
    if (action->text().contains(QStringLiteral("Quit"))) quit = action;
  }
  for (QAction* action : actions) menu.insertAction(quit, action);
}

}  // namespace

// Members are built in the order of the header, so options is filled before client, analytics and
// help read it; givenOptions has been moved from by then.
EditorServices::EditorServices(Options givenOptions, Preferences& preferences, EditorWindow& window)
    : options(std::move(givenOptions)),
      preferences(preferences),
      client(ClientConfig(options.deployment)),
      analytics(options.persistentDataFolder / "analytics.jsonl", &client, options.deployment.analyticsCollector),
      help(desktop, options.deployment),
      sharePanel(new SharePanel(window.centralWidget())),
      consoleWindow(new ConsoleWindow(window.centralWidget())),
      versionText(new QLabel) {
  versionText->setObjectName(QStringLiteral("versionText"));
  window.statusBar()->addPermanentWidget(versionText);
}

EditorServices::~EditorServices() = default;

void EditorServices::Bind(const InScene& bound) {
  scene = bound;
  consoleWindow->Bind(scene.console);
}

void EditorServices::InstallMenus(EditorWindow& window, std::function<void()> playDemo) {
  QMenu* file = window.Menu(QObject::tr("&File"));
  auto* byEmail = new QAction(QObject::tr("Share by &e-mail..."), file);
  byEmail->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  QObject::connect(byEmail, &QAction::triggered, file, [this] {
    if (scene.share) scene.share->ActivatePanel();
  });
  auto* asLink = new QAction(QObject::tr("Share as &link"), file);
  asLink->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
  QObject::connect(asLink, &QAction::triggered, file, [this] {
    if (scene.share) scene.share->ShareLink();
  });
  auto* separator = new QAction(file);
  separator->setSeparator(true);
  InsertBeforeQuit(*file, {byEmail, asLink, separator});

  help.demoVideoHandler = std::move(playDemo);
  QMenu* helpMenu = window.Menu(QObject::tr("&Help"));
  helpMenu->addAction(QObject::tr("Play the &demo video"), helpMenu, [this] { help.PlayDemoVideo(); });
  helpMenu->addAction(QObject::tr("Send &feedback..."), helpMenu, [this] { help.SendFeedback(); });
  helpMenu->addAction(QObject::tr("Marvisto &web page"), helpMenu, [this] { help.DirectToWebsite(); });
  helpMenu->addSeparator();
  helpMenu->addAction(QObject::tr("&Console\t`"), helpMenu, [this] {
    if (scene.console) scene.console->ToggleConsole();
  });
  helpMenu->addAction(QObject::tr("Check for &updates"), helpMenu, [this] {
    if (scene.versionChecker) scene.versionChecker->DisplayAvailableUpdate();
  });
  usageData = helpMenu->addAction(QObject::tr("Send anonymous &usage data"));
  usageData->setCheckable(true);
  // The tick is read from the preferences whenever the menu opens. setChecked does not emit
  // triggered, so this does not run ToggleUsageData.
  QObject::connect(helpMenu, &QMenu::aboutToShow, usageData,
                   [this] { usageData->setChecked(AnalyticsConsent::Agreed(preferences)); });
  QObject::connect(usageData, &QAction::triggered, usageData, [this](bool allowed) { ToggleUsageData(allowed); });

  QObject::connect(sharePanel->SendButton(), &QPushButton::clicked, sharePanel, [this] { Enter(); });
}

void EditorServices::ToggleUsageData(bool allowed) {
  if (!allowed) {
    AnalyticsConsent::Withdraw(preferences);
    return;
  }
  // The answer is stored before the panel is looked for, so it is kept even when there is no panel
  // to say thank you.
  AnalyticsConsent::Grant(preferences);
  if (ModalPanel* panel = ModalPanel::Instance()) {
    panel->Choice("Thank you. Usage data will be sent from the next start.", [] {}, "OK");
  }
}

bool EditorServices::Escape() {
  if (!sharePanel->isVisible()) return false;
  sharePanel->hide();
  return true;
}

bool EditorServices::Enter() {
  // False lets the caller offer the key to something else. A failure while sharing is logged and
  // still returns true, because the panel did take the key.
  if (!sharePanel->isVisible() || scene.share == nullptr) return false;
  try {
    scene.share->Share();
  } catch (const std::exception& error) {
    Log::Exception(error);
  }
  return true;
}

}  // namespace marvisto
