#pragma once

#include "LoadingSequence.h"

namespace game
{

/// The loading scene of the move to the second studio: sets the registry and the player state up
/// again for the new studio, loads the game scene beside itself without the start-of-game screens,
/// then hands over and unloads. It sends no analytics events of its own.
class LoadingControl : public LoadingSequence
{
public:
    static constexpr int kOwnScene = 4;
    /// The authored pause before the first state, in game seconds.
    static constexpr float kFirstWaitSeconds = 2.5f;

    void StartComponent() override;

    static void Describe(engine::TypeBuilder<LoadingControl>& type);

protected:
    engine::Routine ProcessingLoad() override;
};

} // namespace game
