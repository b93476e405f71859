#pragma once

#include "StateInitializationLoad.h"
#include "ViewLoading.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "framework/FloatAsset.h"

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

namespace game
{

class GlobalVA;
class Vexa_Controller;

/// What the two loading scenes share: the loading screen's opening, the progress value, the state,
/// and the steps both take to set up the registry and the player state and to hand over to the game
/// scene once its root is ready.
class LoadingSequence : public engine::Behaviour
{
public:
    static constexpr int kGameScene = 3;

    engine::Ref<ViewLoading> viewLoading;
    engine::Ref<FloatAsset> percentLoading;
    engine::Ref<GlobalVA> globalVa;
    StateInitializationLoad stateInitializationLoad = StateInitializationLoad::LoadConfig;
    engine::Ref<engine::AudioListener> audioListener;

    void Start() override;

    /// Restarts the loading from its first state.
    virtual void StartComponent() = 0;
    void UpdateUiLoadingPercent(float percent);
    void SetStateInitializationLoad(StateInitializationLoad state);

    /// The progress shown (0 without a progress asset).
    float Percent() const;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& type)
    {
        type.template Field<engine::Ref<ViewLoading>>("viewLoading", &T::viewLoading)
            .template Field<engine::Ref<FloatAsset>>("percentLoading", &T::percentLoading)
            .template Field<engine::Ref<GlobalVA>>("globalVa", &T::globalVa)
            .template Field<engine::Ref<engine::AudioListener>>("audioListener", &T::audioListener);
    }

protected:
    /// Restarts `ProcessingLoad`.
    void RestartProcessingLoad();
    virtual engine::Routine ProcessingLoad() = 0;

    /// `Init` (or `ReInit`) of the registry; once it reports initialised, the design queries; a frame.
    engine::Routine SetUpRegistry(bool again);
    /// Loads the player state and waits until it is loaded; a frame.
    engine::Routine LoadPlayerState();
    /// Loads the game scene beside this one, waits for its root, starts it and waits until it is
    /// ready, moving the bar by 0.01 a frame up to 0.97 meanwhile when `creep`.
    engine::Routine StartGameScene(bool uiStartGame, bool creep);
    /// The ready root; throws when it went away before it was ready.
    static Vexa_Controller& ReadyRoot();
    /// The game's cameras take over from this scene's listener.
    void HandOver(Vexa_Controller& root);

    static void Event(const std::string& name);

    /// Runs the named steps of the sequences in the order given (e.g. "ParkingLotUIInfoAsset.RefreshParkingInfo",
    /// "MapManager.ApplyEvnConfig"); a step whose owner the game has not built yet is skipped and logged
    /// once by name. The steps and their calls are one table in LoadingSequence.cpp.
    void RunSteps(std::initializer_list<std::string_view> names);

    engine::RoutineHandle _processingLoad;

private:
    engine::Routine Opening();

    /// The skipped steps already logged by this sequence.
    std::set<std::string, std::less<>> _notBuiltLogged;
};

} // namespace game
