/*
 * Shows a pooled text object at a world point and sends it back to its pool when its animation
 * raises the finish event. Show takes the object, looks up its elements, attaches the return, then
 * sets the text and rotation and starts the animation last. FirstCustomer stands apart from this
 * and searches the scenes for a target node.
 */
#include "presentation/FloatingText.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "framework/DiscordLogger.h"
#include "framework/EasyPool.h"
#include "framework/PrefabModule.h"
#include "gamedata/AnimHash.h"
#include "gamedata/GlobalVA.h"
#include "presentation/AnimEvents.h"
#include "presentation/LookAt.h"

#include <stdexcept>
#include <typeinfo>

namespace game
{

namespace
{

// Turns a missing element into an exception, so Show can use plain references and deal with
// failures in its one catch block.
template <class T>
T& Element(const PrefabModule& module, const std::string& id)
{
    T* element = module.GetElementT<T>(id, false);
    if (element == nullptr)
    {
        throw std::runtime_error("the template module " + module.GetNode().GetName() + " has no element " + id);
    }
    return *element;
}

// The camera global may hold a node or a component, so both casts are tried. With no camera set,
// both give null and so does this.
engine::Node* GameCameraNode()
{
    engine::Object* camera = GlobalVA::cameraGame();
    if (auto* node = dynamic_cast<engine::Node*>(camera))
    {
        return node;
    }
    auto* component = dynamic_cast<engine::Component*>(camera);
    return component ? &component->GetNode() : nullptr;
}

} // namespace

void FloatingText::Show(
    engine::Vector3 position, const std::string& text, const std::function<void()>& afterEventAttached) const
{
    try
    {
        engine::Node* node = EasyPool::Get(poolId);
        PrefabModule* module = node ? node->GetComponent<PrefabModule>() : nullptr;
        if (module == nullptr)
        {
            return;
        }
        node->SetPosition(position);
        node->SetName(poolId);
        // All four elements are fetched before any of them is changed, so a template that lacks
        // one fails before its events or text are touched.
        auto& animator = Element<engine::Animator>(*module, "animator");
        auto& events = Element<AnimEvents>(*module, "animEvents");
        auto& label = Element<engine::ui::WorldText>(*module, textElement);
        auto& lookAt = Element<SDK::LookAt>(*module, "lookAtControl");

        // A reused object still carries the return added by its last showing. Without this, a
        // third showing would return it three times. It must also come before afterEventAttached,
        // or it would remove actions the caller adds to this event.
        events.RemoveAllAction(finishEvent);
        engine::Ref<engine::Node> shown(node);
        events.AddActionEvent(finishEvent, Action([shown] { EasyPool::Return(shown.Get()); }), false);
        if (afterEventAttached)
        {
            afterEventAttached();
        }
        label.text = text;
        lookAt.lookingTarget = engine::Ref<engine::Node>(GameCameraNode());
        lookAt.lockRotation = eulerAngles;
        lookAt.lockRotationX = lookAt.lockRotationY = lookAt.lockRotationZ = true;
        lookAt.CalculateTranslate();
        animator.Play(AnimHash::Show, 0, 0.0f);
    }
    catch (const std::exception& error)
    {
        // Exceptions from afterEventAttached land here too, so a failing callback also keeps the
        // animation from starting.
        engine::Log::Error("Floating text " + poolId + " failed: " + error.what());
        DiscordLogger::HandleLog(
            error.what(),
            std::string(typeid(error).name()) + "\n" + engine::Log::CurrentStack(),
            engine::LogLevel::Exception);
    }
}

namespace
{

engine::Node* FindCustomer(engine::Node& node, const engine::TypeRegistry& types)
{
    // An inactive node ends the search of its whole branch. Nothing is lost, since its children
    // cannot be active in the hierarchy either.
    if (!node.IsActiveInHierarchy())
    {
        return nullptr;
    }
    for (engine::Component* component : node.GetComponents<engine::Component>())
    {
        const engine::TypeInfo* type = types.TypeOf(*component);
        // Compares the registered name, so this code needs no Customer header. Components without
        // a registered type are passed over.
        if (type != nullptr && type->name == "Customer")
        {
            return &node;
        }
    }
    for (const auto& child : node.GetChildren())
    {
        if (engine::Node* found = FindCustomer(*child, types))
        {
            return found;
        }
    }
    return nullptr;
}

} // namespace

engine::Node* FloatingText::FirstCustomer(engine::Engine& engine)
{
    engine::SceneManager& scenes = engine.GetScenes();
    for (size_t i = 0; i < scenes.GetSceneCount(); ++i)
    {
        for (const auto& root : scenes.GetSceneAt(i).GetRootNodes())
        {
            if (engine::Node* found = FindCustomer(*root, engine.GetTypes()))
            {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace game
