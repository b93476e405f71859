/*
 * Registers the game's types on an engine given just the assets folder, then checks that
 * `ViewBase` can be looked up by name.
 */
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace game::test
{

TEST(ProgressionTypesTest, TheGameRegistersTheProgressionScreensWithoutClashingNames)
{
    engine::Log::SetEcho(false);
    engine::Engine engine({.assetsDir = BOXGYM_ASSETS_DIR});
    app::GameSetup::RegisterTypes(engine);
    EXPECT_TRUE(engine.GetTypes().Find("ViewBase") != nullptr);
}

} // namespace game::test
