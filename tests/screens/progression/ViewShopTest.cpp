/*
 * Tests the shop: packs bought with diamonds, community rewards, tile set-up, and opening and
 * closing. ShopScreen changes the printer table, the diamonds and the income before it builds the
 * shop, then connects the two arrival events and opens it. A purchase goes from a tile to the
 * confirm popup and on to its buy button, which needs enough diamonds and an income before it
 * pays. The checks read the player state, the texts and button looks, and the commands, reports
 * and links recorded by ShopWorld.
 */
#include "screens/progression/ViewShop.h"

#include "ShopWorld.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/Async.h"
#include "framework/PrefabModule.h"
#include "framework/VEvent.h"
#include "framework/VisualState.h"
#include "gamedata/DesignTables.h"
#include "screens/progression/AppLinks.h"
#include "screens/progression/MoneyPrinterPackUI.h"
#include "screens/progression/SocialUI.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

/// The shop over the authored layout, with pack 1 made a two-hour printer for 20 diamonds.
struct ShopScreen
{
    explicit ShopScreen(int diamonds, double income = 1000.0)
    {
        // These are the table's own rows, not a copy, so the shop built below reads the new hours
        // and price. The other rows keep their authored values.
        auto& rows = *GlobalVA::dsShopMoneyPrinterAsset()->GetList();
        rows[0].numberHours = 2.0f;
        rows[0].diamondPriceMoneyPack = 20;
        world.info().diamond = diamonds;
        world.incomePerMin = income;
        shop = &world.MakeScreen<ViewShop>("ViewShop", "view_shop");
        // Each event is paired with the counter it raises. The listener keeps a pointer to that
        // member, so a ShopScreen has to stay in place while the events can fire.
        for (auto [name, count] :
             {std::pair{"event_play_receive_money_ui", &moneyArrived},
              std::pair{"event_play_receive_diamond_ui", &diamondsArrived}})
        {
            // Besides being counted, the event is handed to the shop; the condition below selects
            // which of its two event members is assigned.
            VEvent* arrived = world.library.Get<VEvent>(name);
            arrived->AddListener(Action([count] { ++*count; }));
            (name == std::string("event_play_receive_money_ui") ? shop->eventPlayReceiveMoneyUI
                                                                : shop->eventPlayReceiveDiamondUI) = arrived;
        }
        // The shop is opened last, with its events already assigned.
        world.Send("GE_Shop");
    }

    MoneyPrinterPackUI& Tile(size_t i) { return *shop->m_lstMoneyPacks.at(i); }

    // The tile opens the confirm popup and the second press buys. The tile does not open it when
    // the diamonds are too few, so a test for that presses the buttons itself.
    void Buy(size_t tile)
    {
        Tile(tile).m_btn->onClick.Invoke();
        shop->m_popupConfirm_diamondBuyBtn->onClick.Invoke();
    }

    // The button state of the tiles from first to last: 0 when the player can afford the pack, 1
    // when not.
    std::vector<int> Looks()
    {
        std::vector<int> looks;
        for (const auto& pack : shop->m_lstMoneyPacks)
        {
            looks.push_back(pack->m_btnVs->State());
        }
        return looks;
    }

    ShopWorld world;
    ViewShop* shop = nullptr;
    int moneyArrived = 0;
    int diamondsArrived = 0;
};

// 1,000 a minute over two hours is 1,000 * 120 = 120,000, and the price of 20 leaves 80 of the 100
// diamonds.
TEST(ViewShopTest, AThousandAMinuteForTwoHoursPays120000AndReads120Minutes)
{
    ShopScreen s(100);
    const double money = s.world.info().money.numberValue();
    EXPECT_EQ(s.Tile(0).m_value->GetText(), "120 minutes");
    EXPECT_EQ(s.Tile(0).m_priceTxt->GetText(), "20");
    s.Tile(0).m_btn->onClick.Invoke();
    // The checks that follow read and press the popup, so the test stops here if it did not open.
    ASSERT_EQ(s.shop->PopupState(), ViewShop::kPopupShown);
    EXPECT_EQ(s.shop->m_popupConfirm_titleTxt->GetText(), "120 MINUTES");
    EXPECT_EQ(
        s.shop->m_popupConfirm_desTxt->GetText(),
        "Inject a quick <color=#00C762FF>120 minutes</color> does of cash straight into your account");
    EXPECT_EQ(s.shop->m_popupConfirm_moneyBonusTxt->GetText(), "+120,000");
    EXPECT_EQ(s.shop->m_popupConfirm_diamondBuyTxt->GetText(), "20");
    EXPECT_EQ(s.shop->m_popupConfirm_iconVs->State(), 0);
    s.shop->m_popupConfirm_diamondBuyBtn->onClick.Invoke();
    EXPECT_DOUBLE_EQ(s.world.info().money.numberValue() - money, 120000.0);
    EXPECT_EQ(s.world.info().diamond, 80);
    EXPECT_EQ(s.shop->lastPack, "MONEY_PACK_1");
    // This has to hold before back() is read, which is undefined on an empty list.
    ASSERT_EQ(s.world.Analytics("transfer_currency"), 1);
    EXPECT_EQ(
        s.world.analytics.back().params, (std::vector<std::pair<std::string, std::string>>{{"pack", "MONEY_PACK_1"}}));
    // The counter holds still until the flight arrives; without the root's flight that is at once.
    EXPECT_FALSE(GlobalVA::changeMoneyUIAsset()->Value());
    EXPECT_EQ(s.moneyArrived, 1);
    // The popup leaves with a hide of its own, so it counts as hidden after some frames, not at
    // the press.
    s.world.Seconds(0.5);
    EXPECT_EQ(s.shop->PopupState(), ViewShop::kPopupHidden);
}

