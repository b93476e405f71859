/*
 * Plays the notices in rotation through a command. RegisterApi adds the command and builds the
 * pool, and each request then plays the entry at _indexShowNoAds and moves the index on, wrapping
 * at the pool's real size.
 */
#include "InfoNotifyManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"

#include <algorithm>

namespace game
{
namespace
{

constexpr std::string_view kDefault = "Default";
constexpr std::string_view kIsShow = "_isShow";

} // namespace

void InfoNotify::Cache(PrefabModule& module)
{
    animator = module.GetElementT<engine::Animator>("animator");
    Clear();
}

void InfoNotify::Clear()
{
    if (engine::Animator* target = animator.Get())
    {
        // Starting at time 0 rewinds a notice that is still playing, and the reset drops a trigger
        // left from an earlier Show.
        target->Play(kDefault, 0, 0.0f);
        target->ResetTrigger(kIsShow);
    }
}

void InfoNotify::Show()
{
    Clear();
    if (engine::Animator* target = animator.Get())
    {
        target->SetTrigger(kIsShow);
    }
}

void InfoNotifyManager::RegisterApi()
{
    // The command holds a Ref instead of a plain pointer and asks it on each call; with the
    // manager gone it does nothing and still answers true.
    engine::Ref<InfoNotifyManager> self(this);
    ApiSystem::AddCommand(
        CMD_InfoNotifyNoAds,
        CommandHandler([self](ArgList) -> Dynamic {
            if (InfoNotifyManager* manager = self.Get())
            {
                manager->ShowNoAdsInfo();
            }
            return true;
        }),
        true);
    Preload();
}

void InfoNotifyManager::Preload()
{
    // Emptying the list first keeps a second call from adding the same notices again. Without a
    // placed notice the pool stays empty.
    poolNoAdsNotify.clear();
    PrefabModule* placed = noAdsPrefab.Get();
    if (placed == nullptr)
    {
        return;
    }
    poolNoAdsNotify.emplace_back().Cache(*placed);
    for (int copy = 1; copy < kPoolSize; ++copy)
    {
        engine::Node* node = GetEngine().Instantiate(placed->GetNode(), &GetNode());
        PrefabModule* module = node ? node->GetComponent<PrefabModule>() : nullptr;
        // A copy without the module is left out, so the pool can hold fewer than kPoolSize
        // entries.
        if (module != nullptr)
        {
            poolNoAdsNotify.emplace_back().Cache(*module);
        }
    }
}

void InfoNotifyManager::ShowNoAdsInfo()
{
    engine::ui::Canvas* canvas = thisCanvas.Get();
    if (canvas != nullptr && !canvas->IsEnabled())
    {
        canvas->SetEnabled(true);
    }
    if (poolNoAdsNotify.empty())
    {
        return;
    }
    const int size = static_cast<int>(poolNoAdsNotify.size());
    // The index is a public, described field and may lie outside the pool: 7 with three entries
    // becomes 2, and the next request plays 0.
    _indexShowNoAds = std::clamp(_indexShowNoAds, 0, size - 1);
    poolNoAdsNotify[static_cast<size_t>(_indexShowNoAds)].Show();
    _indexShowNoAds = (_indexShowNoAds + 1) % size;
}

void InfoNotifyManager::Describe(engine::TypeBuilder<InfoNotifyManager>& type)
{
    type.Field("noAdsPrefab", &InfoNotifyManager::noAdsPrefab)
        .Field("thisCanvas", &InfoNotifyManager::thisCanvas)
        .Field("_indexShowNoAds", &InfoNotifyManager::_indexShowNoAds);
}

} // namespace game
