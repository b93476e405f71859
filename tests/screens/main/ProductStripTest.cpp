/*
 * Fills a product strip with three known products and checks what its cells show, how selection
 * and jumping behave and which offset an alignment gives. `StripWorld` makes the strip from the
 * real cell template, and the tests then read the cells it created.
 */
#include "ScreenWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Text.h"
#include "framework/VisualState.h"
#include "screens/main/ProductIcon.h"
#include "screens/main/ScrollViewProductIcon.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

/// A strip over the authored cell template with three products.
struct StripWorld
{
    StripWorld()
    {
        engine::Node& root = world.engine.GetScenes().GetActiveScene().CreateNode("Strip");
        root.AddComponent<engine::ui::RectTransform>();
        root.AddComponent<engine::ui::Scroller>();
        strip = &root.AddComponent<ScrollViewProductIcon>();
        std::string error;
        const engine::NodeTemplate* cell = world.engine.GetAssets().LoadTemplate("product_icon", &error);
        EXPECT_NE(cell, nullptr) << error;
        engine::Node* sample = world.engine.Instantiate(*cell, &root);
        // The instance only serves as the model for the strip's cells, so it is switched off to
        // keep it from showing as an extra product.
        sample->SetActive(false);
        strip->cellPrefab = sample;
        std::vector<ProductInfo> items;
        for (int i = 0; i < 3; ++i)
        {
            DsSKU sku;
            // Unlock levels are 10, 20 and 30, with icons ending in r01 to r03, so a cell bound to
            // the wrong product is noticed.
            sku.levelUnlock = 10 * (i + 1);
            items.emplace_back(sku, "icon_room_r0" + std::to_string(i + 1));
        }
        // The middle product alone gets look 2 and the hyphen, set before `UpdateData` hands the
        // items over.
        items[1].vsState = 2;
        items[1].haveHyphen = true;
        strip->UpdateData(items);
    }

    // The index is not checked, so it must be from 0 to 2 for this strip.
    ProductIcon& Cell(int index) { return *strip->GetCells()[static_cast<size_t>(index)]; }

    ScreenWorld world;
    ScrollViewProductIcon* strip = nullptr;
};

TEST(ProductStripTest, CellsShowTheirProductsLooks)
{
    StripWorld w;
    ASSERT_EQ(w.strip->DataCount(), 3);
    EXPECT_EQ(w.Cell(1).m_lvlUnlockTxt->GetText(), "20");
    EXPECT_EQ(w.Cell(1).m_productVS->State(), 2);
    EXPECT_TRUE(w.Cell(1).m_hyphenImg->IsEnabled());
    EXPECT_FALSE(w.Cell(0).m_hyphenImg->IsEnabled());
    EXPECT_EQ(w.Cell(2).m_productImg->GetSprite(), "icon_room_r03");
    // Look 1 after look 2 keeps the unlock level written before.
    w.Cell(1).SetStateIcon(1, 99, "icon_room_r02", false);
    EXPECT_EQ(w.Cell(1).m_productVS->State(), 1);
    EXPECT_EQ(w.Cell(1).m_lvlUnlockTxt->GetText(), "20");
}

TEST(ProductStripTest, SelectingTheSelectedIndexRefreshesNothing)
{
    StripWorld w;
    // -1 stands for nothing selected, so the first selection of index 1 is a real change and costs
    // one refresh. Repeating it must cost none.
    EXPECT_EQ(w.strip->GetContext().SelectedIndex(), -1);
    const int before = w.strip->Refreshes();
    w.strip->UpdateSelection(1);
    EXPECT_EQ(w.strip->Refreshes(), before + 1);
    w.strip->UpdateSelection(1);
    EXPECT_EQ(w.strip->Refreshes(), before + 1);
    // A jump also selects its target, and `Lower` puts the scroll offset at 1.
    w.strip->JumpTo(2, Quenfold::ScrollSnap::Alignment::Lower);
    EXPECT_EQ(w.strip->GetContext().SelectedIndex(), 2);
    EXPECT_EQ(w.strip->scrollOffset, 1.0f);
}

TEST(ProductStripTest, Alignments)
{
    using Quenfold::ScrollSnap::Alignment;
    EXPECT_EQ(ScrollViewProductIcon::GetAlignment(Alignment::Upper), 0.0f);
    EXPECT_EQ(ScrollViewProductIcon::GetAlignment(Alignment::Middle), 0.5f);
    EXPECT_EQ(ScrollViewProductIcon::GetAlignment(Alignment::Lower), 1.0f);
    // A value outside the enum falls back to the middle, 0.5.
    EXPECT_EQ(ScrollViewProductIcon::GetAlignment(static_cast<Alignment>(7)), 0.5f);
}

} // namespace
} // namespace game::test
