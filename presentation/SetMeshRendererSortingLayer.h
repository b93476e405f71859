#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

#include <string>

namespace game
{

/// Puts a renderer into a sorting layer and order when it starts. The engine sorts only its
/// transparent quads, so the renderer is a sprite renderer (the one on the same node when unset).
class SetMeshRendererSortingLayer : public engine::Behaviour
{
public:
    engine::Ref<engine::SpriteRenderer> meshRenderer;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void Start() override;

    static void Describe(engine::TypeBuilder<SetMeshRendererSortingLayer>& type);
};

} // namespace game
