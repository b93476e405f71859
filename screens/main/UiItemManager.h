#pragma once

#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::ui
{
class Button;
class Canvas;
class LayoutElement;
class Text;
} // namespace engine::ui

namespace game
{

struct DeptDetails;
class PrefabModule;
class VisualState;

/// One room row of the statistics panel, built around a row module from the pool: the room's name,
/// income, capacity and level, and its best/worst mark. A locked room's row is hidden and closes up.
class UiItemManager
{
public:
    /// Marks of `m_statusVS`.
    static constexpr int kWorst = 0;
    static constexpr int kOther = 1;
    static constexpr int kBest = 2;

    engine::Ref<PrefabModule> m_Prefab;
    std::shared_ptr<DeptDetails> deptDetails;
    engine::Ref<engine::ui::Text> m_nameStoreTxt;
    engine::Ref<engine::ui::Text> m_productValueTxt;
    engine::Ref<engine::ui::Text> m_profitTxt;
    engine::Ref<engine::ui::Text> m_capacityTxt;
    engine::Ref<engine::ui::Text> m_lvlStore;
    engine::Ref<VisualState> m_statusVS;
    engine::Ref<VisualState> m_vsIcon;
    engine::Ref<engine::ui::Canvas> m_canvas;
    engine::Ref<engine::ui::LayoutElement> m_layout;
    engine::Ref<engine::ui::Button> m_showDeptBtn;

    UiItemManager(PrefabModule* module, std::shared_ptr<DeptDetails> details, std::function<void()> onClickBtn);

    /// Shows or hides the row by the room's unlock state and writes its figures.
    void RefreshStoreManager(bool unlockStore);

    /// The room's income per minute (0 without figures): what the best/worst marks compare.
    double TotalProductValue() const;

    const std::string& DeptId() const;

    /// The icon look of a room id: 5 for "STORE06" down to 1 for "STORE02", 0 for any other id.
    static int IconState(const std::string& deptId);
    /// "{0}{1} Room": the name in lower case with its first character in upper case.
    static std::string RoomName(const std::string& name);
};

} // namespace game
