/*
 * Loads one screen from JSON and follows it through the engine: the template is instantiated,
 * shown by UiNavigation, laid out, tapped and finally copied. It checks that authored fields reach
 * the live components and that these work together, as with a progressor that fills an image
 * through a target. UiTestScene registers the UI types that the JSON names, so it has to exist
 * before the layout is instantiated.
 */
#include "engine/ui/UiTypes.h"

#include "UiTestScene.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Progressor.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiView.h"

#include <gtest/gtest.h>

namespace engine::ui
{
namespace
{

using testing::UiTestScene;

// Gems stands between the other two tabs and ignores the layout, so a wrongly reserved slot would
// shift Ads. Bar refers to components on its own node by node name and type.
const char* kLayout = R"({
  "name": "ViewShop",
  "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"type": "Canvas", "fields": {"sortingOrder": 3, "referenceResolution": [500, 500]}},
    {"type": "GraphicRaycaster"},
    {"type": "UiView", "fields": {"viewName": "Shop"}}
  ],
  "children": [
    {
      "name": "Tabs",
      "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "sizeDelta": [300, 50]}},
        {"type": "HorizontalLayoutGroup", "fields": {"spacing": 10, "padding": {"left": 5}}}
      ],
      "children": [
        {"name": "Money", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [100, 50]}},
          {"type": "Image", "fields": {"color": "#FFCC00", "sprite": "tab_money"}},
          {"type": "Button"}
        ]},
        {"name": "Gems", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [100, 50]}},
          {"type": "LayoutElement", "fields": {"ignoreLayout": true}}
        ]},
        {"name": "Ads", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [100, 50]}},
          {"type": "Text", "fields": {"text": "<b>Free</b>", "fontSize": 30}}
        ]}
      ]
    },
    {
      "name": "Bar",
      "components": [
        {"type": "RectTransform"},
        {"type": "Image", "fields": {"type": 2}},
        {"type": "ProgressTargetImage", "fields": {"image": {"node": "Bar", "component": "Image"}}},
        {"type": "Progressor", "fields": {"maxValue": 4, "value": 1,
                                          "progressTargets": [{"node": "Bar", "component": "ProgressTargetImage"}]}}
      ]
    }
  ]
})";

TEST(UiTypesTest, AuthoredLayoutBuildsALiveScreen)
{
    UiTestScene scene;
    const NodeTemplate& layout = scene.engine.GetAssets().AddTemplate("ViewShop", nlohmann::json::parse(kLayout));
    Node* root = scene.engine.Instantiate(layout, nullptr);
    // The later checks dereference the root, so the test stops here if nothing was built.
    ASSERT_NE(root, nullptr);
    scene.Step();

    UiNavigation& navigation = scene.engine.GetService<UiNavigation>();
    // The view is known by its viewName after a frame, but is not visible until ShowView.
    ASSERT_EQ(navigation.FindViews("Shop").size(), 1u);
    EXPECT_FALSE(navigation.IsViewVisible("Shop"));
    navigation.ShowView("Shop");
    EXPECT_TRUE(root->GetComponent<Canvas>()->IsEnabled());

    // Canvas units are doubled on the 1000 px screen; the ignored tab leaves no gap.
    Node* ads = root->Find("Tabs/Ads");
    ASSERT_NE(ads, nullptr);
    scene.ui.UpdateLayout();
    // Padding 5, Money 100 and spacing 10 make 115 units, or 230 px; counting Gems would add
    // another 110 units.
    EXPECT_FLOAT_EQ(ads->GetComponent<RectTransform>()->GetWorldRect().x, 2 * (5 + 100 + 10));
    EXPECT_EQ(ads->GetComponent<Text>()->GetVisibleText(), "Free");

    int clicks = 0;
    root->Find("Tabs/Money")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // Pixel (20, 50) is unit (10, 25), inside Money, which spans x 5..105 and y 0..50.
    scene.ui.Tap({20, 50});
    EXPECT_EQ(clicks, 1);

    Node* bar = root->Find("Bar");
    // Value 1 of 4 gives 0.25, passed on by the ProgressTargetImage.
    EXPECT_FLOAT_EQ(bar->GetComponent<Image>()->GetFillAmount(), 0.25f);

    // A live copy keeps the authored state.
    Node* copy = scene.engine.Instantiate(*root, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Find("Tabs/Money")->GetComponent<Image>()->GetSprite(), "tab_money");
    // The copy brings its own UiView with the same name, so both are found.
    EXPECT_EQ(navigation.FindViews("Shop").size(), 2u);
}

} // namespace
} // namespace engine::ui
