#pragma once

#include "ActionList.h"
#include "LocalizeV2.h"
#include "SystemLanguage.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <map>
#include <optional>
#include <string>

namespace game
{

/// The localisation's run-wide state: the initialised table, the language-change callbacks and the
/// monitored UI texts. One per engine, so each run (and each test) starts without a table.
class LocalizeV2Statics : public engine::EngineService
{
public:
    explicit LocalizeV2Statics(engine::Engine& /*engine*/) {}

    struct Monitor
    {
        engine::Ref<engine::ui::Text> text;
        std::string locId;
    };

    engine::Ref<LocalizeV2> _api;
    bool _inited = false;
    bool _isPlayMode = false;
    /// Runs after a language change.
    ActionList OnChange;
    /// By the text's instance id.
    std::map<int, Monitor> _monitorDict;
    /// Test seam: the device language; read from the environment when unset.
    std::optional<SystemLanguage> deviceLanguage;
};

} // namespace game