// A balance equal to the price is enough. The other two packs are out of reach at 20 diamonds from
// the start; once the first is bought its tile changes too, without the shop being reopened.
TEST(ViewShopTest, BuyingWithExactlyThePriceLeavesNothingAndEveryTileUnaffordable)
{
    ShopScreen s(20);
    EXPECT_EQ(s.Looks(), (std::vector<int>{0, 1, 1}));
    s.Buy(0);
    EXPECT_EQ(s.world.info().diamond, 0);
    EXPECT_EQ(s.Looks(), (std::vector<int>{1, 1, 1}));
}

// The diamonds are checked twice. With 10 the tile does not open the popup; with 20 it does, but
// at 19 the buy button refuses and leaves money, diamonds and lastPack as they were.
TEST(ViewShopTest, TooFewDiamondsChangeNothing)
{
    ShopScreen s(10);
    s.Tile(0).m_btn->onClick.Invoke();
    EXPECT_EQ(s.shop->PopupState(), ViewShop::kPopupHidden);
    // Open with enough, then lose them: the buy does nothing and the pop-up stays.
    s.world.info().diamond = 20;
    s.Tile(0).m_btn->onClick.Invoke();
    s.world.info().diamond = 19;
    const double money = s.world.info().money.numberValue();
    s.shop->m_popupConfirm_diamondBuyBtn->onClick.Invoke();
    s.world.Seconds(0.5);
    EXPECT_EQ(s.shop->PopupState(), ViewShop::kPopupShown);
    EXPECT_EQ(s.world.info().diamond, 19);
    EXPECT_EQ(s.world.info().money.numberValue(), money);
    EXPECT_EQ(s.shop->lastPack, "");
}

// A pack pays income times minutes, so at an income of 0 the player would give 20 diamonds for
// nothing. The buy is refused and the popup stays open to show the notice.
TEST(ViewShopTest, WithoutIncomeThePrinterIsRefusedAndTheDiamondsKept)
{
    ShopScreen s(100, 0.0);
    const double money = s.world.info().money.numberValue();
    s.Buy(0);
    EXPECT_EQ(s.world.info().diamond, 100);
    EXPECT_EQ(s.world.info().money.numberValue(), money);
    EXPECT_EQ(s.shop->PopupState(), ViewShop::kPopupShown);
    EXPECT_EQ(s.shop->m_popupConfirm_noticeTxt->GetText(), ViewShop::kNoIncomeNotice);
    EXPECT_EQ(s.world.Analytics("transfer_currency"), 0);
}

// The first press on each item pays, taking the diamonds from 0 to 20 and then to 100. Three
// presses open three pages but bring two arrivals, because the repeated one pays nothing.
TEST(ViewShopTest, CommunityRewardsPayOnceButTheirPagesOpenEveryTime)
{
    ShopScreen s(0);
    ASSERT_EQ(s.shop->m_lstSocialItem.size(), 2u);
    SocialUI& fb = *s.shop->m_lstSocialItem[0];
    SocialUI& discord = *s.shop->m_lstSocialItem[1];
    EXPECT_EQ(fb.m_value->GetText(), "20");
    EXPECT_EQ(discord.m_value->GetText(), "80");
    EXPECT_EQ(fb.m_itemVs->State(), SocialUI::kNotClaimed);
    fb.m_btn->onClick.Invoke();
    EXPECT_EQ(s.world.info().diamond, 20);
    EXPECT_TRUE(s.world.info().isClaimRewardFb);
    EXPECT_EQ(fb.m_itemVs->State(), SocialUI::kClaimed);
    fb.m_btn->onClick.Invoke();
    EXPECT_EQ(s.world.info().diamond, 20) << "a second press pays nothing";
    discord.m_btn->onClick.Invoke();
    EXPECT_EQ(s.world.info().diamond, 100);
    EXPECT_TRUE(s.world.info().isClaimRewardDiscord);
    EXPECT_EQ(s.diamondsArrived, 2);
    EXPECT_EQ(
        s.world.links().Opened(),
        (std::vector<std::string>{AppLinks::kDefaultFacebook, AppLinks::kDefaultFacebook, AppLinks::kDefaultDiscord}));
}

