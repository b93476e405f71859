/*
 * Copies the configured sorting layer name and order onto a sprite renderer in Start; later
 * changes to the fields here do not reach the renderer by themselves.
 */
#include "presentation/SetMeshRendererSortingLayer.h"

#include "engine/core/Node.h"

namespace game
{

void SetMeshRendererSortingLayer::Start()
{
    if (!meshRenderer)
    {
        meshRenderer = engine::Ref<engine::SpriteRenderer>(GetNode().GetComponent<engine::SpriteRenderer>());
    }
    // The reference is still empty here when the node has no sprite renderer; then nothing is
    // written.
    if (engine::SpriteRenderer* renderer = meshRenderer.Get())
    {
        renderer->sortingLayerName = sortingLayerName;
        renderer->sortingOrder = sortingOrder;
    }
}

void SetMeshRendererSortingLayer::Describe(engine::TypeBuilder<SetMeshRendererSortingLayer>& type)
{
    type.Field("meshRenderer", &SetMeshRendererSortingLayer::meshRenderer)
        .Field("sortingLayerName", &SetMeshRendererSortingLayer::sortingLayerName)
        .Field("sortingOrder", &SetMeshRendererSortingLayer::sortingOrder);
}

} // namespace game
