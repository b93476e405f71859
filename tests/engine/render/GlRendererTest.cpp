#include "engine/render/GlRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/GlWindow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace engine
{
namespace
{

constexpr int kWidth = 320;
constexpr int kHeight = 240;
/// Mesa's software renderer is deterministic, but edges and rounding may move by a little.
constexpr int kTolerance = 3;

/// The offscreen window shared by every GL test, kept until the process exits.
GlWindow& Window()
{
    std::string error;
    GlWindow* window = GlWindow::Shared({.width = kWidth, .height = kHeight, .resizable = false}, &error);
    if (!window)
    {
        ADD_FAILURE() << error;
        std::abort();
    }
    return *window;
}

class GlRendererTest : public testing::Test
{
protected:
    GlRendererTest()
    {
        RenderSystem::RegisterTypes(engine.GetTypes());
        auto gl = std::make_unique<GlRenderer>(Window());
        renderer = gl.get();
        render.SetRenderer(std::move(gl));
    }

    std::unique_ptr<Texture> Draw()
    {
        renderer->Draw(render.Collect(kWidth, kHeight));
        return renderer->ReadPixels();
    }

    /// Where a world point lands in the picture (x right, y down).
    static glm::ivec2 Project(Vector3 world)
    {
        RenderView view = RenderSystem::DefaultView(kWidth, kHeight);
        Vector4 clip = view.projection * view.view * Vector4(world, 1.0f);
        Vector3 ndc = Vector3(clip) / clip.w;
        return {
            static_cast<int>(std::floor((ndc.x + 1.0f) * 0.5f * kWidth)),
            static_cast<int>(std::floor((1.0f - ndc.y) * 0.5f * kHeight))};
    }

    static Color Lit(const char* html, Vector3 normal)
    {
        Color color;
        Color::TryParseHtml(html, color);
        float shade = FlatLight::Shade(normal);
        return {color.r * shade, color.g * shade, color.b * shade, 1.0f};
    }

    static void ExpectPixel(const Texture& picture, glm::ivec2 at, Color expected, const char* what)
    {
        ASSERT_TRUE(at.x >= 0 && at.x < kWidth && at.y >= 0 && at.y < kHeight) << what << " is off the picture";
        const uint8_t* pixel = picture.PixelAt(at.x, at.y);
        const float channels[3] = {expected.r, expected.g, expected.b};
        for (int c = 0; c < 3; ++c)
        {
            int want = static_cast<int>(std::lround(channels[c] * 255.0f));
            EXPECT_NEAR(pixel[c], want, kTolerance) << what << " channel " << c << " at " << at.x << "," << at.y;
        }
    }

    Engine engine{{.assetsDir = BOXGYM_TEST_ASSETS}};
    RenderSystem& render = engine.GetService<RenderSystem>();
    GlRenderer* renderer = nullptr;
};

TEST_F(GlRendererTest, DrawsTheTestSceneInItsColoursUnderTheFlatLight)
{
    ASSERT_TRUE(engine.Instantiate("TestScene", nullptr));
    std::unique_ptr<Texture> picture = Draw();
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->GetWidth(), kWidth);
    const Vector3 up{0.0f, 1.0f, 0.0f};
    const Vector3 towardCamera{0.0f, 0.0f, -1.0f};
    ExpectPixel(*picture, Project({-3.0f, 1.0f, 0.0f}), Lit("#E03030", up), "red box top");
    ExpectPixel(*picture, Project({0.0f, 1.0f, 0.0f}), Lit("#30C040", up), "green box top");
    ExpectPixel(*picture, Project({3.0f, 1.0f, 0.0f}), Lit("#3050E0", up), "blue box top");
    ExpectPixel(*picture, Project({3.0f, 0.5f, -0.5f}), Lit("#3050E0", towardCamera), "blue box front");
    ExpectPixel(*picture, Project({0.0f, 2.0f, 3.0f}), Lit("#F0C020", up), "pillar top");
    ExpectPixel(*picture, Project({0.0f, 0.0f, -3.5f}), Lit("#808080", up), "floor");
    Color clear = RenderView{}.clearColor;
    ExpectPixel(*picture, Project({-7.0f, 0.0f, 6.0f}), clear, "beyond the floor");
    // The inactive magenta box above the green one is not drawn.
    int magenta = 0;
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            const uint8_t* pixel = picture->PixelAt(x, y);
            magenta += pixel[0] > 200 && pixel[1] < 60 && pixel[2] > 200;
        }
    }
    EXPECT_EQ(magenta, 0);
}

