#pragma once

#include "engine/core/Engine.h"
#include "framework/VAssetLibrary.h"
#include "gamedata/DesignParse.h"
#include "gamedata/GameDataAssets.h"
#include "gamedata/GlobalVA.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game::test
{

/// An engine over the authored assets with the registry loaded and initialised, and the design
/// queries' caches filled, as the loading sequence leaves them.
class GameDataWorld
{
public:
    GameDataWorld() : engine({.assetsDir = BOXGYM_ASSETS_DIR}), library(engine.GetService<VAssetLibrary>())
    {
        GameDataAssets::Register(library);
        registry = library.Get<GlobalVA>("global_va");
        if (registry)
        {
            registry->ReInit();
            DesignParse::Init();
        }
        DesignParse::SetCurrentStudioConfig(1, 1000);
    }

    /// Replaces a table's rows by `tsv` (a header line first), then refreshes the caches.
    template <class Table>
    static void Replace(Table* table, const std::string& tsv)
    {
        ASSERT_NE(table, nullptr);
        table->readOnly = false;
        table->FromTSV(tsv);
        DesignParse::Init();
    }

    engine::Engine engine;
    VAssetLibrary& library;
    GlobalVA* registry = nullptr;
};

} // namespace game::test
