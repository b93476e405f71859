#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// The scene's place for the second attribution service. It does nothing: no events go to that
/// service, and "CMD_Analytic_LogEventAdjust" has no handler.
class Zeqo_Adjust : public engine::Behaviour
{
public:
    static void Describe(engine::TypeBuilder<Zeqo_Adjust>&) {}
};

} // namespace game
