#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "framework/FloatAsset.h"

namespace engine
{
class Animator;
}

namespace engine::ui
{
class RectTransform;
class Text;
} // namespace engine::ui

namespace game
{

/// The loading screen: a bar whose horizontal upper anchor follows `percentLoading` (clamped to 0..1)
/// and a "Loading ..." text that cycles its dots every half second.
class ViewLoading : public engine::Behaviour
{
public:
    engine::Ref<FloatAsset> percentLoading;
    engine::Ref<engine::ui::RectTransform> m_processBarTrans;
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::ui::Text> m_txtLoading;

    /// An empty bar and a progress of 0.
    void StartComponent();
    /// Fires the show trigger and restarts the text.
    void ShowAnim();
    /// Stops the text and stops following the progress.
    void CleanEvent();
    void HandleUpdatePercentLoading();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<ViewLoading>& type);

private:
    engine::Routine LoadingText();
    void Listen(bool listen);

    engine::RoutineHandle _textRoutine;
    bool _listening = false;
};

} // namespace game
