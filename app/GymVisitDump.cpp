/*
 * Reports the visits in progress together with what the visit record has counted. Write needs that
 * record, stores its state and adds the timers and payment texts shown at this moment. The pairs
 * go into a section of their own, which starts from the record's pair counts and is extended with
 * the live slots of one room. The helpers return an empty list or null when the objects they read
 * are missing, so a partly built gym still gives a dump.
 */
#include "GymVisitDump.h"

#include "ScreenPointDump.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "framework/VisualState.h"
#include "gamedata/DeptDetails.h"
#include "gym/CusController.h"
#include "gym/CusManager.h"
#include "gym/CustomerGroup.h"
#include "gym/DeptBase.h"
#include "gym/DeptManager.h"
#include "gym/SlotInterface.h"
#include "gym/Vexa_Controller.h"
#include "gym/VisitRecord.h"
#include "presentation/VFXPayingCustomerControl.h"

#include <algorithm>
#include <string>

namespace app
{
namespace
{

/// The room timers shown now: room, fill and where the main camera sees them.
nlohmann::json Timers(const game::Vexa_Controller& root)
{
    // Starting from an explicit array makes "no timers" come out as [] and not as null.
    nlohmann::json timers = nlohmann::json::array();
    const game::DeptManager* depts = root.deptManager.Get();
    if (depts == nullptr)
    {
        return timers;
    }
    for (const auto& dept : depts->lstDept)
    {
        // The details are required as well as a live room, because each timer is reported under
        // its department id.
        if (!dept || !dept->IsLive() || !dept->deptDetails)
        {
            continue;
        }
        for (const game::TimeCounterUI& timer : dept->arrUICounter)
        {
            // The content node supplies the screen point, so a timer without one cannot be
            // reported even if it is shown.
            if (timer.IsShown() && timer.m_content)
            {
                timers.push_back(
                    {{"dept", dept->deptDetails->id},
                     {"customer", timer.idRender},
                     {"fill", timer.GetFill()},
                     {"point", ScreenPointDump::Of(root.mainCamera.Get(), timer.m_content->GetPosition())}});
            }
        }
    }
    return timers;
}

/// The payment texts shown now: text and where the main camera sees it.
nlohmann::json PaymentTexts(const game::Vexa_Controller& root, engine::Engine& engine)
{
    nlohmann::json texts = nlohmann::json::array();
    const game::VFXPayingCustomerControl* fx = root.payingCusControlFx.Get();
    if (fx == nullptr)
    {
        return texts;
    }
    // Payment effects are recognised by node name among the root nodes of the active scene. One
    // that is parented under another node, or placed in another scene, would not be listed.
    for (const auto& node : engine.GetScenes().GetActiveScene().GetRootNodes())
    {
        if (node->GetName() != fx->VFXPayingCustomerId || !node->IsActiveInHierarchy())
        {
            continue;
        }
        // An effect node can hold several texts, and each of them becomes an entry of its own.
        for (const engine::ui::WorldText* text : node->GetComponentsInChildren<engine::ui::WorldText>(false))
        {
            texts.push_back(
                {{"text", text->text},
                 {"point", ScreenPointDump::Of(root.mainCamera.Get(), text->GetNode().GetPosition())}});
        }
    }
    return texts;
}

/// One partner of a pair: where it stands and faces, where the main camera sees its head, its gloves.
nlohmann::json Partner(const game::Vexa_Controller& root, const game::CusController* cus)
{
    // A partner who cannot be found becomes null, so the pair's entry keeps both its "master" and
    // "slave" keys.
    if (cus == nullptr)
    {
        return nullptr;
    }
    const engine::Node& node = cus->GetNode();
    const engine::Vector3 position = node.GetPosition();
    const engine::Vector3 forward = node.Forward();
    // A customer without a glove state is reported as 0, the same number that a state of 0 would
    // give.
    const game::VisualState* gloves = cus->m_leftGloveVs.Get();
    return {
        {"id", cus->customerId},
        {"position", {position.x, position.y, position.z}},
        {"forward", {forward.x, forward.y, forward.z}},
        {"point", ScreenPointDump::Of(root.mainCamera.Get(), position + engine::Vector3(0.0f, 1.0f, 0.0f))},
        {"gloves", gloves ? gloves->State() : 0},
    };
}

/// The pair room's pairs: what the record counted, the slots held now (with the pairs on them) and the
/// lone masters among them that are still waiting past their budget (none, as they give up).
nlohmann::json Pairs(const game::Vexa_Controller& root, const game::VisitRecord& record)
{
    // The record's dump comes first and the live figures are added to it as further keys at the
    // end.
    nlohmann::json pairs = record.DumpPairs();
    int open = 0;
    int waitingAlone = 0;
    int pastBudget = 0;
    nlohmann::json training = nlohmann::json::array();
    const game::DeptManager* depts = root.deptManager.Get();
    const game::DeptBase* room = depts ? depts->GetDept(std::string("STORE04")) : nullptr;
    const auto* customers = dynamic_cast<const game::CusManager*>(root.cusManager.Get());
    if (room != nullptr && room->IsLive())
    {
        // The staff count limits how many slots are looked at, and the array size keeps the index
        // in range. With 3 staff and 5 entries the loop checks 3 slots, and with 3 staff and 2
        // entries it checks 2.
        const int slots = std::min(room->m_nStaff, static_cast<int>(room->arrIdServeCustomer.size()));
        for (int i = 0; i < slots; ++i)
        {
            const game::CustomerGroup& group = room->arrIdServeCustomer[static_cast<size_t>(i)];
            if (!group.IsHeld())
            {
                continue;
            }
            ++open;
            // An idSlave of -1 marks a master who has no partner yet. Each held slot goes either
            // into the training list or into waitingAlone, so "open" equals the sum of the two.
            if (group.idSlave != -1)
            {
                const auto& tools = room->arrSlot;
                // The tool with the same index as the slot plays the pair's animation. If there
                // are fewer tools than slots, or the tool has no director, "playing" is false.
                const engine::PlayableDirector* director = i < static_cast<int>(tools.size())
                                                               ? tools[static_cast<size_t>(i)].m_playableDirector.Get()
                                                               : nullptr;
                training.push_back(
                    {{"slot", i},
                     {"playing", director != nullptr && director->IsPlaying()},
                     {"master", Partner(root, customers ? customers->FindCus(group.idMaster) : nullptr)},
                     {"slave", Partner(root, customers ? customers->FindCus(group.idSlave) : nullptr)}});
                continue;
            }
            ++waitingAlone;
            const game::CusController* master = customers ? customers->FindCus(group.idMaster) : nullptr;
            // The waiting time and its limit live as variables in the master's behaviour tree. If
            // the master, the tree or either variable is missing, the slot still counts as waiting
            // alone but not as past its budget.
            const auto* tree = master ? master->GetNode().GetComponent<engine::BehaviorTree>() : nullptr;
            const engine::SharedVariable* ticker = tree ? tree->GetVariable("ticker") : nullptr;
            const engine::SharedVariable* budget = tree ? tree->GetVariable("timeShopping") : nullptr;
            // One frame's step past the budget is the frame the master gives up in.
            if (ticker && budget && ticker->Get<float>() > budget->Get<float>() + 0.1f)
            {
                // With a budget of 20 seconds a ticker at 20.05 is not counted here, while one at
                // 20.2 is.
                ++pastBudget;
            }
        }
    }
    pairs["open"] = open;
    pairs["waitingAlone"] = waitingAlone;
    pairs["pastBudget"] = pastBudget;
    pairs["training"] = training;
    return pairs;
}

} // namespace

void GymVisitDump::Write(nlohmann::json& dump, engine::Engine& engine)
{
    game::Vexa_Controller* root = game::Vexa_Controller::instance();
    const game::VisitRecord* record = root ? root->visitRecord.Get() : nullptr;
    // Both sections are built on the record, so neither is written without it.
    if (record == nullptr)
    {
        return;
    }
    nlohmann::json& visits = dump["gym"]["visits"];
    // The state has to be assigned before the keys below are added, because the assignment
    // replaces the whole node.
    visits = record->DumpState();
    visits["timeScale"] = engine.GetTime().TimeScale();
    visits["timers"] = Timers(*root);
    visits["paymentTexts"] = PaymentTexts(*root, engine);
    dump["gym"]["pairs"] = Pairs(*root, *record);
}

} // namespace app
