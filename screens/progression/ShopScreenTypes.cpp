/*
 * Enters the shop, settings and rating components in the type registry. The order matters for the
 * tiles: MoneyPrinterPackUI derives from ShopTileUI and has to follow it.
 */
#include "ShopScreenTypes.h"

#include "MoneyPrinterPackUI.h"
#include "ShopTileUI.h"
#include "SocialUI.h"
#include "ViewRating.h"
#include "ViewSettings.h"
#include "ViewShop.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

void RegisterShopScreenTypes(engine::TypeRegistry& types)
{
    types.Register<ViewShop>("ViewShop");
    // The tiles' base first: derived entries copy its fields.
    types.Register<ShopTileUI>("ShopTileUI");
    types.Register<MoneyPrinterPackUI>("MoneyPrinterPackUI");
    types.Register<SocialUI>("SocialUI");
    types.Register<ViewSettings>("ViewSettings");
    types.Register<ViewRating>("ViewRating");
}

} // namespace game
