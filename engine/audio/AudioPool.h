#pragma once

#include "AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace engine
{

/// A pooled one-shot player: each play takes an idle source from its child nodes, adds one while
/// under `capacity`, and otherwise reuses the source that started longest ago.
///
///     AudioSource& player = pool.PlayOneShot(*clip);
///     player.spatialBlend = 0.0f;   // the caller adjusts the player it got
class AudioPool : public Behaviour
{
public:
    /// Most sources the pool makes. [Limit: >= 1]
    int capacity = 8;

    static void Describe(TypeBuilder<AudioPool>& type) { type.Field("capacity", &AudioPool::capacity); }

    /// Plays `clip` once at `volume` from a pooled source at this node's position. The source is
    /// borrowed: it plays until the clip ends or the pool needs it again.
    AudioSource& PlayOneShot(AudioClip& clip, float volume = 1.0f);

    size_t CountSources() const { return _sources.size(); }

private:
    std::vector<Ref<AudioSource>> _sources;
};

} // namespace engine
