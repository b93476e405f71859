#pragma once

#include "LoadingSequence.h"

namespace game
{

/// The loading scene of every start: sets up the registry, the design tables, the player state and
/// its models, starts the audio and loads the game scene beside itself, then hands over and unloads.
/// One analytics event per state.
class InitializationControl : public LoadingSequence
{
public:
    static constexpr int kOwnScene = 2;
    /// The authored pause before the first state, in game seconds.
    static constexpr float kFirstWaitSeconds = 2.5f;

    void StartComponent() override;
    /// Progress = clamp(current + addValue, 0, max).
    void UpdateUiLoadingAutoIncreasePercent(float addValue, float max);

    static void Describe(engine::TypeBuilder<InitializationControl>& type);

protected:
    engine::Routine ProcessingLoad() override;
};

} // namespace game
