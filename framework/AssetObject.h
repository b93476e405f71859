#pragma once

#include "engine/core/Object.h"

#include <string>

namespace game
{

/// A named, authored object outside any scene (variable assets, events). Assets live for the run: the
/// asset library owns them and everything else holds plain pointers or handles.
class AssetObject : public engine::Object
{
public:
    AssetObject() = default;

    const std::string& GetName() const override { return _name; }

    void SetName(std::string name) { _name = std::move(name); }

    /// "name (Type)", the text form used in messages.
    std::string ToString() const;

private:
    std::string _name;
};

} // namespace game
