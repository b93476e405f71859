#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// Keeps its own object alive across scene loads, nothing else.
class ReviewGameFast : public engine::Behaviour
{
public:
    static void Describe(engine::TypeBuilder<ReviewGameFast>&) {}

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
