#pragma once

#include "CollectorT.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// Colours keyed by their text form, "RGBA(1.000, 0.500, 0.000, 1.000)".
class ColorCollector : public CollectorT<engine::Color>
{
public:
    std::optional<std::string> GetId(const engine::Color& item) const override;

    static std::string ToText(const engine::Color& color);
    static void Describe(engine::TypeBuilder<ColorCollector>& type);
};

} // namespace game
