// The battle's numbers: stats, gestures, damage, stamina.
#include "BossController.h"
#include "BoxingRingManager.h"
#include "MainCharController.h"
#include "engine/camera/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "gamedata/DesignParse.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "gamedata/ViewBoxingRingUI.h"
#include "gym/MapManager.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace game
{

namespace
{

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

/// The department's level plus one: 0 while it is locked (level -1).
float LevelPlusOne(const char* dept)
{
    return static_cast<float>(ApiSystem::Execute<int>(UserInfo::CMD_GetLevelDept, std::string(dept)) + 1);
}

} // namespace

// The component's own asset is tried before the one held by GlobalVA, which is asked for only once
// GlobalVA is initialised. The returned pointer is not an owning one and can be null, so each
// caller checks it before touching the battle's numbers.
ViewBoxingRingUI* BoxingRingManager::Record() const
{
    ViewBoxingRingUIAsset* asset = viewBoxingRingUIAsset.Get();
    if (asset == nullptr && GlobalVA::isInited())
    {
        asset = GlobalVA::viewBoxingRingUIAsset();
    }
    if (asset == nullptr)
    {
        if (!_reportedNoRecord)
        {
            // The method is const, yet it has to remember that the error was logged. Without the
            // flag, the stamina regeneration would repeat the message on each call.
            const_cast<BoxingRingManager*>(this)->_reportedNoRecord = true;
            engine::Log::Error("BoxingRingManager: no battle record (viewBoxingRingUIAsset); no battle can run");
        }
        return nullptr;
    }
    return asset->Value().get();
}

bool BoxingRingManager::InjectLogicTutorial()
{
    return !ApiSystem::Execute<bool>(UserInfo::CMD_CheckFinishTutorial) &&
           MapManager::CheckCurrentTutorialMatch("INTRO", "A97");
}

// A failed load leaves stage, round and the fighters' numbers in the record as they were; with a
// record at hand, only idBoss changes. A good load refills both HP and stamina bars and puts the
// round back to 1.
bool BoxingRingManager::LoadConfig()
{
    ViewBoxingRingUI* record = Record();
    if (record == nullptr)
    {
        return false;
    }
    const int id = ApiSystem::Execute<int>(UserInfo::CMD_Boss_GetCurrentBossId);
    // The main character's row is looked up one below the boss id, and never below 0: boss id 3
    // asks for 2, while ids 1 and 0 both ask for 0. The boss is looked up by the id itself.
    const DsMainCharHpAndPower* main = DesignParse::GetMainInfo(std::max(id - 1, 0));
    const DsBossHpAndPower* boss = DesignParse::GetCurrentBossInfo(id);
    if (main == nullptr || boss == nullptr)
    {
        engine::Log::Warning(
            std::string("BoxingRingManager: ") +
            (boss == nullptr ? "ds_boss_hp_and_power has no row for boss id " + std::to_string(id)
                             : "ds_main_char_hp_and_power has no rows") +
            "; no battle opens");
        // Clearing the id keeps the record from still naming the boss of an earlier load.
        record->idBoss = 0;
        return false;
    }
    const float l1 = LevelPlusOne("STORE01");
    // This level lowers the stamina cost ratio: level 99 gives l2 = 100, and 100 / -10000 + 1 =
    // 0.99. The max further down keeps the ratio from going negative once l2 passes 10000.
    const float l2 = LevelPlusOne("STORE02");
    const float l3 = LevelPlusOne("STORE03");
    const float l4 = LevelPlusOne("STORE04");
    const float l5 = LevelPlusOne("STORE05");
    const float l6 = LevelPlusOne("STORE06");
    record->maxHPMain = main->hp + l1;
    record->currentHPMain = record->maxHPMain;
    record->normalizeHpMain = 1.0f;
    record->normalizeStaminaMain = 1.0f;
    // One department strengthens all three punches at once, on top of the one that each punch has
    // for itself. With l5 = 3 and l6 = 4 the hook gains 0.3 + 0.4 = 0.7 over its table value.
    const float s = l6 * 0.1f;
    record->powerHookMain = (l5 * 0.1f + main->powerHook) + s;
    record->powerJabMain = (l3 * 0.1f + main->powerJab) + s;
    record->powerCrossPunchMain = (l4 * 0.1f + main->powerCrossPunch) + s;
    // In floating point: a whole-number division would always give 1.
    record->ratioStaminaCost = std::max(l2 / -10000.0f + 1.0f, 0.0f);
    record->maxHPBoss = boss->hp;
    record->currentHPBoss = boss->hp;
    record->normalizeHpBoss = 1.0f;
    record->normalizeStaminaBoss = 1.0f;
    record->powerHookBoss = boss->powerHook;
    record->powerJabBoss = boss->powerJab;
    record->powerCrossPunchBoss = boss->powerCrossPunch;
    // This points into the design table's row instead of copying it, so the row has to stay alive
    // for as long as the record is read.
    record->rewardMoney = &boss->rewardMoney;
    record->idBoss = id;
    record->counterTap = 0;
    // The stage is the boss id itself, so the two can't drift apart.
    stage = id;
    round = 1;
    return true;
}

namespace
{

/// The tutorial's opening is teaching one gesture: it happens in the first mob round, long before the duel.
bool TutorialGestureStep()
{
    return MainCharController::InjectLogicTutorial1() || MainCharController::InjectLogicTutorial2() ||
           MainCharController::InjectLogicTutorial3() || MainCharController::InjectLogicTutorial4();
}

} // namespace

// Hands each gesture event to the matching callback of the main character; messages with other
// names are ignored. It doesn't touch counterTap, which HandleActionTap raises.
void BoxingRingManager::OnMessage(const engine::ui::UiMessage& message)
{
    // Before the duel the gesture events would be dropped, and the taught swipes could never be made.
    if (message.name.empty() || !(_startTakeEvent || TutorialGestureStep()))
    {
        return;
    }
    MainCharController* main = m_mainCharCurrent.Get();
    if (main == nullptr)
    {
        return;
    }
    if (message.name == GEMessageName::Boxing_SwipeLeft)
    {
        main->CallbackUserSwipeLeft();
    }
    else if (message.name == GEMessageName::Boxing_SwipeRight)
    {
        main->CallbackUserSwipeRight();
    }
    else if (message.name == GEMessageName::Boxing_SwipeUp)
    {
        main->CallbackUserSwipeUp();
    }
    else if (message.name == GEMessageName::Boxing_Tap)
    {
        main->CallbackUserTap();
    }
}

// Works from the moment a battle is open, not just in the duel: the check is on _openBattle, and
// the callbacks are called directly, past the gate in OnMessage. True means the tap was taken,
// even when no random punch followed.
bool BoxingRingManager::HandleActionTap(const engine::GestureRecord& touch)
{
    MainCharController* main = m_mainCharCurrent.Get();
    if (!_openBattle || main == nullptr)
    {
        return false;
    }
    if (ViewBoxingRingUI* record = Record())
    {
        // Never negative: the count stops at the largest int.
        record->counterTap =
            record->counterTap == std::numeric_limits<int>::max() ? record->counterTap : record->counterTap + 1;
    }
    if (TutorialGestureStep())
    {
        // The tap has reached the boxer as a tap through its gesture event; a random punch here would
        // complete the next gesture step unasked.
        return true;
    }
    const float x = touch.position.x;
    const float width = static_cast<float>(engine::Screen::Width());
    // One draw decides the punch: up to 0.2 a swipe up, up to 0.6 a side swipe, above that a tap,
    // so about 20, 40 and 40 percent. Only the side swipe looks at the touch position: r = 0.45
    // with x = 300 on a screen 1000 wide gives a left swipe, and the exact middle also counts as
    // left.
    const float r = Random01();
    if (r <= 0.2f)
    {
        main->CallbackUserSwipeUp();
    }
    else if (r <= 0.6f)
    {
        if (x <= width * 0.5f)
        {
            main->CallbackUserSwipeLeft();
        }
        else
        {
            main->CallbackUserSwipeRight();
        }
    }
    else
    {
        main->CallbackUserTap();
    }
    return true;
}

// --- Hits ---

void BoxingRingManager::MainCharGetHit(Hit hit, float damage)
{
    // The damage call must stay on the left of the ||, so that cancelHitAnim drops only the
    // animation and never the damage. A knock-out also returns here, because a hit reaction would
    // otherwise follow the knocked-out animation that was just set.
    if (CoreMainCharDealWithHit(damage) || cancelHitAnim)
    {
        return;
    }
    MainCharController* main = m_mainCharCurrent.Get();
    if (main == nullptr)
    {
        return;
    }
    switch (hit)
    {
    case Hit::Jab:
        main->SetJabHitAnim();
        break;
    // Both crosses share one reaction; the side makes no difference from here on.
    case Hit::CrossLeft:
    case Hit::CrossRight:
        main->SetCrossHitAnim();
        break;
    case Hit::Hook:
        main->SetHookHitAnim();
        break;
    }
}

void BoxingRingManager::BossGetHit(Hit hit, float damage)
{
    // Same order as for the main character: damage first, then the reaction, and none after a
    // knock-out.
    if (CoreBossDealWithHit(damage) || cancelHitAnim)
    {
        return;
    }
    BossController* boss = m_bossCurrent.Get();
    if (boss == nullptr)
    {
        return;
    }
    switch (hit)
    {
    case Hit::Jab:
        boss->SetJabHitAnim();
        break;
    case Hit::CrossLeft:
    case Hit::CrossRight:
        boss->SetCrossHitAnim();
        break;
    case Hit::Hook:
        boss->SetHookHitAnim();
        break;
    }
}

// This and the seven setters after it pass on the damage unchanged. The kind of hit picks the
// animation only, so any difference in strength must already be in the number.
void BoxingRingManager::SetMainCharGetHitFromJab(float damage)
{
    MainCharGetHit(Hit::Jab, damage);
}

void BoxingRingManager::SetMainCharGetHitFromCrossLeft(float damage)
{
    MainCharGetHit(Hit::CrossLeft, damage);
}

void BoxingRingManager::SetMainCharGetHitFromCrossRight(float damage)
{
    MainCharGetHit(Hit::CrossRight, damage);
}

void BoxingRingManager::SetMainCharGetHitFromHook(float damage)
{
    MainCharGetHit(Hit::Hook, damage);
}

void BoxingRingManager::SetBossGetHitFromJab(float damage)
{
    BossGetHit(Hit::Jab, damage);
}

void BoxingRingManager::SetBossGetHitFromCrossLeft(float damage)
{
    BossGetHit(Hit::CrossLeft, damage);
}

void BoxingRingManager::SetBossGetHitFromCrossRight(float damage)
{
    BossGetHit(Hit::CrossRight, damage);
}

void BoxingRingManager::SetBossGetHitFromHook(float damage)
{
    BossGetHit(Hit::Hook, damage);
}

// The fighters are fetched only after the damage step, since a knock-out has by then run
// EndBoxRing. Each is checked on its own, so one missing fighter doesn't cost the other its
// animation.
bool BoxingRingManager::CoreMainCharDealWithHit(float damage)
{
    const bool knockedOut = MainDealWithDamageTake(damage);
    if (knockedOut)
    {
        if (MainCharController* main = m_mainCharCurrent.Get())
        {
            main->SetKnockedOutAnim();
        }
        if (BossController* boss = m_bossCurrent.Get())
        {
            boss->SetVictoryAnim();
        }
    }
    return knockedOut;
}

// Can't return true while the tutorial is unfinished, because the damage step below then either
// ignores the hit or lifts the boss's HP again.
bool BoxingRingManager::CoreBossDealWithHit(float damage)
{
    const bool knockedOut = BossDealWithDamageTake(damage);
    if (knockedOut)
    {
        if (BossController* boss = m_bossCurrent.Get())
        {
            boss->SetKnockedOutAnim();
        }
        if (MainCharController* main = m_mainCharCurrent.Get())
        {
            main->SetVictoryAnim();
        }
    }
    return knockedOut;
}

bool BoxingRingManager::MainDealWithDamageTake(float damage)
{
    ViewBoxingRingUI* record = Record();
    if (record == nullptr)
    {
        return false;
    }
    record->currentHPMain -= damage;
    if (record->currentHPMain <= 0.0f)
    {
        // EndBoxRing runs before the HP is set to 0, so it can meet a negative value: 5 HP and 8
        // damage leave -3 during the call. A further hit at 0 HP comes through here again, so
        // EndBoxRing has to cope with repeated calls.
        EndBoxRing(false);
        record->currentHPMain = 0.0f;
        record->normalizeHpMain = 0.0f;
        return true;
    }
    // The check on the maximum avoids a division by zero. With 30 of 50 HP left the bar shows 0.6.
    record->normalizeHpMain = record->maxHPMain > 0.0f ? Clamp01(record->currentHPMain / record->maxHPMain) : 0.0f;
    return false;
}

bool BoxingRingManager::BossDealWithDamageTake(float damage)
{
    ViewBoxingRingUI* record = Record();
    if (record == nullptr)
    {
        return false;
    }
    const bool tutorialRunning = !ApiSystem::Execute<bool>(UserInfo::CMD_CheckFinishTutorial);
    const bool battleStep = tutorialRunning && InjectLogicTutorial();
    // Outside its battle step the running tutorial makes the boss immune: neither HP nor bar
    // changes, and god mode has no effect either.
    if (tutorialRunning && !battleStep)
    {
        return false;
    }
    record->currentHPBoss -= damage;
    // Comes after the subtraction and before the tutorial's refill, so in the battle step even god
    // mode leaves the boss standing.
    if (m_godMod)
    {
        record->currentHPBoss = 0.0f;
    }
    // Keeps the boss up for the whole tutorial step: 4 HP and 6 damage give -2, which becomes 10,
    // and the knock-out branch is skipped.
    if (battleStep && record->currentHPBoss <= 0.0f)
    {
        record->currentHPBoss = 10.0f;
    }
    if (record->currentHPBoss <= 0.0f)
    {
        EndBoxRing(true);
        record->currentHPBoss = 0.0f;
        record->normalizeHpBoss = 0.0f;
        return true;
    }
    record->normalizeHpBoss = record->maxHPBoss > 0.0f ? Clamp01(record->currentHPBoss / record->maxHPBoss) : 0.0f;
    return false;
}

// percentLose is a share of the full bar, not of what is left: 0.09 takes 1.0 to 0.91 and then to
// 0.82. Setting the timer to zero makes regeneration wait out its delay again after each loss.
void BoxingRingManager::MainDealWithStaminaTake(float percentLose)
{
    if (ViewBoxingRingUI* record = Record())
    {
        record->normalizeStaminaMain = Clamp01(record->normalizeStaminaMain - percentLose);
        _timeDelayRegenStamina_mainChar = 0.0f;
    }
}

void BoxingRingManager::BossDealWithStaminaTake(float percentLose)
{
    // In the tutorial's battle step the boss doesn't tire, and its regeneration timer runs on
    // undisturbed.
    if (InjectLogicTutorial())
    {
        return;
    }
    if (ViewBoxingRingUI* record = Record())
    {
        record->normalizeStaminaBoss = Clamp01(record->normalizeStaminaBoss - percentLose);
        _timeDelayRegenStamina_boss = 0.0f;
    }
}

namespace
{

// Timer and stamina are references, so the caller's own fields change. A fighter without HP gets
// nothing and its timer stands still.
void Regenerate(float normalizedHp, float& timer, float& stamina)
{
    if (normalizedHp <= 0.0f)
    {
        return;
    }
    const float frame = engine::Time::Get().DeltaTime();
    timer += frame;
    // Nothing is regained until the time since the last loss exceeds the delay. After that a frame
    // of 0.02 adds 0.02 * 0.019075 = 0.0003815, so an empty bar needs a little over 52 units of
    // time to fill.
    if (timer <= BoxingRingManager::kRegenDelay)
    {
        return;
    }
    stamina = Clamp01(stamina + frame * BoxingRingManager::_percentRegenStamina);
}

} // namespace

// Meant to be called once per frame: each call adds a whole frame time, so a second one would
// halve the delay and double the regained stamina.
void BoxingRingManager::MainRegenStamina()
{
    if (ViewBoxingRingUI* record = Record())
    {
        Regenerate(record->normalizeHpMain, _timeDelayRegenStamina_mainChar, record->normalizeStaminaMain);
    }
}

void BoxingRingManager::BossRegenStamina()
{
    if (ViewBoxingRingUI* record = Record())
    {
        Regenerate(record->normalizeHpBoss, _timeDelayRegenStamina_boss, record->normalizeStaminaBoss);
    }
}

} // namespace game