TEST(ViewShopTest, TheContentScrollsBackToTheTopOnEveryOpen)
{
    ShopScreen s(0);
    engine::ui::ScrollRect& scroll = *s.shop->m_contentScroll;
    for (int open = 0; open < 2; ++open)
    {
        // 0 is the bottom and 1 the top. Starting from the bottom makes sure that the 1 read after
        // reopening comes from the opening itself.
        scroll.SetVerticalNormalizedPosition(0.0f);
        EXPECT_NEAR(scroll.GetVerticalNormalizedPosition(), 0.0f, 1e-4);
        s.shop->ClickExitButton();
        s.world.Seconds(0.5);
        s.world.Send("GE_Shop");
        EXPECT_NEAR(scroll.GetVerticalNormalizedPosition(), 1.0f, 1e-4) << "open " << open;
    }
    // The constructor opens the shop once and the loop twice, which makes three focus commands;
    // the two closes account for the others.
    EXPECT_EQ(s.world.Executed("forcusVCameraShop"), 3);
    EXPECT_EQ(s.world.Executed("focusVCameraFree"), 2);
    EXPECT_EQ(s.world.Executed(UserInfo::CMD_SaveUserData), 2);
}

TEST(ViewShopTest, DestroyingATileCancelsItsIdleStart)
{
    ShopScreen s(0);
    MoneyPrinterPackUI& tile = s.Tile(1);
    // The id is copied because it is needed after the tile is gone. The five-second call made
    // under it guarantees something to cancel, whether or not the tile's own start has already
    // run.
    const std::string id = tile.AsyncId();
    EXPECT_EQ(id, std::to_string(tile.GetNode().GetInstanceID()));
    // The random delays are below a second; a frame has passed, so some may still wait.
    Async::Call([] {}, 5.0f, id);
    ASSERT_NE(Async::Api()->GetById(id), nullptr);
    // The tile is torn down within this call, so the lookup needs no frame in between. From here
    // on the reference to the tile must not be used.
    s.world.engine.DestroyImmediate(&tile);
    EXPECT_EQ(Async::Api()->GetById(id), nullptr);
}

// Tiles are counted from 0, and an index past the third falls back to the first pack.
TEST(ViewShopTest, TheSecondTileSellsPackTwoTheThirdPackThreeAndOthersPackOne)
{
    EXPECT_STREQ(ViewShop::PackIdForTile(0), "MONEY_PACK_1");
    EXPECT_STREQ(ViewShop::PackIdForTile(1), "MONEY_PACK_2");
    EXPECT_STREQ(ViewShop::PackIdForTile(2), "MONEY_PACK_3");
    EXPECT_STREQ(ViewShop::PackIdForTile(3), "MONEY_PACK_1");
    // With 1,000 diamonds the third tile can open its popup, whose icon state is the tile's index,
    // 2.
    ShopScreen s(1000);
    ASSERT_EQ(s.shop->m_lstMoneyPacks.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(s.Tile(i).m_dataUIInfo.id, ViewShop::PackIdForTile(i));
    }
    EXPECT_EQ(s.Tile(1).m_value->GetText(), "360 minutes");
    s.Tile(2).m_btn->onClick.Invoke();
    EXPECT_EQ(s.shop->m_popupConfirm_iconVs->State(), 2);
}

TEST(ViewShopTest, AMissingPrinterRowHidesItsTileAndNamesTheRow)
{
    // The row has to be gone before the shop is built, so the world is used directly; ShopScreen
    // builds and opens its shop in the constructor.
    ShopWorld world;
    DsShopMoneyPrinterAsset& table = *GlobalVA::dsShopMoneyPrinterAsset();
    table.GetList()->pop_back();
    // Run after the removal, so that what the table derives from its list matches the shortened
    // list.
    table.GenerateData();
    // The capture starts before the shop is built, because the missing row is reported during that
    // set-up.
    engine::LogCapture log;
    auto& shop = world.MakeScreen<ViewShop>("ViewShop", "view_shop");
    // The unused slot stays in the module list, hidden, while the pack list leaves it out. The two
    // lists share their indices here because the gap is at the end.
    ASSERT_EQ(shop.m_arrMoneyPrinterModule.size(), 3u);
    EXPECT_EQ(shop.m_lstMoneyPacks.size(), 2u);
    EXPECT_FALSE(shop.m_arrMoneyPrinterModule[2]->GetNode().IsActiveSelf());
    EXPECT_TRUE(log.ContainsText("MONEY_PACK_3"));
}

// The shop hides the gym, so the game camera stops rendering while it is open and resumes after
// the close. The second exit press falls into the running hide and must not save or hand back
// again.
TEST(ViewShopTest, OpeningCoversTheGymAndClosingHandsBackToMain)
{
    ShopScreen s(0);
    EXPECT_TRUE(s.shop->IsShown());
    EXPECT_FALSE(GlobalVA::hasRenderCameraGame()->Value());
    s.shop->ClickExitButton();
    s.shop->ClickExitButton();
    s.world.Seconds(0.5);
    EXPECT_FALSE(s.shop->IsShown());
    EXPECT_TRUE(GlobalVA::hasRenderCameraGame()->Value());
    EXPECT_EQ(s.world.Count("GE_Main"), 1);
    EXPECT_EQ(s.world.Executed(UserInfo::CMD_SaveUserData), 1);
}

} // namespace
} // namespace game::test
