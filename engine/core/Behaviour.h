#pragma once

#include "Component.h"
#include "Routine.h"

namespace engine
{

/// A component with an enabled switch and routines. Disabling it calls OnDisable and skips its
/// updates; its routines keep running until its node is deactivated or destroyed.
class Behaviour : public Component
{
public:
    bool IsEnabled() const override { return _enabled; }

    void SetEnabled(bool enabled);

    /// Runs the routine's first segment at once; it then resumes in the engine's routine phase.
    /// A behaviour whose node is inactive cannot start one: the handle is empty and a warning is logged.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

private:
    bool _enabled = true;
};

} // namespace engine
