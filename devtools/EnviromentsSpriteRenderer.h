#pragma once

#include "DevButtons.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"

namespace game
{

/// Editor tool: `Clear` destroys every mesh renderer below its object (our renderer holds its mesh, so
/// the mesh goes with it).
class EnviromentsSpriteRenderer : public engine::Behaviour
{
public:
    static void Describe(engine::TypeBuilder<EnviromentsSpriteRenderer>&) {}

    int Clear()
    {
        int cleared = 0;
        for (engine::MeshRenderer* renderer : GetNode().GetComponentsInChildren<engine::MeshRenderer>(true))
        {
            GetEngine().Destroy(renderer);
            ++cleared;
        }
        return cleared;
    }

    void OnEnable() override
    {
        _buttons.Add(*this, "EnviromentsSpriteRenderer", {{"Clear", [this] { Clear(); }}});
    }

    void OnDisable() override { _buttons.Remove(); }

private:
    DevButtons _buttons;
};

} // namespace game
