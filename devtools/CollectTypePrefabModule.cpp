/*
 * Fills in the component type names of a prefab module's elements from the objects they refer to,
 * as a one-time job started by a developer button.
 */
#include "CollectTypePrefabModule.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "framework/PrefabModule.h"

namespace game
{

void CollectTypePrefabModule::OnEnable()
{
    _buttons.Add(*this, "CollectTypePrefabModule", {{"DebugList", [this] { DebugList(); }}});
}

std::string CollectTypePrefabModule::DebugList()
{
    PrefabModule* module = GetNode().GetComponent<PrefabModule>();
    if (module == nullptr)
    {
        engine::Log::Warning("CollectTypePrefabModule: no template module on '" + GetNode().GetName() + "'");
        return {};
    }
    std::string ids;
    for (ElementInfo& element : module->lstElement)
    {
        ids += element.id + " - ";
        // Only the first object decides the type. With an empty list or a null reference the
        // element keeps the type name it had.
        engine::Object* first = element.component.empty() ? nullptr : element.component.front().Get();
        if (auto* component = dynamic_cast<engine::Component*>(first))
        {
            // A type missing from the registry falls back to the name made from its C++ type.
            const engine::TypeInfo* type = GetEngine().GetTypes().TypeOf(*component);
            element.componentType = type ? type->name : TypeNameOf(typeid(*component));
        }
        else if (first != nullptr)
        {
            element.componentType = "Transform";
        }
    }
    engine::Log::Info(ids);
    // Reached only after the work is done; without a module the component stays.
    GetEngine().Destroy(this);
    return ids;
}

} // namespace game
