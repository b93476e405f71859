/*
 * Moves a timeline's track bindings and exposed references onto the objects listed in this
 * component. Both lists are keyed by name. SwapOwner pushes them onto the director, tracks first
 * and then references, while Refresh works the other way for tracks and rebuilds their list from
 * what the director is bound to. Without a director, these calls leave everything as it is.
 */
#include "presentation/DynamicBindings.h"

#include "framework/VRefT.h"

#include <map>

namespace game
{

void DynamicBindings::TrackInfo::Describe(engine::TypeBuilder<TrackInfo>& type)
{
    type.Field("key", &TrackInfo::key)
        .Field("target", &TrackInfo::target)
        .Field("componentAttach", &TrackInfo::componentAttach);
}

void DynamicBindings::RefInfo::Describe(engine::TypeBuilder<RefInfo>& type)
{
    type.Field("key", &RefInfo::key)
        .Field("target", &RefInfo::target)
        .Field("valueAttachRef", &RefInfo::valueAttachRef);
}

void DynamicBindings::Describe(engine::TypeBuilder<DynamicBindings>& type)
{
    type.Field("playableDirector", &DynamicBindings::playableDirector)
        .Field("listTracks", &DynamicBindings::listTracks)
        .Field("listRefs", &DynamicBindings::listRefs);
}

void DynamicBindings::SwapOwner()
{
    SwapOwnerTracks();
    SwapOwnerRefs();
}

void DynamicBindings::SwapOwnerTracks()
{
    engine::PlayableDirector* director = playableDirector.Get();
    if (director == nullptr)
    {
        return;
    }
    std::map<std::string, engine::Object*, std::less<>> bound;
    for (const TrackInfo& info : listTracks)
    {
        // If a key is listed twice, the later entry wins. An entry with neither object set still
        // goes into the map, so its track is bound to null rather than skipped.
        bound[info.key] = info.componentAttach ? info.componentAttach.Get() : info.target.Get();
    }
    for (size_t i = 0; i < director->GetTrackCount(); ++i)
    {
        auto found = bound.find(director->tracks[i].name);
        // Tracks that the list does not name keep the binding they have.
        if (found != bound.end())
        {
            director->SetGenericBinding(static_cast<int>(i), found->second);
        }
    }
}

void DynamicBindings::SwapOwnerRefs()
{
    engine::PlayableDirector* director = playableDirector.Get();
    if (director == nullptr)
    {
        return;
    }
    for (const RefInfo& info : listRefs)
    {
        // An asset that does not implement IVRef counts as unset, and the target is used. One that
        // does decides the value alone, even if its current object is null.
        auto* reference = dynamic_cast<IVRef*>(info.valueAttachRef.Get());
        director->SetReferenceValue(info.key, reference ? reference->currentRefObject() : info.target.Get());
    }
}

void DynamicBindings::Refresh()
{
    RefreshCacheTracks();
}

void DynamicBindings::RefreshCacheTracks()
{
    engine::PlayableDirector* director = playableDirector.Get();
    if (director == nullptr)
    {
        return;
    }
    // This lookup has to be filled before listTracks is cleared, because the list is its only
    // source.
    std::map<std::string, engine::Ref<engine::Object>, std::less<>> attached;
    for (const TrackInfo& info : listTracks)
    {
        attached[info.key] = info.componentAttach;
    }
    listTracks.clear();
    for (size_t i = 0; i < director->GetTrackCount(); ++i)
    {
        const std::string& name = director->tracks[i].name;
        engine::Object* binding = director->GetGenericBinding(static_cast<int>(i));
        auto remembered = attached.find(name);
        bool hasRemembered = remembered != attached.end() && remembered->second;
        // A track is dropped only if it has no binding and its old entry had no attached object. A
        // key whose attached object was unset counts as not remembered.
        if (binding == nullptr && !hasRemembered)
        {
            continue;
        }
        listTracks.push_back(TrackInfo{
            .key = name,
            .target = engine::Ref<engine::Object>(binding),
            .componentAttach = hasRemembered ? engine::Ref<engine::Object>(binding) : engine::Ref<engine::Object>()});
    }
}

} // namespace game
