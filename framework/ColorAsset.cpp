/*
 * Compares colours by squared distance over their four channels and reads one from JSON; both text
 * conversions throw.
 */
#include "ColorAsset.h"

#include <stdexcept>

namespace game
{

bool ColorAsset::IsEqualT(const engine::Color& first, const engine::Color& second) const
{
    float r = first.r - second.r;
    float g = first.g - second.g;
    float b = first.b - second.b;
    float a = first.a - second.a;
    // No square root is taken, so the limit stands for a distance of about 0.00001: one channel
    // off by 0.001 gives 0.000001, which is not equal.
    return r * r + g * g + b * b + a * a < 9.99999944e-11f;
}

bool ColorAsset::FromJson(const std::string&)
{
    throw std::logic_error("ColorAsset has no JSON text form");
}

std::string ColorAsset::ToJson()
{
    throw std::logic_error("ColorAsset has no JSON text form");
}

bool ColorAsset::LoadValue(const nlohmann::json& value, std::string& error)
{
    engine::ReadContext context;
    engine::ReadValue(_value, value, context);
    if (!context.errors.empty())
    {
        error = "expected a colour as \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]";
        return false;
    }
    return true;
}

} // namespace game
