#pragma once

#include "CameraProjectorControl.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "framework/PrefabModule.h"
#include "framework/VisualState.h"

#include <string>
#include <vector>

namespace game
{

/// Builds the upgrade panel's live picture of a department: a customer in the department's current pose
/// with the department's equipment, in a virtual room that the projector's camera films. The game root
/// calls RegisterApi in its registration stage and UpdateController every frame.
///
///     ApiSystem::Execute<bool>(CameraPreviewPoseControl::CMD_PreviewCharacterYoga, std::string("STORE03"), false);
///     ApiSystem::Execute<bool>(CameraPreviewPoseControl::CMD_PreviewCharacterClear);
class CameraPreviewPoseControl : public engine::Behaviour
{
public:
    static constexpr const char* CMD_PreviewCharacterYoga = "previewCharacterYoga";
    static constexpr const char* CMD_PreviewCharacterClear = "previewCharacterClear";

    // --- Authored ---
    engine::Ref<CameraProjectorControl> cameraProjectorControl;
    /// Holder of the customer model; moved and turned per pose.
    engine::Ref<engine::Node> customTransform;
    /// Parent of the equipment model; moved per pose.
    engine::Ref<engine::Node> transSpawnTool;
    /// The customer skins (any drawing component); one is switched on at a time.
    std::vector<engine::Ref<engine::Behaviour>> lstCusRenderers;
    /// The virtual room's scenery.
    std::vector<engine::Ref<engine::Behaviour>> lstEnvironmentRenderers;
    engine::Ref<engine::Animator> cusAnimator;
    /// The customer model.
    engine::Ref<engine::Node> cusTransform;
    /// The equipment's animator and look switch; taken from the equipment shown.
    engine::Ref<engine::Animator> toolAnimator;
    engine::Ref<VisualState> vsStateTool;
    /// The room; turned per department.
    engine::Ref<engine::Node> transVirtualRoom;
    /// The two figures of the pair-training preview, and their group.
    engine::Ref<engine::Animator> dummyOne;
    engine::Ref<engine::Animator> dummyTwo;
    engine::Ref<engine::Node> groupDummy;
    /// The hammer of "STORE06": state 0 hidden, 1 to 10 per pose.
    engine::Ref<VisualState> hammerVS;

    /// Switches every renderer off, then registers the two preview commands (replacing older handlers).
    void RegisterApi();
    /// While the preview runs, keeps the customer model at its holder (root motion cannot walk it away).
    void UpdateController();

    bool IsRunning() const { return m_isRunning; }

    /// The equipment shown now, or none.
    PrefabModule* ToolModule() const { return _toolModule.Get(); }

    /// Builds or refreshes the preview of `deptId`; a new skin is picked when `randomCustomer` is set or none
    /// was shown yet.
    void PreviewCharacterYoga(const std::string& deptId, bool randomCustomer);
    /// Tears the preview down: camera, room and skins off, equipment back to its pool, holder and room at rest.
    void PreviewCharacterClear();

    void StatusVirtualCameraOnChange(bool turnOn);
    void CustomizeForCusPose(const std::string& idDept, const std::string& poseId);
    void ShowHammer(const std::string& poseId);
    void HideHammer();
    void ShowRandomCustomer(bool isRandomCus);
    void SpawnToolYoga(const std::string& deptId);
    /// The template `idModel` under `parent`: an idle copy of its pool, else a copy of the template (pooled
    /// under its id); none for an id that names no template.
    PrefabModule* LoadModel(const std::string& idModel, engine::Node* parent);
    /// Pair training: the equipment's timeline drives the two dummy figures instead of the customer.
    void OnlyForRoom04();
    void ClampPositionDummy();

    /// The department's controllers ("STORE01".."STORE06"; any other id gets the "STORE05" one).
    static engine::AnimatorController* FilterAnimatorCusFollowDeptId(const std::string& deptId);
    static engine::AnimatorController* FilterAnimatorToolFollowDeptId(const std::string& deptId);

    void SetCustomTransformModelPos(engine::Vector3 position);
    void ResetTest();

    void Start() override;

    static void Describe(engine::TypeBuilder<CameraPreviewPoseControl>& type);

private:
    void ResetDefaultLstRenderer();
    void SetCustomerModelActive(bool active);
    /// Deactivates the equipment shown and gives it back to its pool.
    void ReturnToolModule();

    bool m_isRunning = false;
    engine::Vector3 _positionDefaultSpawnModel{0.0f};
    engine::Ref<engine::Behaviour> _lastRendererUse;
    engine::Ref<PrefabModule> _toolModule;
    int _toolAnimLastHashId = -1;
    std::string _lastToolId;
    double _lastTimePlayableDirector = 0.0;
};

} // namespace game
