#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// Keeps its object (its whole root) across scene loads.
class DontDetroyComponent : public engine::Behaviour
{
public:
    static void Describe(engine::TypeBuilder<DontDetroyComponent>&) {}

    void Awake() override
    {
        engine::Node* root = &GetNode();
        while (root->GetParent() != nullptr)
        {
            root = root->GetParent();
        }
        GetEngine().GetScenes().KeepAlive(*root);
    }
};

} // namespace game
