/*
 * Draws scenes offscreen through GL, reads the pixels back and compares them with colours worked
 * out on the CPU. The fixture gives its engine's render system a GL renderer on one shared window
 * and keeps a plain pointer to it. A picture comes from Collect, which turns the scene into a draw
 * list, then Draw on that list, then ReadPixels. World points are mapped to pixels through a view
 * that must match the one drawn with. Picture rows count from the top while UI rects count from
 * the bottom, which the small `at` lambdas convert.
 */
#include "engine/render/GlRenderer.h"

#include "WorldScene.h"
#include "engine/core/Engine.h"
#include "engine/core/RenderSettings.h"
#include "engine/render/GlWindow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

namespace engine
{
namespace
{

// The window, Collect and the projection helpers share this size, and the fixed pixel positions in
// the tests depend on it.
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
        // The function returns a reference, so without a window there is nothing to return: the
        // reason is recorded first, then the process stops.
        ADD_FAILURE() << error;
        std::abort();
    }
    return *window;
}

class GlRendererTest : public testing::Test
{
protected:
    // The members below are set up before this body runs, so the engine and its render system
    // already exist here. Types are registered before a test instantiates a scene that uses them.
    GlRendererTest()
    {
        RenderSystem::RegisterTypes(engine.GetTypes());
        auto gl = std::make_unique<GlRenderer>(Window());
        // Taken before the move, because the render system owns the renderer afterwards and the
        // tests still need to call ReadPixels on it. A test that sets another renderer must not
        // use this pointer again.
        renderer = gl.get();
        render.SetRenderer(std::move(gl));
    }

    // Collects the scene anew on each call, so a node changed between two calls shows its change
    // in the second picture.
    std::unique_ptr<Texture> Draw()
    {
        renderer->Draw(render.Collect(kWidth, kHeight));
        return renderer->ReadPixels();
    }

    /// Where a world point lands in the picture (x right, y down).
    static glm::ivec2 Project(Vector3 world)
    {
        // Uses the default view and no camera from the scene, so it fits pictures drawn without
        // one. The world tests map through the collected list with ProjectIn instead.
        RenderView view = RenderSystem::DefaultView(kWidth, kHeight);
        Vector4 clip = view.projection * view.view * Vector4(world, 1.0f);
        Vector3 ndc = Vector3(clip) / clip.w;
        // The range -1 to 1 becomes 0 to 320 across: ndc.x = 0 gives (0 + 1) * 0.5 * 320 = 160.
        // The y axis is turned over, so ndc.y = 1 lands in row 0. A value of exactly ndc.x = 1
        // gives 320, one past the last column, which ExpectPixel refuses.
        return {
            static_cast<int>(std::floor((ndc.x + 1.0f) * 0.5f * kWidth)),
            static_cast<int>(std::floor((1.0f - ndc.y) * 0.5f * kHeight))};
    }

    // The expected colour of a lit surface: one shade factor, chosen by the normal, scales the
    // three channels alike, and alpha stays 1.
    static Color Lit(const char* html, Vector3 normal)
    {
        Color color;
        Color::TryParseHtml(html, color);
        float shade = FlatLight::Shade(normal);
        return {color.r * shade, color.g * shade, color.b * shade, 1.0f};
    }

    static void ExpectPixel(const Texture& picture, glm::ivec2 at, Color expected, const char* what)
    {
        // A failed ASSERT leaves this helper but not the test that called it. It has to come
        // first, as PixelAt below needs a position inside the picture.
        ASSERT_TRUE(at.x >= 0 && at.x < kWidth && at.y >= 0 && at.y < kHeight) << what << " is off the picture";
        const uint8_t* pixel = picture.PixelAt(at.x, at.y);
        const float channels[3] = {expected.r, expected.g, expected.b};
        for (int c = 0; c < 3; ++c)
        {
            // Channels are rounded to bytes before comparing: 0.5 * 255 = 127.5 rounds to 128, so
            // 125 to 131 pass. Alpha is not compared.
            int want = static_cast<int>(std::lround(channels[c] * 255.0f));
            EXPECT_NEAR(pixel[c], want, kTolerance) << what << " channel " << c << " at " << at.x << "," << at.y;
        }
    }

