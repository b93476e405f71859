/*
 * Pairs each developer component class with a string name in the engine's type registry. The
 * function only makes registrations and keeps no state of its own. Every class header is included
 * because the class is a template argument here, while the function's own header gets by with a
 * forward declaration of the registry and so spares its callers these includes.
 */
#include "DevToolsTypes.h"

#include "AsyncTest.h"
#include "CameraCapture.h"
#include "ChangeRef.h"
#include "CollectTypePrefabModule.h"
#include "DebugPanelControl.h"
#include "DemoSDKControl.h"
#include "DemoServiceStart.h"
#include "DravikTest.h"
#include "DummyTestMove.h"
#include "EasyPoolTest.h"
#include "EnviromentsSpriteRenderer.h"
#include "FPSDisplay.h"
#include "Flock.h"
#include "Footage2.h"
#include "MultiTapButton.h"
#include "ParabolicTrajectory1.h"
#include "ParseToJson.h"
#include "ReviewGameFast.h"
#include "SRDebugExtend.h"
#include "TestCircle.h"
#include "TestControlAnimation.h"
#include "TestEmoji.h"
#include "TestHoldButton.h"
#include "TestJump.h"
#include "TestLookAt.h"
#include "TestLoopChangeProperty.h"
#include "TestMap.h"
#include "TestMergeCharacter.h"
#include "TestMission.h"
#include "TestMobControl.h"
#include "TestNumberCounter.h"
#include "TestOptimizeUI.h"
#include "TestPlayAndSwitchAnim.h"
#include "TestScriptAnimatorTrigger.h"
#include "ViewUpgradeCustom.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

void RegisterDevToolsTypes(engine::TypeRegistry& types)
{
    // The string is written out by hand and not derived from the class, so renaming a class in C++
    // leaves its registered name as it was until the string is edited too. A new component needs
    // both its include above and a line here.
    types.Register<MultiTapButton>("MultiTapButton");
    types.Register<SRDebugExtend>("SRDebugExtend");
    types.Register<DebugPanelControl>("DebugPanelControl");
    types.Register<DemoSDKControl>("DemoSDKControl");
    types.Register<DemoServiceStart>("DemoServiceStart");
    // The one entry whose string is not the bare class name: the class lives in the nested
    // namespace quenfold, and its string carries a dotted prefix with a capital letter.
    types.Register<quenfold::FPSDisplay>("Quenfold.FPSDisplay");
    types.Register<CameraCapture>("CameraCapture");
    types.Register<ReviewGameFast>("ReviewGameFast");
    types.Register<AsyncTest>("AsyncTest");
    types.Register<EasyPoolTest>("EasyPoolTest");
    types.Register<DravikTest>("DravikTest");
    types.Register<TestJump>("TestJump");
    types.Register<TestLookAt>("TestLookAt");
    types.Register<ChangeRef>("ChangeRef");
    types.Register<CollectTypePrefabModule>("CollectTypePrefabModule");
    types.Register<DummyTestMove>("DummyTestMove");
    types.Register<ParabolicTrajectory1>("ParabolicTrajectory1");
    types.Register<ParseToJson>("ParseToJson");
    // Class and string share this spelling; changing it in one place only would make the two
    // differ.
    types.Register<EnviromentsSpriteRenderer>("EnviromentsSpriteRenderer");
    types.Register<TestCircle>("TestCircle");
    types.Register<TestControlAnimation>("TestControlAnimation");
    types.Register<TestLoopChangeProperty>("TestLoopChangeProperty");
    types.Register<TestMergeCharacter>("TestMergeCharacter");
    types.Register<TestMission>("TestMission");
    types.Register<TestMobControl>("TestMobControl");
    types.Register<TestNumberCounter>("TestNumberCounter");
    types.Register<TestOptimizeUI>("TestOptimizeUI");
    types.Register<TestPlayAndSwitchAnim>("TestPlayAndSwitchAnim");
    types.Register<TestScriptAnimatorTrigger>("TestScriptAnimatorTrigger");
    types.Register<Flock>("Flock");
    types.Register<ViewUpgradeCustom>("ViewUpgradeCustom");
    types.Register<Footage2>("Footage2");
    types.Register<TestMap>("TestMap");
    types.Register<TestEmoji>("TestEmoji");
    types.Register<TestHoldButton>("TestHoldButton");
}

} // namespace game
