#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace engine::ui
{

/// Overrides the sizes a layout group sees for its node, or takes the node out of the layout
/// (`ignoreLayout`). Negative sizes mean "not set".
class LayoutElement : public Behaviour
{
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    static void Describe(TypeBuilder<LayoutElement>& type);
};

} // namespace engine::ui
