#pragma once

#include <nlohmann/json.hpp>

namespace game
{

/// The tutorial part of the state dump: `tutorial` with the stored step (`id`, `type`), `finished`, the
/// engine's `timeScale`, the controller's `advances`, whether this player saw the opening
/// (`openingPlayed`), the dialog (`dialog`: `shown`, `text`, `speaker`, `skip`, `gesture`, `hand`,
/// `cover`, `black`) and the guide arrow (`arrow`: `shown`, `position`).
class TutorialDump
{
public:
    static void Write(nlohmann::json& dump);
};

} // namespace game
