/*
 * Moves the texture offset of one mesh renderer at a steady rate. Awake settles which renderer
 * that is, and Update then advances and wraps the offset stored on the renderer itself.
 */
#include "presentation/Scroll_textures.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"

#include <cmath>

namespace game
{

void Scroll_textures::Awake()
{
    if (!mat)
    {
        mat = engine::Ref<engine::MeshRenderer>(GetNode().GetComponent<engine::MeshRenderer>());
    }
}

void Scroll_textures::Update()
{
    engine::MeshRenderer* renderer = mat.Get();
    if (renderer == nullptr)
    {
        return;
    }
    // The offset accumulates: setting it to speed x frame time would only jitter around zero.
    const float dt = engine::Time::Get().DeltaTime();
    engine::Vector2& offset = renderer->textureOffset;
    offset.x = offset.x + scrollX * dt;
    offset.y = offset.y + scrollY * dt;
    // Subtracting the floor wraps in both directions: 1.2 becomes 0.2 and -0.25 becomes 0.75, so
    // negative speeds work too.
    offset.x -= std::floor(offset.x);
    offset.y -= std::floor(offset.y);
}

void Scroll_textures::Describe(engine::TypeBuilder<Scroll_textures>& type)
{
    type.Field("scrollX", &Scroll_textures::scrollX)
        .Field("scrollY", &Scroll_textures::scrollY)
        .Field("mat", &Scroll_textures::mat);
}

} // namespace game
