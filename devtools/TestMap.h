/*
 * Drives navigation data through up to three authored surface references. Start and ClearNavMesh
 * both walk a list that Surfaces puts together afresh on each call, so a reference set or emptied
 * in between is respected. The dev button is added in OnEnable, taken away in OnDisable, and calls
 * straight back into the component.
 */
#pragma once

#include "DevButtons.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshSurface.h"

#include <array>

namespace game
{

/// Builds the map's three navigation surfaces (those set) when the scene starts; `ClearNavMesh` clears them.
class TestMap : public engine::Behaviour
{
public:
    engine::Ref<engine::NavMeshSurface> navMesh;
    engine::Ref<engine::NavMeshSurface> navMeshMoveAround;
    engine::Ref<engine::NavMeshSurface> navMeshPathChallenge;

    static void Describe(engine::TypeBuilder<TestMap>& type)
    {
        type.Field("navMesh", &TestMap::navMesh)
            .Field("navMeshMoveAround", &TestMap::navMeshMoveAround)
            .Field("navMeshPathChallenge", &TestMap::navMeshPathChallenge);
    }

    void Start() override
    {
        for (engine::NavMeshSurface* surface : Surfaces())
        {
            surface->BuildNavMesh();
        }
    }

    void ClearNavMesh()
    {
        for (engine::NavMeshSurface* surface : Surfaces())
        {
            surface->RemoveData();
        }
    }

    void OnEnable() override
    {
        _buttons.Add(*this, "TestMap", {{"ClearNavMesh", [this] { ClearNavMesh(); }}});
    }

    void OnDisable() override { _buttons.Remove(); }

private:
    // Reads the references in a fixed order and keeps those that resolve, so callers can use each
    // pointer without a null check. With navMesh and navMeshPathChallenge set, the result holds
    // two entries in that order.
    std::vector<engine::NavMeshSurface*> Surfaces() const
    {
        std::vector<engine::NavMeshSurface*> present;
        for (const auto* surface : {&navMesh, &navMeshMoveAround, &navMeshPathChallenge})
        {
            if (surface->Get() != nullptr)
            {
                present.push_back(surface->Get());
            }
        }
        return present;
    }

    DevButtons _buttons;
};

} // namespace game
