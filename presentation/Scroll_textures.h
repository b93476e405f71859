#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"

namespace game
{

/// Scrolls a renderer's texture: its offset moves by (`scrollX`, `scrollY`) texture widths per second,
/// kept within 0..1 (the texture repeats). `mat` is the renderer whose texture moves; the one on the same
/// node when unset.
class Scroll_textures : public engine::Behaviour
{
public:
    float scrollX = 0.5f;
    float scrollY = 0.5f;
    engine::Ref<engine::MeshRenderer> mat;

    void Awake() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<Scroll_textures>& type);
};

} // namespace game
