#pragma once

#include "engine/core/Behaviour.h"

namespace game
{

/// Authoring marker of the localisation tools; does nothing in a run.
class UpdatePrefabLocallize : public engine::Behaviour
{};

} // namespace game
