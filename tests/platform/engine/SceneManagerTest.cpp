/*
 * Checks how SceneManager replaces one scene with another. The fixture registers factories that
 * build a Scene with a single probe, and the probe writes its hooks to a shared journal, so the
 * order of destruction and creation can be read back. Scenes are loaded directly, from work posted
 * inside a tick, and under an unregistered name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ProbeComponent.h"
#include "platform/engine/ManualClock.h"
#include "platform/engine/SceneManager.h"

namespace marvisto::engine {
namespace {

using test::ProbeComponent;
using Journal = std::vector<std::string>;

class SceneManagerTest : public ::testing::Test {
 protected:
  SceneManagerTest() {
    for (const std::string name : {"menu", "editor"}) {
      // The name is captured by copy because the factory runs at Load, long after the loop
      // variable is gone.
      manager.Register(name, [this, name] {
        auto scene = std::make_unique<Scene>(name, clock);
        scene->Add<ProbeComponent>(name, journal);
        return scene;
      });
    }
  }

  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  Journal journal;
  // Declared last and so destroyed first, while the journal that a loaded scene's probe writes to
  // still exists.
  SceneManager manager;
};

TEST_F(SceneManagerTest, LoadReplacesTheCurrentSceneOldOneFirst) {
  EXPECT_EQ(manager.Current(), nullptr);
  manager.Load("menu");
  journal.clear();

  manager.Load("editor");

  ASSERT_NE(manager.Current(), nullptr);
  EXPECT_EQ(manager.Current()->Name(), "editor");
  EXPECT_EQ(journal, (Journal{"menu.Destroyed", "editor.Awake", "editor.OnEnable"}));
}

TEST_F(SceneManagerTest, LoadDuringATickWaitsUntilThatTickHasFinished) {
  manager.Load("menu");
  Scene* menu = manager.Current();
  bool renderedAfterLoad = false;
  bool loaded = false;
  menu->Post([&] {
    manager.Load("editor");
    loaded = true;
    EXPECT_EQ(manager.Current(), menu);
  });
  // Rendering comes after posted work, so a true flag shows that the old scene completed its frame
  // after the Load call.
  menu->onRender.AddListener([&] { renderedAfterLoad = loaded; });
  journal.clear();

  manager.Tick();

  EXPECT_TRUE(renderedAfterLoad);
  EXPECT_EQ(manager.Current()->Name(), "editor");
  const Journal expected = {"menu.Start",     "menu.Update",  "menu.LateUpdate",
                            "menu.Destroyed", "editor.Awake", "editor.OnEnable"};
  EXPECT_EQ(journal, expected);

  journal.clear();
  // The new scene was only awakened and enabled by the previous tick; its first frame calls come
  // now.
  manager.Tick();
  EXPECT_EQ(journal, (Journal{"editor.Start", "editor.Update", "editor.LateUpdate"}));
}

TEST_F(SceneManagerTest, LoadingAnUnknownSceneThrowsAndKeepsTheCurrentOne) {
  manager.Load("menu");

  EXPECT_THROW(manager.Load("settings"), std::invalid_argument);
  EXPECT_EQ(manager.Current()->Name(), "menu");
}

}  // namespace
}  // namespace marvisto::engine
