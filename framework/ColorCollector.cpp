/*
 * Keys each colour by its channels printed to three decimals, so colours that differ only past
 * that can share an id: 0.5001 and 0.5004 both print 0.500.
 */
#include "ColorCollector.h"

#include <cstdio>

namespace game
{

std::optional<std::string> ColorCollector::GetId(const engine::Color& item) const
{
    return ToText(item);
}

std::string ColorCollector::ToText(const engine::Color& color)
{
    char text[96];
    std::snprintf(text, sizeof(text), "RGBA(%.3f, %.3f, %.3f, %.3f)", color.r, color.g, color.b, color.a);
    return text;
}

void ColorCollector::Describe(engine::TypeBuilder<ColorCollector>& type)
{
    type.Field<std::vector<engine::Color>>("list", &ColorCollector::list);
}

} // namespace game
