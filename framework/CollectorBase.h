#pragma once

#include "AssetObject.h"

namespace game
{

/// An authored list of items looked up by id (sounds, sprites, templates, colours, texts).
class CollectorBase : public AssetObject
{
public:
    virtual void Refresh() {}
};

} // namespace game
