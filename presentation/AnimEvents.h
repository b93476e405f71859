#pragma once

#include "engine/anim/ClipEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "framework/ActionList.h"

#include <deque>
#include <string>
#include <string_view>

namespace game
{

/// Relays the named events of animation clips to code. A clip event with function "Trigger" and the
/// event name as parameter calls Trigger(name); code adds the actions to run.
///
///     events->RemoveAllAction("finish");
///     events->AddActionEvent("finish", Action([node] { EasyPool::Return(node); }), false);
///
/// With `cleanAfterTrigger` (the default) the actions added by code run for one playback only.
class AnimEvents : public engine::Behaviour, public engine::ClipEventReceiver
{
public:
    struct TriggerInfo
    {
        std::string eventName;
        ActionList callback;
    };

    /// Entries stay in place when others are added (a deque), so an action may add events while it runs.
    std::deque<TriggerInfo> infos;
    bool cleanAfterTrigger = true;

    static void Describe(engine::TypeBuilder<AnimEvents>& type);

    /// The first entry named `eventName` (exact compare); none, or a new entry when `autoAddNew`.
    TriggerInfo* Get(std::string_view eventName, bool autoAddNew);
    TriggerInfo& AddNewInfo(std::string_view eventName);

    /// Adds `callBack` to the entry (created when missing). With `isResetAction` it is removed first,
    /// so it is listed once; without, the same action can be listed twice.
    void AddActionEvent(std::string_view eventName, const Action& callBack, bool isResetAction);
    void RemoveActionEvent(std::string_view eventName, const Action& callback);
    void RemoveAllAction(std::string_view eventName);

    /// Runs the entry's actions; then, with `cleanAfterTrigger`, forgets them. Unknown names do nothing.
    void Trigger(std::string_view eventName);

    void OnClipEvent(const engine::ClipEvent& event) override;
};

} // namespace game
