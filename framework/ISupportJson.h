#pragma once

#include <string>

namespace game
{

/// An asset with a JSON text form, as configuration and save files use it.
class ISupportJson
{
public:
    virtual ~ISupportJson() = default;
    /// False when the text does not parse into the asset's value; the value is then unchanged.
    virtual bool FromJson(const std::string& json) = 0;
    virtual std::string ToJson() = 0;
};

} // namespace game
