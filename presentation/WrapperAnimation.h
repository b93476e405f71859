#pragma once

#include "engine/anim/ClipEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{
class LegacyAnimation;
}

namespace game
{

/// Plays the clips of a legacy animation by index (`arrState` holds their names), once or looping,
/// with a callback run by the end-of-clip event: a clip event whose function is "HandlePlayEndClip"
/// on the animated node.
class WrapperAnimation : public engine::Behaviour, public engine::ClipEventReceiver
{
public:
    engine::Ref<engine::LegacyAnimation> targetAnimation;
    std::vector<std::string> arrState;
    /// Index of the clip played last; -1 before the first.
    int currentIndex = -1;
    /// Clip index for TestPlay (authoring).
    int indexNumber = 0;

    /// Plays clip `indexClip` once. Ignored for an index outside `arrState`, or for the clip played
    /// last unless `force`.
    void Play(int indexClip, bool force = false);
    /// The same, looping.
    void PlayLoop(int indexClip, bool force = false);
    /// Play, keeping `callback` for the end of the clip when the clip started; an ignored call leaves
    /// the previous callback in place.
    void PlayWithCallBack(int indexClip, std::function<void()> callback, bool force = false);
    /// Runs the kept callback once and forgets it.
    void HandlePlayEndClip();

    /// Authoring: takes the animation on the same node when none is set, switches off its automatic
    /// and physics-timed play and lists its clip names in `arrState`.
    void StartDev();

    void DevCache() { StartDev(); }

    void TestPlay() { Play(indexNumber, false); }

    void OnClipEvent(const engine::ClipEvent& event) override;

    static void Describe(engine::TypeBuilder<WrapperAnimation>& type);

private:
    bool PlayClip(int indexClip, bool force, bool loop);

    std::function<void()> _callBackWhenEndClip;
};

} // namespace game
