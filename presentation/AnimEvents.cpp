/*
 * Keeps a list of actions per event name and runs it when an animation clip event arrives.
 * OnClipEvent filters the clip's events and passes the name to Trigger, which finds the entry
 * through Get and invokes its actions. Adding or removing an action creates a missing entry, while
 * triggering and clearing leave the set of entries as it is.
 */
#include "presentation/AnimEvents.h"

namespace game
{

void AnimEvents::Describe(engine::TypeBuilder<AnimEvents>& type)
{
    // The entries exist for code-added actions only, so the event names are not authored.
    type.Field("cleanAfterTrigger", &AnimEvents::cleanAfterTrigger);
}

AnimEvents::TriggerInfo* AnimEvents::Get(std::string_view eventName, bool autoAddNew)
{
    for (TriggerInfo& info : infos)
    {
        if (info.eventName == eventName)
        {
            return &info;
        }
    }
    return autoAddNew ? &AddNewInfo(eventName) : nullptr;
}

AnimEvents::TriggerInfo& AnimEvents::AddNewInfo(std::string_view eventName)
{
    infos.push_back(TriggerInfo{.eventName = std::string(eventName), .callback = {}});
    return infos.back();
}

void AnimEvents::AddActionEvent(std::string_view eventName, const Action& callBack, bool isResetAction)
{
    TriggerInfo* info = Get(eventName, true);
    if (isResetAction)
    {
        info->callback.Remove(callBack);
    }
    info->callback.Add(callBack);
}

void AnimEvents::RemoveActionEvent(std::string_view eventName, const Action& callback)
{
    // Get creates an empty entry for an unknown name, so the pointer is not null here; triggering
    // such an entry runs nothing.
    Get(eventName, true)->callback.Remove(callback);
}

void AnimEvents::RemoveAllAction(std::string_view eventName)
{
    if (TriggerInfo* info = Get(eventName, false))
    {
        info->callback.Clear();
    }
}

void AnimEvents::Trigger(std::string_view eventName)
{
    TriggerInfo* info = Get(eventName, false);
    if (info == nullptr)
    {
        return;
    }
    info->callback.Invoke();
    if (cleanAfterTrigger)
    {
        // Clearing waits until the whole list has run, so it also drops an action added to this
        // entry meanwhile.
        info->callback.Clear();
    }
}

void AnimEvents::OnClipEvent(const engine::ClipEvent& event)
{
    if (event.function == "Trigger")
    {
        Trigger(event.parameter);
    }
}

} // namespace game
