/*
 * Registers the UI-side presentation components with the engine's type registry. The engine's own
 * UI types go in first, then each component goes through RegisterOnce, which skips names already
 * present, so repeated calls add nothing twice.
 */
#include "presentation/PresentationTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "presentation/ButtonAnimation.h"
#include "presentation/HoldButton.h"
#include "presentation/LookAt.h"
#include "presentation/NonDrawingGraphicExtension.h"
#include "presentation/OptimizeLayoutUI.h"
#include "presentation/ParticleControl.h"
#include "presentation/ProgressTargetTransitionFollowCircle.h"
#include "presentation/ProgressTargetVisualState.h"
#include "presentation/TransitionFollowCircle.h"
#include "presentation/TutorialHandControl.h"
#include "presentation/WrapperAnimation.h"

namespace game
{

namespace
{

// A name that is already registered keeps its entry whatever T is, so two different types must not
// share a name.
template <class T>
void RegisterOnce(engine::TypeRegistry& types, const char* name)
{
    if (types.Find(name) == nullptr)
    {
        types.Register<T>(name);
    }
}

} // namespace

void RegisterPresentationTypes(engine::TypeRegistry& types)
{
    // The UI bases (graphics, progress targets) first: derived entries copy their fields.
    engine::ui::UiTypes::Register(types);
    // New components belong after the UI registration above, and after any component they take as
    // their base.
    RegisterOnce<ButtonAnimation>(types, "ButtonAnimation");
    RegisterOnce<HoldButton>(types, "HoldButton");
    RegisterOnce<OptimizeLayoutUI>(types, "OptimizeLayoutUI");
    RegisterOnce<ParticleControl>(types, "ParticleControl");
    RegisterOnce<WrapperAnimation>(types, "WrapperAnimation");
    RegisterOnce<TransitionFollowCircle>(types, "TransitionFollowCircle");
    RegisterOnce<ProgressTargetTransitionFollowCircle>(types, "ProgressTargetTransitionFollowCircle");
    RegisterOnce<ProgressTargetVisualState>(types, "ProgressTargetVisualState");
    RegisterOnce<NonDrawingGraphicExtension>(types, "NonDrawingGraphicExtension");
    RegisterOnce<TutorialHandControl>(types, "TutorialHandControl");
    // Also registered by RegisterPresentationFxTypes; the lookup makes the order of the two
    // functions irrelevant for this entry.
    RegisterOnce<SDK::LookAt>(types, "LookAt");
}

} // namespace game
