/*
 * Writes the ring battle's state into the dump's `ring` object, read from the battle manager, its
 * fighters and the ring screen, which are reached through the one Vexa_Controller instance. Write
 * fills in the manager's flags and counts, then the fighters, their running tasks and where the
 * camera sees them, and last lets WriteScreen add the screen's fields to the same object. Without
 * a manager there is no `ring` key; other absent parts leave out their keys or leave an empty
 * object or array.
 */
#include "RingDump.h"

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/Task.h"
#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "gamedata/ViewBoxingRingUI.h"
#include "gym/Vexa_Controller.h"
#include "ring/BossController.h"
#include "ring/BoxingRingManager.h"
#include "ring/MainCharController.h"
#include "ring/MobController.h"
#include "ring/ViewBoxingRing.h"
#include "ring/ViewCoverUI.h"

namespace app
{

namespace
{

/// The names of the running tasks of a fighter's tree, deepest last ("" without a tree).
std::string RunningTasks(const game::FighterController& fighter)
{
    const engine::BehaviorTree* tree = fighter.m_behavior.Get();
    std::string out;
    // Follows a single path down from the root: at each parent the first running child is taken,
    // so when several children run side by side only the first one's branch is seen.
    for (const engine::Task* task = tree ? tree->GetRootTask() : nullptr; task != nullptr;)
    {
        const auto* parent = dynamic_cast<const engine::ParentTask*>(task);
        const engine::Task* next = nullptr;
        if (parent != nullptr)
        {
            for (const auto& child : parent->GetChildren())
            {
                if (child->IsRunning())
                {
                    next = child.get();
                    break;
                }
            }
        }
        // Reached with a result only at the end of the path, so the text is one type name, that of
        // the deepest running task. The IsRunning test matters for the root: the children on the
        // path were chosen because they run, but an idle root must leave the text empty.
        if (next == nullptr && task->IsRunning())
        {
            out = task->GetTypeName();
        }
        task = next;
    }
    return out;
}

nlohmann::json Position(const engine::Node& node)
{
    const engine::Vector3 at = node.GetPosition();
    return {at.x, at.y, at.z};
}

} // namespace

void RingDump::Write(nlohmann::json& dump)
{
    game::Vexa_Controller* root = game::Vexa_Controller::instance();
    auto* ring = root ? dynamic_cast<game::BoxingRingManager*>(root->boxingRingManager.Get()) : nullptr;
    // Covers both a missing controller and a manager of another type, for which the cast gives
    // null.
    if (ring == nullptr)
    {
        return;
    }
    nlohmann::json& out = dump["ring"];
    out["phase"] = ring->PhaseName();
    out["stage"] = ring->stage;
    out["round"] = ring->round;
    out["openBattle"] = ring->_openBattle;
    out["startTakeEvent"] = ring->_startTakeEvent;
    out["allMobReadyFormation"] = ring->allMobReadyFormation();
    out["waitPrepareBattleScreen"] = ring->waitPrepareBattleScreen();
    out["endPhaseMob"] = ring->endPhaseMob;
    out["mobsInside"] = ring->currentMobSpawn;
    out["mobs"] = ring->m_lstMob.size();
    out["godMod"] = ring->m_godMod;
    out["endings"] = ring->endings();
    out["lastWin"] = ring->lastBattleWon();
    if (const game::ViewBoxingRingUI* record = ring->Record())
    {
        out["hpMain"] = record->currentHPMain;
        out["hpBoss"] = record->currentHPBoss;
        out["staminaMain"] = record->normalizeStaminaMain;
        out["staminaBoss"] = record->normalizeStaminaBoss;
        out["idBoss"] = record->idBoss;
        out["counterTap"] = record->counterTap;
    }
    nlohmann::json& fighters = out["placed"];
    // Set to an object first, so that a ring without fighters shows {} and not null. The entries
    // are keyed by node name.
    fighters = nlohmann::json::object();
    if (game::MainCharController* main = ring->m_mainCharCurrent.Get())
    {
        fighters[main->GetNode().GetName()] = Position(main->GetNode());
    }
    if (game::BossController* boss = ring->m_bossCurrent.Get())
    {
        fighters[boss->GetNode().GetName()] = Position(boss->GetNode());
    }
    // The fighters of the round and the battle's outcome.
    int inside = 0;
    int down = 0;
    for (const engine::Ref<game::MobController>& mob : ring->m_lstMob)
    {
        // A mob counts as inside only while it lives; a dead one moves to `down`, wherever it
        // fell.
        inside += mob && mob->enterBoxingRing && !mob->isDeath ? 1 : 0;
        down += mob && mob->isDeath ? 1 : 0;
    }
    const auto& perRound = ring->knockedOutPerRound();
    // Mobs still waiting outside count as alive: with 5 listed, 1 dead and 2 inside, mobsAlive is
    // 4 and mobsInRing is 2.
    out["fighters"] = {
        {"mobsAlive", static_cast<int>(ring->m_lstMob.size()) - down},
        {"mobsInRing", inside},
        {"knockedOutPerRound", {perRound[0], perRound[1], perRound[2], perRound[3]}},
    };
    // Before the first battle has ended there is no outcome to write here; WriteScreen may still
    // add a `result` of its own below.
    if (ring->endings() > 0)
    {
        out["result"] = {{"isWin", ring->lastBattleWon()}, {"round", ring->round}};
    }
    const auto& punches = ring->punchesLanded();
    out["punches"] = {
        {"hook", punches[game::FighterController::kHook]},
        {"jab", punches[game::FighterController::kJab]},
        {"crossLeft", punches[game::FighterController::kCrossLeft]},
        {"crossRight", punches[game::FighterController::kCrossRight]},
    };
    nlohmann::json& tasks = out["tasks"];
    tasks = nlohmann::json::object();
    if (game::MainCharController* main = ring->m_mainCharCurrent.Get())
    {
        tasks["main"] = RunningTasks(*main);
    }
    if (game::BossController* boss = ring->m_bossCurrent.Get())
    {
        tasks["boss"] = RunningTasks(*boss);
    }
    nlohmann::json& mobs = out["mobPositions"];
    mobs = nlohmann::json::array();
    for (const engine::Ref<game::MobController>& mob : ring->m_lstMob)
    {
        if (mob)
        {
            // Empty references are skipped, so an index here need not match the one in m_lstMob.
            mobs.push_back(Position(mob->GetNode()));
        }
    }
    // Where the main camera sees the fighters, for the screenshot test.
    if (engine::Camera* camera = root->mainCamera.Get())
    {
        nlohmann::json& points = out["screenPoints"];
        points = nlohmann::json::object();
        // The height lifts the aimed point above the node's position: a node at y 0 with height
        // 0.85 is projected from y 0.85. A missing fighter gets no entry, and the depth is
        // dropped.
        auto add = [&](const char* name, const engine::Node* node, float height) {
            if (node != nullptr)
            {
                const engine::Vector3 at =
                    camera->WorldToScreenPoint(node->GetPosition() + engine::Vector3(0.0f, height, 0.0f));
                points[name] = {at.x, at.y};
            }
        };
        add("mainChar", ring->m_mainCharCurrent ? &ring->m_mainCharCurrent->GetNode() : nullptr, 0.85f);
        add("boss", ring->m_bossCurrent ? &ring->m_bossCurrent->GetNode() : nullptr, 0.85f);
    }
    if (auto* cover = dynamic_cast<game::ViewCoverUI*>(root->viewCoverUI.Get()))
    {
        out["coverAlpha"] = cover->Alpha();
        out["formationsRun"] = cover->formationsRun();
    }
    if (auto* screen = dynamic_cast<game::ViewBoxingRing*>(root->viewBoxingRing.Get()))
    {
        WriteScreen(*screen, out);
    }
}

void RingDump::WriteScreen(const game::ViewBoxingRing& screen, nlohmann::json& out)
{
    static constexpr const char* kContents[] = {"stayTune", "duelInfo", "intro", "hud", "result"};
    const int content = screen.ContentState();
    nlohmann::json& view = out["screen"];
    view["shown"] = screen.IsShown();
    // The range test keeps the index inside kContents: 3 gives "hud", -1 gives "none". A new name
    // in the table needs the bound 4 raised too.
    view["content"] = content >= 0 && content <= 4 ? kContents[content] : "none";
    view["duelInfoOpen"] = screen.statusDualInfo();
    view["pauseShown"] = screen.pauseShown();
    view["pauseTakesInput"] = screen.pauseTakesInput();
    view["tapHint"] = screen.tapHintShown();
    view["barMainHP"] = screen.BarValue(screen._hudMainHP);
    view["barMainStamina"] = screen.BarValue(screen._hudMainStamina);
    view["barBossHP"] = screen.BarValue(screen._hudBossHP);
    view["barBossStamina"] = screen.BarValue(screen._hudBossStamina);
    view["viewState"] = screen.CurrentViewState();
    // Works on the same `result` that Write may have begun: its `round` stays, but `isWin` is
    // replaced by the screen's own value.
    nlohmann::json& result = out["result"];
    result["isWin"] = screen.resultIsWin();
    result["showRating"] = screen.showRating();
    result["paidMoney"] = screen.paidMoney();
    result["paidDiamonds"] = screen.paidDiamonds();
    result["nextScreen"] = screen.nextScreen();
    // The user info is read only once the registry is set up; until then both boss keys are
    // absent.
    if (game::GlobalVA::isInited())
    {
        result["bossUnlock"] = game::GlobalVA::userInfo().currentBossUnlock;
        result["bossUserTry"] = game::GlobalVA::userInfo().currentBossUserTry;
    }
}

} // namespace app