TEST_F(GlRendererTest, DrawsUiQuadsOverTheSceneWithAlphaAndClip)
{
    engine.GetScenes().GetActiveScene().CreateNode("Floor").AddComponent<MeshRenderer>().mesh = "Plane";
    DrawList list = render.Collect(kWidth, kHeight);
    Texture checker("Checker", 2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    list.ui.push_back({.rect = {10, 10, 100, 50}, .color = {0.0f, 0.0f, 0.0f, 1.0f}});
    list.ui.push_back({.rect = {20, 20, 40, 20}, .color = {1.0f, 1.0f, 1.0f, 0.5f}});
    list.ui.push_back({.rect = {200, 100, 100, 50}, .color = {1, 1, 1, 1}, .texture = &checker});
    list.ui.push_back({.rect = {0, 200, 320, 40}, .color = {0, 1, 0, 1}, .clip = {100, 200, 20, 40}});
    renderer->Draw(list);
    std::unique_ptr<Texture> picture = renderer->ReadPixels();
    auto at = [](int x, int yFromBottom) { return glm::ivec2(x, kHeight - 1 - yFromBottom); };
    ExpectPixel(*picture, at(15, 15), {0, 0, 0, 1}, "black panel");
    ExpectPixel(*picture, at(30, 30), {0.5f, 0.5f, 0.5f, 1}, "half-white over black");
    ExpectPixel(*picture, at(225, 125), {1, 0, 0, 1}, "left texel");
    ExpectPixel(*picture, at(275, 125), {0, 0, 1, 1}, "right texel");
    ExpectPixel(*picture, at(110, 220), {0, 1, 0, 1}, "inside the clip");
    ExpectPixel(*picture, at(50, 220), RenderView{}.clearColor, "outside the clip");
}

/// A rect anchored at its parent's lower-left corner, in pixels.
ui::RectTransform& MakeRect(Node& parent, const std::string& name, Rect rect)
{
    Node& node = parent.CreateChild(name);
    auto& transform = node.AddComponent<ui::RectTransform>();
    transform.anchorMin = transform.anchorMax = transform.pivot = {0.0f, 0.0f};
    transform.anchoredPosition = {rect.x, rect.y};
    transform.sizeDelta = {rect.width, rect.height};
    return transform;
}

TEST_F(GlRendererTest, DrawsAUiPanelWithTextOverTheScene)
{
    ASSERT_TRUE(engine.Instantiate("TestScene", nullptr));
    ui::UiTypes::Register(engine.GetTypes());
    auto& uiSystem = engine.GetService<ui::UiSystem>();
    uiSystem.SetScreenSize({kWidth, kHeight});
    Node& canvasNode = engine.GetScenes().GetActiveScene().CreateNode("Canvas");
    auto& canvasRect = canvasNode.AddComponent<ui::RectTransform>();
    canvasRect.anchorMin = {0.0f, 0.0f};
    canvasRect.anchorMax = {1.0f, 1.0f};
    canvasRect.sizeDelta = {0.0f, 0.0f};
    canvasNode.AddComponent<ui::Canvas>();
    ui::RectTransform& panel = MakeRect(canvasNode, "Panel", {10, 10, 200, 60});
    Color panelColor;
    ASSERT_TRUE(Color::TryParseHtml("#203080", panelColor));
    panel.GetNode().AddComponent<ui::Image>().color = panelColor;
    ui::RectTransform& label = MakeRect(panel.GetNode(), "Label", {10, 10, 180, 40});
    auto& text = label.GetNode().AddComponent<ui::Text>();
    text.fontSize = 28;
    text.alignment = ui::TextAnchor::MiddleLeft;
    text.SetText("Gym <color=#FF2020>€12</color>");

    std::unique_ptr<Texture> picture = Draw();
    auto at = [](int x, int yFromBottom) { return glm::ivec2(x, kHeight - 1 - yFromBottom); };
    ExpectPixel(*picture, at(12, 12), panelColor, "panel corner");
    int white = 0;
    int red = 0;
    int strayText = 0;
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            const uint8_t* p = picture->PixelAt(x, y);
            bool inLabel = x >= 20 && x < 200 && kHeight - 1 - y >= 20 && kHeight - 1 - y < 60;
            bool isWhite = p[0] > 200 && p[1] > 200 && p[2] > 200;
            bool isRed = p[0] > 200 && p[1] < 80 && p[2] < 80;
            white += inLabel && isWhite;
            red += inLabel && isRed;
            strayText += !inLabel && y > kHeight - 80 && (isWhite || isRed);
        }
    }
    EXPECT_GT(white, 60) << "the white run 'Gym' is drawn inside the label";
    EXPECT_GT(red, 60) << "the red run is drawn inside the label";
    EXPECT_EQ(strayText, 0) << "no text outside the label";
}

TEST_F(GlRendererTest, ScreenshotWritesAPng)
{
    ASSERT_TRUE(engine.Instantiate("TestScene", nullptr));
    std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "boxgym-shot.png";
    std::filesystem::remove(file);
    std::string error;
    ASSERT_TRUE(render.SaveScreenshot(file, &error)) << error;
    std::unique_ptr<Texture> read = Texture::LoadPng("shot", file, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->GetWidth(), kWidth);
    EXPECT_EQ(read->GetHeight(), kHeight);
    std::unique_ptr<Texture> drawn = Draw();
    EXPECT_EQ(read->GetPixels(), drawn->GetPixels());

    EXPECT_FALSE(render.SaveScreenshot("/no/such/folder/shot.png", &error));
    EXPECT_EQ(error, "cannot write /no/such/folder/shot.png (is the folder there and writable?)");
}

} // namespace
} // namespace engine
