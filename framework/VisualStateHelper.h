#pragma once

#include "ActionList.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game
{

/// Drives the visual states' blends: calls `OnUpdate` once per frame in the components' update pass.
/// Made on first use as the node "@VSHelper", kept across scene loads; a second helper removes itself.
class VisualStateHelper : public engine::Behaviour
{
public:
    ActionList OnUpdate;

    /// The helper of the running engine, made when there is none.
    static VisualStateHelper& Instance();

    static VisualStateHelper* Find() { return _instance.Get(); }

    void Awake() override;
    void Update() override;

private:
    static inline engine::Ref<VisualStateHelper> _instance;
};

} // namespace game