    Engine engine{{.assetsDir = BOXGYM_TEST_ASSETS}};
    // Initialised from `engine`, so it must stay declared after it.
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
    // The front face lies at z = -0.5, half a unit from the box's centre, and faces the camera.
    // Its normal gives another shade than the top, so this checks that light depends on the
    // normal.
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
            // A bool adds 0 or 1. The wide limits also catch magenta that the light has darkened a
            // little.
            magenta += pixel[0] > 200 && pixel[1] < 60 && pixel[2] > 200;
        }
    }
    EXPECT_EQ(magenta, 0);
}

TEST_F(GlRendererTest, DrawsUiQuadsOverTheSceneWithAlphaAndClip)
{
    engine.GetScenes().GetActiveScene().CreateNode("Floor").AddComponent<MeshRenderer>().mesh = "Plane";
    DrawList list = render.Collect(kWidth, kHeight);
    // Two texels in one row, red then blue, as RGBA bytes. The list keeps a pointer to this local
    // texture, so it must live until the draw is done.
    Texture checker("Checker", 2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    list.ui.push_back({.rect = {10, 10, 100, 50}, .color = {0.0f, 0.0f, 0.0f, 1.0f}});
    // Half-transparent white over the black panel gives 1 * 0.5 + 0 * 0.5 = 0.5. It is pushed
    // after the panel because the quads blend in list order.
    list.ui.push_back({.rect = {20, 20, 40, 20}, .color = {1.0f, 1.0f, 1.0f, 0.5f}});
    list.ui.push_back({.rect = {200, 100, 100, 50}, .color = {1, 1, 1, 1}, .texture = &checker});
    // The quad spans the full width, but the clip leaves x from 100 to 120. The probe at x = 110
    // is therefore green and the one at x = 50 still shows the background.
    list.ui.push_back({.rect = {0, 200, 320, 40}, .color = {0, 1, 0, 1}, .clip = {100, 200, 20, 40}});
    renderer->Draw(list);
    std::unique_ptr<Texture> picture = renderer->ReadPixels();
    auto at = [](int x, int yFromBottom) { return glm::ivec2(x, kHeight - 1 - yFromBottom); };
    ExpectPixel(*picture, at(15, 15), {0, 0, 0, 1}, "black panel");
    ExpectPixel(*picture, at(30, 30), {0.5f, 0.5f, 0.5f, 1}, "half-white over black");
    // The texture is stretched over x from 200 to 300, so each texel covers 50 pixels. The probes
    // at 225 and 275 sit in the middle of their texel, away from the seam at 250.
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
    // With both anchors on one point, sizeDelta is the full size instead of a difference to the
    // parent's, and a pivot of zero makes anchoredPosition the lower-left corner.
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
    // Anchors from 0 to 1 with no sizeDelta stretch the canvas over the whole screen, so the rects
    // below are in picture pixels.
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
    // The tag colours one run red and leaves the rest white, so the two can be counted apart. The
    // euro sign takes several bytes in UTF-8, so the text is not plain ASCII.
    text.SetText("Gym <color=#FF2020>€12</color>");

    std::unique_ptr<Texture> picture = Draw();
    auto at = [](int x, int yFromBottom) { return glm::ivec2(x, kHeight - 1 - yFromBottom); };
    // Inside the panel, which starts at 10, but outside the label, which starts at 20, so no glyph
    // can cover this pixel.
    ExpectPixel(*picture, at(12, 12), panelColor, "panel corner");
    int white = 0;
    int red = 0;
    int strayText = 0;
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            const uint8_t* p = picture->PixelAt(x, y);
            // The panel's (10, 10) plus the label's own (10, 10) gives a corner at (20, 20); with
            // a size of 180 x 40 it ends at x = 200 and y = 60 from the bottom.
            bool inLabel = x >= 20 && x < 200 && kHeight - 1 - y >= 20 && kHeight - 1 - y < 60;
            bool isWhite = p[0] > 200 && p[1] > 200 && p[2] > 200;
            bool isRed = p[0] > 200 && p[1] < 80 && p[2] < 80;
            white += inLabel && isWhite;
            red += inLabel && isRed;
            // Looks at rows 161 to 239, the strip that holds the whole panel, and leaves the scene
            // above out of the count.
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
    // Removes the file of an earlier run, so the picture loaded below must come from this call.
    std::filesystem::remove(file);
    std::string error;
    ASSERT_TRUE(render.SaveScreenshot(file, &error)) << error;
    std::unique_ptr<Texture> read = Texture::LoadPng("shot", file, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->GetWidth(), kWidth);
    EXPECT_EQ(read->GetHeight(), kHeight);
    std::unique_ptr<Texture> drawn = Draw();
    // Nothing in the scene changes between the two draws, so the bytes must match exactly, without
    // the tolerance. A flipped row order in the saved file would show up here.
    EXPECT_EQ(read->GetPixels(), drawn->GetPixels());

    EXPECT_FALSE(render.SaveScreenshot("/no/such/folder/shot.png", &error));
    EXPECT_EQ(error, "cannot write /no/such/folder/shot.png (is the folder there and writable?)");
}

/// The authored world (see WorldScene.h) drawn in GL.
class GlWorldTest : public GlRendererTest
{
protected:
    // The base constructor has run by now, so the types are registered and the renderer is set
    // before the world is loaded.
    GlWorldTest() : root(LoadWorldScene(engine, kWidth, kHeight)) {}

    /// Pixels in a box around a point (x right, y down) that pass a test.
    static int
    Count(const Texture& picture, glm::ivec2 center, int half, const std::function<bool(const uint8_t*)>& test)
    {
        int count = 0;
        // The box is cut at the picture's edges, so a centre near the border counts fewer pixels
        // and one far outside counts none. A `half` of 25 covers at most 51 x 51 pixels.
        for (int y = std::max(0, center.y - half); y <= std::min(kHeight - 1, center.y + half); ++y)
        {
            for (int x = std::max(0, center.x - half); x <= std::min(kWidth - 1, center.x + half); ++x)
            {
                count += test(picture.PixelAt(x, y));
            }
        }
        return count;
    }

    static Color Html(const char* html)
    {
        Color color;
        Color::TryParseHtml(html, color);
        return color;
    }

    // Straight alpha blending of `b` over an opaque `a`: t = 0 gives `a`, t = 1 gives `b`.
    static Color Mix(Color a, Color b, float t)
    {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
    }

    Node& root;
    const Vector3 towardCamera{0.0f, 0.0f, -1.0f};
};

TEST_F(GlWorldTest, AWorldTextShowsInFrontOfTheWallAndHidesBehindIt)
{
    if (!render.GetFonts().IsAvailable())
    {
        // Without fonts there are no glyphs, and the count of white pixels below could not be
        // reached.
        GTEST_SKIP() << "no fonts";
    }
    auto white = [](const uint8_t* p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; };
    DrawList list = render.Collect(kWidth, kHeight);
    glm::ivec2 label = ProjectIn(list, {1.2f, 1.0f, -1.0f});
    std::unique_ptr<Texture> front = Draw();
    EXPECT_GT(Count(*front, label, 25, white), 80) << "the label is drawn over the wall";
    ExpectPixel(*front, ProjectIn(list, {-2.5f, 1.5f, -0.5f}), Lit("#606060", towardCamera), "the wall beside it");

    // The wall's front is at z = -0.5, so z = 1 puts the label behind it. `label` keeps the old
    // pixel on purpose, to look at the same place again.
    root.Find("Label")->SetPosition({1.2f, 1.0f, 1.0f});
    std::unique_ptr<Texture> behind = Draw();
    EXPECT_EQ(Count(*behind, label, 25, white), 0) << "the wall hides the label behind it";
    ExpectPixel(*behind, label, Lit("#606060", towardCamera), "the wall where the label was");
}

TEST_F(GlWorldTest, HalfFilledRadialBarsFillTheirRightHalf)
{
    std::unique_ptr<Texture> picture = Draw();
    auto at = [](int x, int yFromBottom) { return glm::ivec2(x, kHeight - 1 - yFromBottom); };
    // The screen bar: 80 px at (230, 10), filled clockwise from the top.
    Color red = Html("#E02020");
    // The main camera's clear colour, which shows wherever the bar is not filled. The bar's centre
    // is (270, 50), and the probes lie 20 pixels from it both ways, one in each quarter.
    Color clear = Html("#102030");
    ExpectPixel(*picture, at(290, 70), red, "upper right of the bar");
    ExpectPixel(*picture, at(290, 30), red, "lower right of the bar");
    ExpectPixel(*picture, at(250, 70), clear, "upper left stays empty");
    ExpectPixel(*picture, at(250, 30), clear, "lower left stays empty");
    // The world timer on the wall: the same fill, in the world, over the wall.
    DrawList list = render.Collect(kWidth, kHeight);
    // The timer's centre is at x = 1.5, so 1.9 is in its filled half and 1.1 in its empty one. The
    // fill is expected in its plain colour, without the light's shade, unlike the wall.
    ExpectPixel(*picture, ProjectIn(list, {1.9f, -0.6f, -1.0f}), Html("#20E020"), "the timer's right half");
    ExpectPixel(*picture, ProjectIn(list, {1.1f, -0.6f, -1.0f}), Lit("#606060", towardCamera), "the timer's left half");
}

TEST_F(GlWorldTest, ASpriteBlendsItsAlphaOverTheWall)
{
    std::unique_ptr<Texture> picture = Draw();
    DrawList list = render.Collect(kWidth, kHeight);
    Color wall = Lit("#606060", towardCamera);
    // The texture's left half is white at alpha 128 (tinted red), its right half clear.
    ExpectPixel(*picture, ProjectIn(list, {-1.9f, -1.0f, -1.0f}), Mix(wall, {1, 0, 0, 1}, 128.0f / 255.0f), "glass");
    // The sprite's centre is at x = -1.5, so the probes at -1.9 and -1.1 fall in different halves
    // of the texture.
    ExpectPixel(*picture, ProjectIn(list, {-1.1f, -1.0f, -1.0f}), wall, "clear half");

    // Flipping swaps the two expectations. The list from before still serves to find the pixels,
    // since the camera has not moved.
    root.Find("Glass")->GetComponent<SpriteRenderer>()->flipX = true;
    picture = Draw();
    ExpectPixel(*picture, ProjectIn(list, {-1.9f, -1.0f, -1.0f}), wall, "flipped: clear half on the left");
    ExpectPixel(*picture, ProjectIn(list, {-1.1f, -1.0f, -1.0f}), Mix(wall, {1, 0, 0, 1}, 128.0f / 255.0f), "glass");
}

TEST_F(GlWorldTest, ACameraTargetShowsThroughARawImageAndLeavesTheMainViewAlone)
{
    std::unique_ptr<Texture> with = Draw();
    auto at = [](int x, int yFromBottom) { return glm::ivec2(x, kHeight - 1 - yFromBottom); };
    // The portrait at (10, 10) 80 x 60: the green model in the middle, the camera's purple around it.
    ExpectPixel(*with, at(50, 40), Lit("#30C040", towardCamera), "the model in the portrait");
    ExpectPixel(*with, at(13, 13), Html("#400040"), "the portrait camera's clear colour");

    // Both must go: the camera so that the target pass stops, and the image so that its quad
    // leaves the screen.
    root.Find("PortraitCamera")->SetActive(false);
    root.Find("Hud/Portrait")->SetActive(false);
    std::unique_ptr<Texture> without = Draw();
    int changed = 0;
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            bool inPortrait = x >= 10 && x < 90 && kHeight - 1 - y >= 10 && kHeight - 1 - y < 70;
            // Skips the portrait's own rect, x from 10 to 90 and y from 10 to 70, and compares the
            // three colour bytes exactly, leaving out alpha.
            changed += !inPortrait && std::memcmp(with->PixelAt(x, y), without->PixelAt(x, y), 3) != 0;
        }
    }
    EXPECT_EQ(changed, 0) << "the main view is the same with and without the portrait";
    ExpectPixel(*without, at(50, 40), Html("#102030"), "no portrait: the main view's clear colour");
}

