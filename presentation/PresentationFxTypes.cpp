/*
 * Fills two registries at start-up: component types go into the engine's TypeRegistry, asset types
 * into the asset library. Every component passes through RegisterOnce, which looks the name up
 * first, so the function can run again, or after another registration function that shares a name
 * with it, without adding a second entry. The order of calls matters where one type builds on
 * another.
 */
#include "presentation/PresentationFxTypes.h"

#include "engine/core/TypeRegistry.h"
#include "framework/VAssetLibrary.h"
#include "presentation/AnimEvents.h"
#include "presentation/Attach.h"
#include "presentation/AudioController.h"
#include "presentation/AudioLoop.h"
#include "presentation/AutoDestroy.h"
#include "presentation/AutoRotate.h"
#include "presentation/CameraFacingBillboard.h"
#include "presentation/CameraOrbit.h"
#include "presentation/DontDetroyComponent.h"
#include "presentation/DynamicBindings.h"
#include "presentation/EasySound.h"
#include "presentation/ForceApplication60Fps.h"
#include "presentation/FxReceiveDiamond.h"
#include "presentation/FxReceiveMoney.h"
#include "presentation/LookAt.h"
#include "presentation/ParabolicTrajectory.h"
#include "presentation/RagdollController.h"
#include "presentation/Rotater.h"
#include "presentation/RotationOverLifeTime.h"
#include "presentation/Scroll_textures.h"
#include "presentation/SetMeshRendererSortingLayer.h"
#include "presentation/SimpleSyncTransform.h"
#include "presentation/TriggerEvent.h"
#include "presentation/UpdateReference.h"
#include "presentation/UpdateReferenceTransform.h"
#include "presentation/VFXChangeClothingCustomerControl.h"
#include "presentation/VFXDamageControl.h"
#include "presentation/VFXPayingCustomerControl.h"
#include "presentation/VFXReceiveDiamondControl.h"
#include "presentation/VFXReceiveMoneyControl.h"
#include "presentation/VRefGroup.h"

namespace game
{

namespace
{

// T appears in no parameter, so each call must spell it out. The unnamed namespace keeps this
// helper private to its source file, which lets another source file define a template of the same
// name without a clash.
template <class T>
void RegisterOnce(engine::TypeRegistry& types, const char* name)
{
    // The test looks at the name only, not at T: whichever type took the name first keeps it, and
    // a later call with the same name does nothing.
    if (types.Find(name) == nullptr)
    {
        types.Register<T>(name);
    }
}

} // namespace

void RegisterPresentationFxTypes(engine::TypeRegistry& types)
{
    // The strings are the keys by which templates find a type. Renaming a class therefore must not
    // change its string unless the templates change too, and odd spellings such as
    // "DontDetroyComponent" have to stay.
    RegisterOnce<AudioController>(types, "AudioController");
    RegisterOnce<AudioLoop>(types, "AudioLoop");
    RegisterOnce<AnimEvents>(types, "AnimEvents");
    RegisterOnce<DynamicBindings>(types, "DynamicBindings");
    // RegisterPresentationTypes registers this same type under the same name. Either function may
    // run first; the second finds the entry and skips it.
    RegisterOnce<SDK::LookAt>(types, "LookAt");
    RegisterOnce<ParabolicTrajectory>(types, "ParabolicTrajectory");
    RegisterOnce<RagdollController>(types, "RagdollController");
    RegisterOnce<UpdateReference>(types, "UpdateReference");
    RegisterOnce<UpdateReferenceTransform>(types, "UpdateReferenceTransform");
    RegisterOnce<TriggerEvent>(types, "TriggerEvent");
    RegisterOnce<Rotater>(types, "Rotater");
    RegisterOnce<CameraFacingBillboard>(types, "CameraFacingBillboard");
    RegisterOnce<Scroll_textures>(types, "Scroll_textures");
    RegisterOnce<SetMeshRendererSortingLayer>(types, "SetMeshRendererSortingLayer");
    RegisterOnce<SimpleSyncTransform>(types, "SimpleSyncTransform");
    RegisterOnce<AutoDestroy>(types, "AutoDestroy");
    RegisterOnce<DontDetroyComponent>(types, "DontDetroyComponent");
    RegisterOnce<ForceApplication60Fps>(types, "ForceApplication60Fps");
    RegisterOnce<Attach>(types, "Attach");
    RegisterOnce<AutoRotate>(types, "AutoRotate");
    RegisterOnce<RotationOverLifeTime>(types, "RotationOverLifeTime");
    RegisterOnce<CameraOrbit>(types, "CameraOrbit");
    // Bases before derived types: a derived entry copies its base's fields.
    RegisterOnce<FxReceiveMoney>(types, "FxReceiveMoney");
    RegisterOnce<FxReceiveDiamond>(types, "FxReceiveDiamond");
    // A new type that derives from another one here belongs below its base, or the base's fields
    // are not there to copy yet.
    RegisterOnce<VFXReceiveMoneyControl>(types, "VFXReceiveMoneyControl");
    RegisterOnce<VFXReceiveDiamondControl>(types, "VFXReceiveDiamondControl");
    RegisterOnce<EasySound>(types, "EasySound");
    RegisterOnce<VFXChangeClothingCustomerControl>(types, "VFXChangeClothingCustomerControl");
    RegisterOnce<VFXDamageControl>(types, "VFXDamageControl");
    RegisterOnce<VFXPayingCustomerControl>(types, "VFXPayingCustomerControl");
}

void RegisterPresentationAssetTypes(VAssetLibrary& library)
{
    // Goes straight to the library; the name lookup in RegisterOnce covers component types only.
    library.RegisterType<VRefGroupAsset>("VRefGroupAsset");
}

} // namespace game
