/*
 * Rewinds and plays the slot's timeline if training is under way, and succeeds even when there is
 * nothing to play.
 */
#include "CustomerPlayAnimationBuyingRoom04.h"

#include "SlotInterface.h"
#include "engine/anim/PlayableDirector.h"

namespace game
{

engine::TaskStatus CustomerPlayAnimationBuyingRoom04::OnUpdate()
{
    SlotInterface* tool = trainR04.Get() == 1 ? Tool() : nullptr;
    if (engine::PlayableDirector* director = tool ? tool->m_playableDirector.Get() : nullptr)
    {
        director->SetTime(0.0);
        director->Stop();
        // ReleaseWithTimeline disables the director when a pair breaks up, so it must be enabled
        // again before Play.
        director->SetEnabled(true);
        director->Play();
    }
    return engine::TaskStatus::Success;
}

} // namespace game