TEST_F(GlWorldTest, FogAndAmbientLightFromTheRenderSettingsShadeTheWall)
{
    auto& settings = engine.GetService<RenderSettings>();
    settings.ambientMode = AmbientMode::Flat;
    settings.ambientLight = {0.2f, 0.3f, 0.4f, 1.0f};
    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    settings.fogStartDistance = 0.0f;
    settings.fogEndDistance = 19.0f;
    settings.fogColor = {1.0f, 1.0f, 1.0f, 1.0f};
    // Collected after the settings are changed, as the list's view carries the environment used
    // for the expected colour.
    DrawList list = render.Collect(kWidth, kHeight);
    Vector3 point{-2.5f, 1.5f, -0.5f};
    float distance = glm::length(point - Vector3(0.0f, 0.0f, -10.0f));
    // The point is about 9.94 from the camera at z = -10, and 9.94 / 19 is about 0.52 of the fog's
    // range. The expected colour comes from the CPU's Shade, so this holds the GL drawing to the
    // same sums.
    Color expected = list.view.environment.Shade(Html("#606060"), towardCamera, distance);
    std::unique_ptr<Texture> picture = Draw();
    ExpectPixel(*picture, ProjectIn(list, point), expected, "the wall, lit flat and half fogged");
}

} // namespace
} // namespace engine
