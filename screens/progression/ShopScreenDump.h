#pragma once

#include <nlohmann/json.hpp>

namespace engine
{
class Engine;
}

namespace game
{

/// The shop, settings and rating part of the state dump: `settings` (`sound`, `music`, `vibration`),
/// `rated`, `linksOpened` (the addresses handed to the link opener this run), `shop` (`lastPack`,
/// `popup`) and `rating` (`shown`, `content`).
class ShopScreenDump
{
public:
    static void Write(nlohmann::json& dump, engine::Engine& engine);
};

} // namespace game
