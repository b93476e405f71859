/*
 * Plays one-shot sounds on a limited set of child audio sources, reusing an idle one first, then
 * adding a new one, and at capacity cutting off the one started longest ago.
 */
#include "AudioPool.h"

#include "engine/core/Node.h"

#include <algorithm>

namespace engine
{

AudioSource& AudioPool::PlayOneShot(AudioClip& clip, float volume)
{
    // Drops sources destroyed elsewhere, since the loops below dereference every entry.
    std::erase_if(_sources, [](const Ref<AudioSource>& ref) { return !ref; });
    AudioSource* chosen = nullptr;
    for (const Ref<AudioSource>& ref : _sources)
    {
        // A paused source still counts as busy.
        if (!ref->IsPlaying() && !ref->IsPaused())
        {
            chosen = ref.Get();
            break;
        }
    }
    // At least one source is allowed even for a capacity of 0, so the search below never runs on
    // an empty list.
    if (!chosen && static_cast<int>(_sources.size()) < std::max(capacity, 1))
    {
        Node& child = GetNode().CreateChild("OneShot " + std::to_string(_sources.size()));
        chosen = &child.AddComponent<AudioSource>();
        _sources.emplace_back(chosen);
    }
    if (!chosen)
    {
        auto oldest = std::min_element(_sources.begin(), _sources.end(), [](const auto& a, const auto& b) {
            return a->_startOrder < b->_startOrder;
        });
        chosen = oldest->Get();
        chosen->Stop();
    }
    chosen->clip = &clip;
    chosen->volume = volume;
    chosen->loop = false;
    chosen->Play();
    return *chosen;
}

} // namespace engine
