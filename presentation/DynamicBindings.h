#pragma once

#include "engine/anim/PlayableDirector.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "framework/VAsset.h"

#include <string>
#include <vector>

namespace game
{

/// Rebinds a timeline to the objects of the copy it sits in, so one authored timeline drives any
/// pooled copy's figures. Callers set `componentAttach` of their tracks, then call SwapOwner.
class DynamicBindings : public engine::Behaviour
{
public:
    struct TrackInfo
    {
        /// The track's name on the director.
        std::string key;
        engine::Ref<engine::Object> target;
        /// Bound instead of `target` when set.
        engine::Ref<engine::Object> componentAttach;

        static void Describe(engine::TypeBuilder<TrackInfo>& type);
    };

    struct RefInfo
    {
        /// The exposed reference's name.
        std::string key;
        engine::Ref<engine::Object> target;
        /// A reference asset whose object is used instead of `target` when the asset is set.
        engine::Ref<VAsset> valueAttachRef;

        static void Describe(engine::TypeBuilder<RefInfo>& type);
    };

    engine::Ref<engine::PlayableDirector> playableDirector;
    std::vector<TrackInfo> listTracks;
    std::vector<RefInfo> listRefs;

    static void Describe(engine::TypeBuilder<DynamicBindings>& type);

    void SwapOwner();
    /// Binds every track of the director that the list names to its mapped object.
    void SwapOwnerTracks();
    /// Sets every listed exposed reference.
    void SwapOwnerRefs();
    /// Authoring tool: rebuilds `listTracks` from the director's tracks, keeping attached objects.
    void Refresh();

private:
    void RefreshCacheTracks();
};

} // namespace game
