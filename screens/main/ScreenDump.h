#pragma once

#include <nlohmann/json.hpp>

namespace game
{

/// The screens' part of the state dump: `screens` (the visible views, `hasViewIsShow`,
/// `hasRenderCameraGame`) and `mainScreen` (the top bar's texts).
class ScreenDump
{
public:
    static void Write(nlohmann::json& dump);
};

} // namespace game
