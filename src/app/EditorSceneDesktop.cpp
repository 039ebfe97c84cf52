/*
 * Adds the cursor hider, gathers it with the menu bar and leaves it to one
 * PlatformDependentActivator to activate them on the desktop platforms.
 */
#include "app/EditorSceneDesktop.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

#include "app/EditorScene.h"
#include "screens/CursorHider.h"
#include "screens/PlatformCheck.h"
#include "screens/PlatformDependentActivator.h"

namespace marvisto {
namespace {

CursorHider& AddCursorHider(engine::Scene& scene) {
  return scene.Add<CursorHider>(CursorHider::Pointer{.position =
                                                         [] {
                                                           // The position is in screen coordinates, so movement
                                                           // outside the window counts too.
                                                           const QPoint at = QCursor::pos();
                                                           return Vector2{static_cast<float>(at.x()),
                                                                          static_cast<float>(at.y())};
                                                         },
                                                     .show =
                                                         [](bool shown) {
                                                           // Qt keeps override cursors on a stack: hiding
                                                           // pushes a blank one and showing pops one. The calls
                                                           // must come in pairs; after two hides, a single show
                                                           // would still leave the pointer blank.
                                                           if (shown) {
                                                             QGuiApplication::restoreOverrideCursor();
                                                           } else {
                                                             QGuiApplication::setOverrideCursor(Qt::BlankCursor);
                                                           }
                                                         }});
}

}  // namespace

void AddDesktopOnlyParts(engine::Scene& scene, const EditorSceneParts& parts) {
  CursorHider& cursorHider = AddCursorHider(scene);
  // Must come before the activator is added: that one acts on creation, and switching off
  // afterwards would undo it.
  cursorHider.SetEnabled(false);
  std::vector<QWidget*> shown;
  // A window without a menu bar leaves the list empty, so the activator gets no null widget.
  if (parts.menuBar) shown.push_back(parts.menuBar);
  scene.Add<PlatformDependentActivator>(
      parts.platformCheck,
      PlatformDependentActivator::Settings{.actOn = std::move(shown),
                                           .behaviours = {&cursorHider},
                                           .platforms = PlatformCheck::desktopPlatforms,
                                           .state = PlatformDependentActivator::State::Activate});
}

}  // namespace marvisto
