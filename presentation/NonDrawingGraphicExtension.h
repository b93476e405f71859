#pragma once

#include "engine/ui/Graphic.h"

namespace game
{

/// An invisible touch area: a UI graphic that takes pointer hits over its rectangle and draws nothing.
class NonDrawingGraphicExtension : public engine::ui::Graphic
{
public:
    bool IsDrawn() const override { return false; }

    /// Nothing to rebuild: there is no mesh.
    void SetVerticesDirty() {}

    void SetMaterialDirty() {}

    static void Describe(engine::TypeBuilder<NonDrawingGraphicExtension>& type) { type.Base<engine::ui::Graphic>(); }
};

} // namespace game
