/*
 * Assembles a live preview of a department: a customer in the current pose, the matching
 * equipment, the room around them and the projector's camera. PreviewCharacterYoga drives the
 * build in a fixed order: camera and scenery on, customer controller and pose, skin, placement,
 * equipment, then the equipment's own pose. PreviewCharacterClear undoes it and resets the
 * remembered tool id and pose hash, so the next build starts fresh. Between calls those two values
 * let a repeated request keep the running equipment and animation. Scene references are tested
 * before use, so a missing object only skips its own step.
 */
#include "CameraPreviewPoseControl.h"

#include "DynamicBindings.h"
#include "PosePlacement.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/ApiSystem.h"
#include "framework/EasyPool.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/DeptUIInfo.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/InfoStudioAsset.h"

namespace game
{
namespace
{

// Base turn of the customer's holder. CustomizeForCusPose also gives it to the room before the
// pose's own placement is applied.
const engine::Vector3 kHolderRestRotation{0.0f, 90.0f, 0.0f};
const engine::Vector3 kRoomClearedRotation{0.0f, -180.0f, 0.0f};

// Gives null both when no studio asset is set and when the studio has no such department, so
// callers need a single null test.
const DeptDetails* FindDept(const std::string& deptId)
{
    const InfoStudioAsset* studio = GlobalVA::infoStudioAsset();
    return studio ? studio->GetDeptDetail(deptId) : nullptr;
}

/// 1..6 for "STORE01".."STORE06"; every other id takes the fifth room's controllers.
int RoomOf(const std::string& deptId)
{
    // The position in this list plus one is the room number, so "STORE03" at index 2 gives 3. The
    // match is exact, and the two controller filters depend on this order.
    static constexpr const char* kDepts[] = {"STORE01", "STORE02", "STORE03", "STORE04", "STORE05", "STORE06"};
    for (int i = 0; i < 6; ++i)
    {
        if (deptId == kDepts[i])
        {
            return i + 1;
        }
    }
    return 5;
}

// References whose target is gone are skipped, so a list may outlive some of its renderers.
void SetAllEnabled(const std::vector<engine::Ref<engine::Behaviour>>& renderers, bool enabled)
{
    for (const engine::Ref<engine::Behaviour>& renderer : renderers)
    {
        if (engine::Behaviour* live = renderer.Get())
        {
            live->SetEnabled(enabled);
        }
    }
}

} // namespace

// --- Commands ---

void CameraPreviewPoseControl::RegisterApi()
{
    // Registration also puts the scene in its idle state, so nothing is drawn until the first
    // preview command arrives.
    m_isRunning = false;
    ResetDefaultLstRenderer();
    ApiSystem::AddCommand(
        CMD_PreviewCharacterYoga,
        CommandHandler(
            *this,
            [this](ArgList args) {
                // Argument 0 is the department id and argument 1 asks for a new skin. The command
                // answers true whatever the preview found to show.
                PreviewCharacterYoga(args.Get<std::string>(0), args.Get<bool>(1));
                return Dynamic(true);
            }),
        true);
    ApiSystem::AddCommand(
        CMD_PreviewCharacterClear,
        CommandHandler(
            *this,
            [this](ArgList) {
                PreviewCharacterClear();
                return Dynamic(true);
            }),
        true);
}

void CameraPreviewPoseControl::PreviewCharacterYoga(const std::string& deptId, bool randomCustomer)
{
    // This comes first because it switches off the whole skin list; ShowRandomCustomer later in
    // this method turns one skin back on.
    StatusVirtualCameraOnChange(true);

    engine::Animator* customer = cusAnimator.Get();
    engine::AnimatorController* cusController = FilterAnimatorCusFollowDeptId(deptId);
    // The controller is set only when it differs, so a refresh for the same department leaves the
    // running state machine alone.
    if (customer && cusController && customer->GetController() != cusController)
    {
        customer->SetController(cusController);
    }
    CameraProjectorControl* projector = cameraProjectorControl.Get();
    if (projector)
    {
        // The projector plays poses on its own animator reference, so it must point at this
        // customer before PlayAnimWithHashId is called below.
        projector->animatorCus = cusAnimator;
    }
    if (engine::Node* holder = customTransform.Get())
    {
        holder->SetLocalRotation(engine::math::Identity());
    }

    // A department the studio lacks, or one whose figures are not built yet, has no pose: the hash
    // then falls back to the department's last pose.
    const DeptDetails* details = FindDept(deptId);
    const std::string poseId = details && details->deptUIInfo ? details->deptUIInfo->poseId : std::string();
    const int hash = GlobalApi::GetHashIDToolYoga(poseId, deptId);

    // "STORE04" skips the customer's pose here. Whether the customer or the two dummies are seen
    // there is settled by OnlyForRoom04 when the equipment is spawned.
    if (deptId != "STORE04")
    {
        // Activation has to precede the play call: both routes below do nothing for an animator
        // that is inactive in the hierarchy.
        SetCustomerModelActive(true);
        // A customer already in this pose on layer 0 is not restarted, and the camera then also
        // stays where the user turned it.
        if (customer && customer->GetCurrentAnimatorStateInfo(0).shortNameHash != hash)
        {
            if (projector)
            {
                // This route also returns the camera to its rest placement; the direct Play below
                // serves a scene without a projector.
                projector->PlayAnimWithHashId(hash);
            }
            else if (customer->GetNode().IsActiveInHierarchy())
            {
                customer->Play(hash, 0, 0.0f);
            }
        }
    }
    if (engine::Node* model = cusTransform.Get())
    {
        model->SetLocalPosition(engine::Vector3(0.0f));
    }
    ShowRandomCustomer(randomCustomer);
    // Placement goes before the spawn because ClampPositionDummy, reached through SpawnToolYoga,
    // copies world positions from the equipment, and these depend on where its parent stands.
    CustomizeForCusPose(deptId, poseId);
    SpawnToolYoga(deptId);

    // Read only after SpawnToolYoga, which replaces toolAnimator whenever the equipment changes.
    if (engine::Animator* tool = toolAnimator.Get())
    {
        engine::AnimatorController* toolController = FilterAnimatorToolFollowDeptId(deptId);
        if (toolController && tool->GetController() != toolController)
        {
            tool->SetController(toolController);
        }
        // The same pose goes on where it is, so a refresh of the panel never restarts the equipment.
        if (tool->HasController() && hash != _toolAnimLastHashId)
        {
            tool->Play(hash, 0, 0.0f);
        }
    }
    _toolAnimLastHashId = hash;
}

void CameraPreviewPoseControl::PreviewCharacterClear()
{
    _lastToolId.clear();
    // With -1 stored, the next preview plays the equipment's pose even when it is the same one as
    // before.
    _toolAnimLastHashId = -1;
    StatusVirtualCameraOnChange(false);
    if (engine::Animator* customer = cusAnimator.Get())
    {
        // Without a controller the customer fails the comparison in PreviewCharacterYoga, so the
        // next preview assigns one again.
        customer->SetController(nullptr);
    }
    if (_toolModule.Get())
    {
        // The controller must be dropped before ReturnToolModule, which clears toolAnimator. The
        // pooled copy thus goes back without this department's controller.
        if (engine::Animator* tool = toolAnimator.Get())
        {
            tool->SetController(nullptr);
        }
        ReturnToolModule();
    }
    if (engine::Node* holder = customTransform.Get())
    {
        holder->SetLocalPosition(_positionDefaultSpawnModel);
        holder->SetLocalEulerAngles(kHolderRestRotation);
    }
    if (engine::Node* room = transVirtualRoom.Get())
    {
        // The room's cleared turn differs from the one a build starts from; CustomizeForCusPose
        // sets it anew each time.
        room->SetLocalEulerAngles(kRoomClearedRotation);
    }
}

void CameraPreviewPoseControl::UpdateController()
{
    if (!m_isRunning)
    {
        return;
    }
    if (engine::Node* model = cusTransform.Get())
    {
        model->SetLocalPosition(engine::Vector3(0.0f));
    }
}

// --- Scene set-up ---

void CameraPreviewPoseControl::StatusVirtualCameraOnChange(bool turnOn)
{
    // UpdateController works only while this flag is set.
    m_isRunning = turnOn;
    if (CameraProjectorControl* projector = cameraProjectorControl.Get())
    {
        projector->UpdateStatusProjector(turnOn);
    }
    SetAllEnabled(lstEnvironmentRenderers, turnOn);
    // Skins go off in both directions, on as well as off. Turning the preview on therefore shows
    // no customer until ShowRandomCustomer has run.
    SetAllEnabled(lstCusRenderers, false);
}

void CameraPreviewPoseControl::ResetDefaultLstRenderer()
{
    SetAllEnabled(lstCusRenderers, false);
    SetAllEnabled(lstEnvironmentRenderers, false);
}

void CameraPreviewPoseControl::CustomizeForCusPose(const std::string& idDept, const std::string& poseId)
{
    engine::Node* tool = transSpawnTool.Get();
    engine::Node* holder = customTransform.Get();
    engine::Node* room = transVirtualRoom.Get();
    if (tool)
    {
        tool->SetLocalPosition(engine::Vector3(0.0f));
    }
    if (holder)
    {
        holder->SetLocalPosition(_positionDefaultSpawnModel);
        holder->SetLocalEulerAngles(kHolderRestRotation);
    }
    if (room)
    {
        room->SetLocalEulerAngles(kHolderRestRotation);
    }

    // The placement table decides everything that varies by department and pose; the code below
    // only applies it to the objects present.
    const PosePlacement placement = PosePlacement::For(idDept, poseId);
    // The hammer state is optional. No value leaves the hammer as it is, 0 hides it, and any other
    // value shows it with the state worked out from the pose id, not with the value itself.
    if (placement.hammerState)
    {
        if (*placement.hammerState == 0)
        {
            HideHammer();
        }
        else
        {
            ShowHammer(poseId);
        }
    }
    if (room)
    {
        room->SetLocalEulerAngles(placement.roomRotation);
    }
    if (holder)
    {
        holder->SetLocalRotation(placement.holderRotation);
        // A pose without a holder position of its own uses the authored one that Start recorded.
        holder->SetLocalPosition(placement.holderPosition.value_or(_positionDefaultSpawnModel));
    }
    if (tool)
    {
        tool->SetLocalPosition(placement.toolPosition);
    }
}

void CameraPreviewPoseControl::ShowHammer(const std::string& poseId)
{
    if (VisualState* hammer = hammerVS.Get())
    {
        hammer->SetState(PosePlacement::PoseNumber(poseId, 6), true);
    }
}

void CameraPreviewPoseControl::HideHammer()
{
    if (VisualState* hammer = hammerVS.Get())
    {
        hammer->SetState(0, true);
    }
}

void CameraPreviewPoseControl::ShowRandomCustomer(bool isRandomCus)
{
    // The previous skin goes off before a new one is chosen, which keeps at most one skin lit.
    if (engine::Behaviour* last = _lastRendererUse.Get())
    {
        last->SetEnabled(false);
    }
    // Without a request for a new skin, the last one is kept and switched on again below. An empty
    // skin list leaves the choice unchanged.
    if ((isRandomCus || !_lastRendererUse.Get()) && !lstCusRenderers.empty())
    {
        const int count = static_cast<int>(lstCusRenderers.size());
        // The draw does not exclude the previous skin, so a random request may show the same
        // customer twice in a row.
        _lastRendererUse = lstCusRenderers[static_cast<size_t>(engine::Random::Get().Range(0, count))];
    }
    if (engine::Behaviour* skin = _lastRendererUse.Get())
    {
        skin->SetEnabled(true);
    }
}

void CameraPreviewPoseControl::SetCustomerModelActive(bool active)
{
    engine::Node* model = cusTransform.Get();
    // With no customer node assigned, the node that carries the animator stands in for it.
    if (!model && cusAnimator.Get())
    {
        model = &cusAnimator->GetNode();
    }
    if (model)
    {
        model->SetActive(active);
    }
}

// --- Equipment ---

void CameraPreviewPoseControl::SpawnToolYoga(const std::string& deptId)
{
    const DeptDetails* details = FindDept(deptId);
    const std::string id = details ? details->slotPrefabId : std::string();
    // Equal ids keep the equipment and its timeline running. Two empty ids also match, so a
    // department without equipment costs nothing when none is shown.
    if (id == _lastToolId)
    {
        return;
    }
    if (PrefabModule* shown = _toolModule.Get())
    {
        if (auto* director = shown->GetElementT<engine::PlayableDirector>("playableDirector", false))
        {
            // The position is saved so that OnlyForRoom04 can continue from it. With 3.5 seconds
            // stored here, the next timeline is set to 3.5 after it starts.
            _lastTimePlayableDirector = director->GetTime();
            director->SetEnabled(false);
        }
        ReturnToolModule();
    }

    // An empty id ends here: the old equipment has been returned and _lastToolId stays empty. A
    // failed load also leaves the id unrecorded, so the next call tries again.
    PrefabModule* module = LoadModel(id, transSpawnTool.Get());
    if (!module)
    {
        return;
    }
    // Must be set before OnlyForRoom04 and ClampPositionDummy run, as both look the module up
    // through this field.
    _toolModule = module;
    toolAnimator = module->GetElementT<engine::Animator>("animator", false);
    if (auto sprites = module->GetElementsT<engine::Component>("spriteRenderer", false))
    {
        for (engine::Component* sprite : *sprites)
        {
            // The elements come as plain components, and only those that are behaviours can be
            // switched off; others are passed over.
            if (auto* renderer = dynamic_cast<engine::Behaviour*>(sprite))
            {
                renderer->SetEnabled(false);
            }
        }
    }
    OnlyForRoom04();
    if (auto* rotate = module->GetElementT<engine::Node>("rotate", false))
    {
        rotate->SetLocalPosition(engine::Vector3(0.0f));
    }
    vsStateTool = module->GetElementT<VisualState>("vsStateTool", false);
    if (VisualState* look = vsStateTool.Get())
    {
        look->SetState(1);
    }
    if (engine::Animator* tool = toolAnimator.Get())
    {
        tool->SetEnabled(true);
    }
    // A pooled copy was deactivated when it was returned, so it has to be activated again on each
    // use.
    module->GetNode().SetActive(true);
    _lastToolId = id;
}

void CameraPreviewPoseControl::ReturnToolModule()
{
    // The pointer is taken first because the references are cleared before the copy is handed
    // back.
    PrefabModule* shown = _toolModule.Get();
    // Its parts go back with it: nothing may drive a pooled copy from here.
    _toolModule = nullptr;
    toolAnimator = nullptr;
    vsStateTool = nullptr;
    // Forgetting the id makes the next SpawnToolYoga load again, even for the same equipment.
    _lastToolId.clear();
    if (shown)
    {
        shown->GetNode().SetActive(false);
        EasyPool::Return(&shown->GetNode());
    }
}

PrefabModule* CameraPreviewPoseControl::LoadModel(const std::string& idModel, engine::Node* parent)
{
    if (idModel.empty())
    {
        return nullptr;
    }
    std::string error;
    engine::Node* copy = EasyPool::GetOrLoad(idModel, parent, error);
    // A message in error means the template could not be had; it is logged with the id so the data
    // can be corrected. An empty id returned earlier without a warning.
    if (!error.empty())
    {
        engine::Log::Warning(
            "CameraPreviewPoseControl: no equipment template '" + idModel +
            "' (the department's slotPrefabId); add templates/" + idModel + ".json: " + error);
        return nullptr;
    }
    if (!copy)
    {
        return nullptr;
    }
    PrefabModule* module = copy->GetComponent<PrefabModule>();
    if (!module)
    {
        engine::Log::Warning(
            "CameraPreviewPoseControl: template '" + idModel + "' has no PrefabModule on its root; add one");
        copy->SetActive(false);
        // A copy without a module cannot be used, so it is switched off and given back instead of
        // staying under the parent. The method then returns null.
        EasyPool::Return(copy);
    }
    return module;
}

// Runs for whatever equipment was just spawned, and decides by its parts, not by the department
// id: both a timeline and a bindings element are needed for the two-figure preview.
void CameraPreviewPoseControl::OnlyForRoom04()
{
    PrefabModule* module = _toolModule.Get();
    auto* director = module ? module->GetElementT<engine::PlayableDirector>("playableDirector", false) : nullptr;
    auto* bindings = module ? module->GetElementT<DynamicBindings>("dynamicBindings", false) : nullptr;
    if (!director || !bindings)
    {
        // Ordinary equipment brings the single customer back and hides the dummies, which matters
        // after a switch from paired equipment.
        SetCustomerModelActive(true);
        if (engine::Node* group = groupDummy.Get())
        {
            group->SetActive(false);
        }
        return;
    }
    if (engine::Node* group = groupDummy.Get())
    {
        group->SetActive(true);
    }
    // A timeline with fewer tracks binds what it has.
    if (!bindings->listTracks.empty())
    {
        bindings->listTracks[0].componentAttach = engine::Ref<engine::Object>(dummyOne.Get());
    }
    if (bindings->listTracks.size() > 1)
    {
        bindings->listTracks[1].componentAttach = engine::Ref<engine::Object>(dummyTwo.Get());
    }
    // Both tracks must hold their figures before the owners are swapped, and the swap comes before
    // the timeline is played.
    bindings->SwapOwner();
    ClampPositionDummy();
    // SpawnToolYoga disables the director before pooling its module, so a reused copy needs
    // enabling here.
    director->SetEnabled(true);
    director->Play();
    director->SetTime(_lastTimePlayableDirector);
    SetCustomerModelActive(false);
}

void CameraPreviewPoseControl::ClampPositionDummy()
{
    PrefabModule* module = _toolModule.Get();
    if (!module)
    {
        return;
    }
    // Each figure is paired with the equipment element that marks its place.
    const std::pair<engine::Animator*, const char*> dummies[] = {
        {dummyOne.Get(), "positionOne"}, {dummyTwo.Get(), "positionTwo"}};
    for (const auto& [dummy, elementId] : dummies)
    {
        // The parent is moved, not the figure itself, so the figure's own local position and
        // rotation are left alone. A figure without a parent or a marker stays where it was.
        engine::Node* holder = dummy ? dummy->GetNode().GetParent() : nullptr;
        auto* place = module->GetElementT<engine::Node>(elementId, false);
        if (holder && place)
        {
            holder->SetPosition(place->GetPosition());
            holder->SetRotation(place->GetRotation());
        }
    }
}

// --- Controllers ---

engine::AnimatorController* CameraPreviewPoseControl::FilterAnimatorCusFollowDeptId(const std::string& deptId)
{
    // "STORE02" gives 2 and so the second controller. Room 5 has no case of its own: it shares the
    // default with ids that RoomOf does not know.
    switch (RoomOf(deptId))
    {
    case 1:
        return GlobalVA::cusR01RuntimeAnimator();
    case 2:
        return GlobalVA::cusR02RuntimeAnimator();
    case 3:
        return GlobalVA::cusR03RuntimeAnimator();
    case 4:
        return GlobalVA::cusR04RuntimeAnimator();
    case 6:
        return GlobalVA::cusR06RuntimeAnimator();
    default:
        return GlobalVA::cusR05RuntimeAnimator();
    }
}

engine::AnimatorController* CameraPreviewPoseControl::FilterAnimatorToolFollowDeptId(const std::string& deptId)
{
    // Must cover the same rooms as the customer's filter, since one pose hash is played on both
    // animators.
    switch (RoomOf(deptId))
    {
    case 1:
        return GlobalVA::toolR01RuntimeAnimator();
    case 2:
        return GlobalVA::toolR02RuntimeAnimator();
    case 3:
        return GlobalVA::toolR03RuntimeAnimator();
    case 4:
        return GlobalVA::toolR04RuntimeAnimator();
    case 6:
        return GlobalVA::toolR06RuntimeAnimator();
    default:
        return GlobalVA::toolR05RuntimeAnimator();
    }
}

// --- Developer operations ---

void CameraPreviewPoseControl::SetCustomTransformModelPos(engine::Vector3 position)
{
    // The position holds only until the next preview build or clear, which place the holder again.
    if (engine::Node* holder = customTransform.Get())
    {
        holder->SetLocalPosition(position);
    }
}

void CameraPreviewPoseControl::ResetTest()
{
    SetCustomTransformModelPos(_positionDefaultSpawnModel);
}

void CameraPreviewPoseControl::Start()
{
    if (engine::Node* holder = customTransform.Get())
    {
        // Records the authored position before poses move the holder. Until this has run, the
        // default is zero, so a preview built earlier would place the holder there.
        _positionDefaultSpawnModel = holder->GetLocalPosition();
    }
}

void CameraPreviewPoseControl::Describe(engine::TypeBuilder<CameraPreviewPoseControl>& type)
{
    // Besides the authored references this lists toolAnimator and vsStateTool, which SpawnToolYoga
    // overwrites. The private preview state is not registered.
    type.Field("cameraProjectorControl", &CameraPreviewPoseControl::cameraProjectorControl)
        .Field("customTransform", &CameraPreviewPoseControl::customTransform)
        .Field("transSpawnTool", &CameraPreviewPoseControl::transSpawnTool)
        .Field("lstCusRenderers", &CameraPreviewPoseControl::lstCusRenderers)
        .Field("lstEnvironmentRenderers", &CameraPreviewPoseControl::lstEnvironmentRenderers)
        .Field("cusAnimator", &CameraPreviewPoseControl::cusAnimator)
        .Field("cusTransform", &CameraPreviewPoseControl::cusTransform)
        .Field("toolAnimator", &CameraPreviewPoseControl::toolAnimator)
        .Field("vsStateTool", &CameraPreviewPoseControl::vsStateTool)
        .Field("transVirtualRoom", &CameraPreviewPoseControl::transVirtualRoom)
        .Field("dummyOne", &CameraPreviewPoseControl::dummyOne)
        .Field("dummyTwo", &CameraPreviewPoseControl::dummyTwo)
        .Field("groupDummy", &CameraPreviewPoseControl::groupDummy)
        .Field("hammerVS", &CameraPreviewPoseControl::hammerVS);
}

} // namespace game
