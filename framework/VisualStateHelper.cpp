#include "VisualStateHelper.h"

#include "VUtils.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game
{

VisualStateHelper& VisualStateHelper::Instance()
{
    if (VisualStateHelper* existing = _instance.Get())
    {
        return *existing;
    }
    engine::Engine& engine = engine::Engine::Current();
    engine::Node& node = engine.GetScenes().GetActiveScene().CreateNode("@VSHelper");
    auto& helper = node.AddComponent<VisualStateHelper>();
    // Awake ran at once (the node is active) unless hooks are held back; claim the place either way.
    _instance = engine::Ref<VisualStateHelper>(&helper);
    engine.GetScenes().KeepAlive(node);
    return helper;
}

void VisualStateHelper::Awake()
{
    if (VisualStateHelper* existing = _instance.Get(); existing != nullptr && existing != this)
    {
        GetEngine().Destroy(this);
        return;
    }
    _instance = engine::Ref<VisualStateHelper>(this);
}

void VisualStateHelper::Update()
{
    // One failing blend must not hold back the others this frame.
    OnUpdate.InvokeEach([] { engine::Log::Warning("Exception: " + VUtils::DescribeCurrentException()); });
}

} // namespace game
