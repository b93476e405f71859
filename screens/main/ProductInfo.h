#pragma once

#include "gamedata/DesignRows.h"

#include <string>

namespace game
{

/// One cell of a room's product strip: the product's row, its picture and its look.
struct ProductInfo
{
    DsSKU sku;
    /// Texture id of the product's picture.
    std::string sprite;
    /// 2 locked (shows the unlock level), 1 the second look, anything else the first look.
    int vsState = 0;
    bool haveHyphen = false;

    ProductInfo() = default;

    ProductInfo(DsSKU skuInput, std::string spriteInput) : sku(std::move(skuInput)), sprite(std::move(spriteInput)) {}
};

} // namespace game
