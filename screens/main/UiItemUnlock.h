#pragma once

#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::ui
{
class Button;
class Text;
} // namespace engine::ui

namespace game
{

class ButtonAnimation;
struct DeptDetails;
class PrefabModule;
class VisualState;

/// One room tile of the statistics panel's Build tab: unlocked or locked with its unlock price; a
/// tap opens the room's panel.
class UiItemUnlock
{
public:
    static constexpr int kLocked = 0;
    static constexpr int kUnlocked = 1;

    engine::Ref<PrefabModule> m_Prefab;
    std::shared_ptr<DeptDetails> deptDetails;
    engine::Ref<VisualState> m_deptVS;
    engine::Ref<engine::ui::Text> m_moneyUnlockTxt;
    engine::Ref<engine::ui::Button> m_moneyUnlockBtn;
    engine::Ref<ButtonAnimation> _btnAnim;

    UiItemUnlock(PrefabModule* module, std::shared_ptr<DeptDetails> details, std::function<void()> onClickBtn);

    /// The look by the unlock state; a locked tile shows its price, in its normal look when the
    /// player can pay it and its disabled look otherwise.
    void RefreshStoreManager(bool unlockStore);

    const std::string& DeptId() const;
};

} // namespace game
