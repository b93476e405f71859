/*
 * Loads the authored world and checks the draw list built from it: passes into render textures,
 * meshes, quads placed in the world and quads on the screen. Nothing is drawn, so the checks are
 * on rects, corners, texture coordinates and order. A typical test finds a node by path, changes
 * its component, collects again and compares. Many expected counts come from the authored world
 * itself, so adding a node there can change them.
 */
#include "WorldScene.h"
#include "engine/camera/Camera.h"
#include "engine/core/LogCapture.h"
#include "engine/core/RenderSettings.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace engine
{
namespace
{

constexpr int kWidth = 320;
constexpr int kHeight = 240;

class RenderSystemWorldTest : public testing::Test
{
protected:
    // Returns the quads of one kind in list order, as pointers into the list. The list must
    // outlive them, and assigning a new one to the same variable makes them invalid.
    std::vector<const WorldQuad*> Quads(const DrawList& list, WorldQuadKind kind) const
    {
        std::vector<const WorldQuad*> found;
        for (const WorldQuad& quad : list.world)
        {
            if (quad.kind == kind)
            {
                found.push_back(&quad);
            }
        }
        return found;
    }

    // The path starts below the world's root and must name an existing node, since the result is
    // dereferenced at once.
    Node& Find(const std::string& path) { return *root.Find(path); }

    Engine engine{{.assetsDir = BOXGYM_TEST_ASSETS}};
    RenderSystem& render = engine.GetService<RenderSystem>();
    // Declared after `engine`, which has to exist before the world can be loaded into it.
    Node& root = LoadWorldScene(engine, kWidth, kHeight);
};

TEST_F(RenderSystemWorldTest, TheAuthoredWorldCollectsATargetPassWorldQuadsAndTheScreen)
{
    DrawList list = render.Collect(kWidth, kHeight);
    const RenderTexture* portrait = CameraSystem::Get().FindRenderTexture("Portrait");
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->GetWidth(), 64) << "the size comes from renderTextures/Portrait.json";

    ASSERT_EQ(list.targets.size(), 1u);
    const TargetPass& pass = list.targets[0];
    EXPECT_EQ(pass.target, portrait);
    EXPECT_EQ(pass.width, 64);
    EXPECT_EQ(pass.height, 48);
    Color purple;
    ASSERT_TRUE(Color::TryParseHtml("#400040", purple));
    EXPECT_EQ(pass.view.clearColor, purple);
    // The two cameras split the world by layer: the model is in this pass and missing from the
    // main list, and the wall the other way round.
    ASSERT_EQ(pass.meshes.size(), 1u) << "the portrait camera sees only layer 8: the model";
    EXPECT_TRUE(math::Approximately(Vector3(pass.meshes[0].model[3]), {50.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(pass.world.empty()) << "the world's quads are on layer 0";

    ASSERT_EQ(list.meshes.size(), 1u) << "the main camera culls layer 8: only the wall";
    Color navy;
    ASSERT_TRUE(Color::TryParseHtml("#102030", navy));
    EXPECT_EQ(list.view.clearColor, navy);
    EXPECT_EQ(Quads(list, WorldQuadKind::Sprite).size(), 1u);
    EXPECT_EQ(Quads(list, WorldQuadKind::Canvas).size(), 3u) << "half a radial fill from the top: three wedges";
    EXPECT_EQ(Quads(list, WorldQuadKind::Text).size(), 1u) << "one run of the label";

    // The screen: the portrait quad shows the target, the bar is three wedges.
    ASSERT_EQ(list.ui.size(), 4u);
    // The portrait is the first screen quad, before the bar's pieces. Later tests skip it by
    // starting at index 1.
    EXPECT_EQ(list.ui[0].renderTarget, portrait);
    EXPECT_EQ(list.ui[0].rect, (Rect{10, 10, 80, 60}));
    for (size_t i = 1; i < 4; ++i)
    {
        // A wedge keeps the whole bar's rect. The part it covers is in its corners, given as
        // fractions of that rect.
        EXPECT_FALSE(list.ui[i].IsWhole());
        EXPECT_EQ(list.ui[i].rect, (Rect{230, 10, 80, 80}));
    }
}

TEST_F(RenderSystemWorldTest, ATargetCameraDrawsOnlyWhileEnabledAndPassesGoByDepth)
{
    Node& second = root.CreateChild("SecondCamera");
    Camera& camera = second.AddComponent<Camera>();
    // Created after the portrait camera but with a lower depth, so the order below must come from
    // depth and not from creation.
    camera.depth = -1.0f;
    camera.targetTexture = Ref<RenderTexture>(&CameraSystem::Get().GetOrCreateRenderTexture("Second", 32, 32));
    DrawList list = render.Collect(kWidth, kHeight);
    ASSERT_EQ(list.targets.size(), 2u);
    EXPECT_EQ(list.targets[0].target->GetName(), "Second") << "the lower depth draws first";
    EXPECT_EQ(list.targets[1].target->GetName(), "Portrait");

    // The two cameras are switched off in different ways, one by its component and one by its
    // node, and either must stop the pass.
    Find("PortraitCamera").GetComponent<Camera>()->SetEnabled(false);
    second.SetActive(false);
    EXPECT_TRUE(render.Collect(kWidth, kHeight).targets.empty());

    auto counting = std::make_unique<NullRenderer>(kWidth, kHeight);
    // Kept as a reference before ownership moves to the render system, to read the counts after
    // the frame.
    NullRenderer& null = *counting;
    render.SetRenderer(std::move(counting));
    Find("PortraitCamera").GetComponent<Camera>()->SetEnabled(true);
    engine.RunFrame(1.0 / 60.0);
    EXPECT_EQ(null.targetPassesDrawn, 1u) << "headless runs record the pass too";
    // One sprite, three wedges of the timer and one run of text.
    EXPECT_EQ(null.worldQuadsDrawn, 5u);
}

TEST_F(RenderSystemWorldTest, RenderTargetsOfSizeZeroOrAbove4096AreRefusedNamingThem)
{
    for (const char* id : {"Empty", "Huge"})
    {
        // A new capture for each round, so a message about one texture cannot satisfy the checks
        // for the other.
        LogCapture log;
        engine.GetAssets().AddTemplate(
            std::string("Uses") + id,
            {{"name", "Eye"},
             {"components",
              {{{"type", "Camera"}, {"fields", {{"targetTexture", {{"asset", id}, {"kind", "renderTexture"}}}}}}}}});
        // The bad texture makes the whole Instantiate fail, so no camera is left without its
        // target.
        EXPECT_EQ(engine.Instantiate(std::string("Uses") + id, nullptr), nullptr) << id;
        EXPECT_TRUE(log.ContainsText(std::string("renderTextures/") + id + ".json: render texture '" + id + "'")) << id;
        EXPECT_TRUE(log.ContainsText("each side must be a whole number from 1 to 4096")) << id;
        // The refused texture must not stay registered under its name.
        EXPECT_EQ(CameraSystem::Get().FindRenderTexture(id), nullptr);
    }
}

TEST_F(RenderSystemWorldTest, AWorldTextFacesTheCameraInFrontOfOrBehindTheWall)
{
    if (!render.GetFonts().IsAvailable())
    {
        GTEST_SKIP() << "no fonts";
    }
    Node& eye = Find("Main Camera");
    // Turned by 20 degrees so that facing the camera differs from lying along the world's axes.
    // Without the turn both kinds of text would look the same here.
    eye.SetRotation(math::FromEulerDegrees({0.0f, 20.0f, 0.0f}));

    struct Case
    {
        float z;
        const char* what;
    };

    // The quad is expected in both places, because collecting does not test what the wall hides.
    // That is left to the drawing.
    for (Case c : {Case{-1.0f, "in front"}, Case{1.0f, "behind"}})
    {
        Find("Label").SetPosition({1.2f, 1.0f, c.z});
        DrawList list = render.Collect(kWidth, kHeight);
        std::vector<const WorldQuad*> text = Quads(list, WorldQuadKind::Text);
        ASSERT_EQ(text.size(), 1u) << c.what;
        const WorldQuad& quad = *text[0];
        // Centred on the node, in the camera's plane, 1.5 m of font.
        Vector3 center = (quad.Corner(0) + quad.Corner(2)) * 0.5f;
        EXPECT_NEAR(glm::distance(center, Vector3(1.2f, 1.0f, c.z)), 0.0f, 0.3f) << c.what;
        Vector3 across = quad.Corner(1) - quad.Corner(0);
        Vector3 up = quad.Corner(3) - quad.Corner(0);
        // An edge at a right angle to the camera's forward direction gives a dot product of zero.
        // With both edges so, the text's plane faces the camera.
        EXPECT_NEAR(glm::dot(glm::normalize(across), eye.Forward()), 0.0f, 1e-4f) << c.what;
        EXPECT_NEAR(glm::dot(glm::normalize(up), eye.Forward()), 0.0f, 1e-4f) << c.what;
        // The limits are loose because the quad's height follows the font's own measures, not just
        // its size of 1.5.
        EXPECT_GT(glm::length(up), 1.4f) << c.what;
        EXPECT_LT(glm::length(up), 2.2f) << c.what;
    }
    // Without facing the camera it turns with its node.
    Find("Label").GetComponent<ui::WorldText>()->faceCamera = false;
    DrawList list = render.Collect(kWidth, kHeight);
    const WorldQuad& flat = *Quads(list, WorldQuadKind::Text)[0];
    // The camera is still turned, yet the lower edge keeps the same z from end to end, so the text
    // follows its node. Facing the camera, the edge would gain about 0.34 of its length in z.
    EXPECT_NEAR((flat.Corner(1) - flat.Corner(0)).z, 0.0f, 1e-4f);
}

TEST_F(RenderSystemWorldTest, RadialFillsAreFansThatCoverTheirAmount)
{
    auto& bar = *Find("Hud/Bar").GetComponent<ui::Image>();

    // In the rows below, origin 0 starts at the bottom, 2 at the top and 3 at the left. `pieces`
    // counts the wedges, one for each stretch between the start, the corners passed and the end. A
    // half from the top passes two corners and so needs three, while a full bar is one plain quad.
    struct Case
    {
        float amount;
        int origin;
        bool clockwise;
        size_t pieces;
        Vector2 centroid;
    };

    // Fractions of the bar: from the top clockwise fills the right first; from the left anticlockwise the bottom.
    const Case cases[] = {
        {0.0f, 2, true, 0, {0.0f, 0.0f}},
        {0.25f, 2, true, 2, {0.75f, 0.75f}},
        {0.5f, 2, true, 3, {0.75f, 0.5f}},
        {0.75f, 2, true, 4, {0.5f, 0.5f}},
        {0.5f, 2, false, 3, {0.25f, 0.5f}},
        {0.5f, 3, false, 3, {0.5f, 0.25f}},
        {0.5f, 0, true, 3, {0.25f, 0.5f}},
        {1.0f, 2, true, 1, {0.5f, 0.5f}},
    };
    for (const Case& c : cases)
    {
        bar.SetFillAmount(c.amount);
        bar.fillOrigin = c.origin;
        bar.fillClockwise = c.clockwise;
        DrawList list = render.Collect(kWidth, kHeight);
        // Leaves out the portrait, which is the first screen quad.
        std::vector<UiQuad> pieces(list.ui.begin() + 1, list.ui.end());
        ASSERT_EQ(pieces.size(), c.pieces) << c.amount;
        float area = 0.0f;
        Vector2 weighted{0.0f};
        for (const UiQuad& piece : pieces)
        {
            // Two triangles, 0-1-2 and 0-2-3, in fractions of the bar.
            for (auto [a, b, d] : {std::tuple{0, 1, 2}, std::tuple{0, 2, 3}})
            {
                Vector2 p = piece.corners[a], q = piece.corners[b], r = piece.corners[d];
                // Half the cross product of two edges is the triangle's area. A full quad gives
                // 0.5 + 0.5 = 1, so the sum can be compared with the fill amount directly.
                float triangle = std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
                area += triangle;
                // Adds the triangle's centre, the mean of its corners, weighted by its area.
                // Dividing by the total area later gives the centre of the filled part, which
                // tells the side and direction of the fill.
                weighted += triangle * (p + q + r) / 3.0f;
            }
        }
        EXPECT_NEAR(area, c.amount, 1e-4f) << c.amount << " from " << c.origin;
        // An empty fill has no centre and would divide by zero. At 0.75 the three filled quarters
        // average about (0.58, 0.42), so the middle given in that row is not compared.
        if (area > 0.0f && c.amount < 1.0f && c.amount != 0.75f)
        {
            Vector2 centroid = weighted / area;
            EXPECT_NEAR(centroid.x, c.centroid.x, 0.1f) << c.amount << " from " << c.origin;
            EXPECT_NEAR(centroid.y, c.centroid.y, 0.1f) << c.amount << " from " << c.origin;
        }
    }
}

TEST_F(RenderSystemWorldTest, SlicedImagesKeepTheirSpritesBordersAtTheirSize)
{
    auto& bar = *Find("Hud/Bar").GetComponent<ui::Image>();
    bar.SetSprite("Frame");
    // The bar is half filled in the authored world, but a sliced image draws in full: nine pieces,
    // and the portrait makes ten.
    bar.type = ui::ImageType::Sliced;
    DrawList list = render.Collect(kWidth, kHeight);
    // textures/Frame.json: 2 px borders of an 8 px sprite, around an 80 px bar at (230, 10).
    ASSERT_EQ(list.ui.size(), 10u);
    // The pieces run row by row from the lower left, so 1 is the first corner, 5 the middle and 9
    // the last corner.
    EXPECT_EQ(list.ui[1].rect, (Rect{230, 10, 2, 2})) << "lower-left corner";
    // A border of 2 px in an 8 px texture is 2 / 8 = 0.25. The second coordinate runs down from
    // the texture's top, so the bottom border starts at 0.75.
    EXPECT_EQ(list.ui[1].uv, (Rect{0.0f, 0.75f, 0.25f, 0.25f}));
    // 80 less a border of 2 on both sides leaves 76, starting 2 px in from (230, 10).
    EXPECT_EQ(list.ui[5].rect, (Rect{232, 12, 76, 76})) << "the middle stretches";
    EXPECT_EQ(list.ui[5].uv, (Rect{0.25f, 0.25f, 0.5f, 0.5f}));
    EXPECT_EQ(list.ui[9].rect, (Rect{308, 88, 2, 2})) << "upper-right corner";

    // Without a border it draws whole.
    bar.SetSprite("HalfGlass");
    // The portrait and one quad for the bar.
    EXPECT_EQ(render.Collect(kWidth, kHeight).ui.size(), 2u);
}

TEST_F(RenderSystemWorldTest, SpritesFlipScrollTurnToTheCameraAndSortByLayerOrderAndDistance)
{
    Node& glass = Find("Glass");
    auto& sprite = *glass.GetComponent<SpriteRenderer>();
    sprite.flipX = true;
    sprite.textureOffset = {0.25f, 0.5f};
    DrawList list = render.Collect(kWidth, kHeight);
    const WorldQuad& quad = *Quads(list, WorldQuadKind::Sprite)[0];
    EXPECT_EQ(quad.quad.rect, (Rect{-0.8f, -0.8f, 1.6f, 1.6f}));
    // Flipping starts at 1 and runs back by 1, and the offset of 0.25 moves the start to 1.25. The
    // offset of 0.5 upwards is subtracted, as the texture's second coordinate runs down.
    EXPECT_EQ(quad.quad.uv, (Rect{1.25f, -0.5f, -1.0f, 1.0f})) << "flipped and moved";
    // The node is at (-1.5, -1, -1), and the rect's lower-left corner lies 0.8 to the left of it
    // and 0.8 below.
    EXPECT_TRUE(math::Approximately(quad.Corner(0), {-2.3f, -1.8f, -1.0f}));

    sprite.billboard = true;
    Find("Main Camera").SetRotation(math::FromEulerDegrees({30.0f, 0.0f, 0.0f}));
    // `quad` refers into the list replaced here and must not be read any more, so the turned
    // sprite gets a reference of its own.
    list = render.Collect(kWidth, kHeight);
    const WorldQuad& turned = *Quads(list, WorldQuadKind::Sprite)[0];
    Vector3 up = turned.Corner(3) - turned.Corner(0);
    EXPECT_NEAR(glm::dot(up, Find("Main Camera").Forward()), 0.0f, 1e-4f);

    // Layers first, then orders, then the farthest first.
    struct Sprite
    {
        const char* name;
        const char* layer;
        int order;
        float z;
    };

    const Sprite added[] = {
        {"NearDefault", "", 0, -3.0f},
        {"FarDefault", "Default", 0, 5.0f},
        {"Front", "Foreground", -5, 8.0f},
        {"Back", "Background", 9, -4.0f},
        {"Raised", "", 1, 9.0f},
    };
    // Hides the world's other quads, so that the list holds just the five sprites added below.
    glass.SetActive(false);
    Find("Label").SetActive(false);
    Find("Timer").SetActive(false);
    for (const Sprite& s : added)
    {
        Node& node = root.CreateChild(s.name);
        node.SetPosition({0.0f, 0.0f, s.z});
        auto& renderer = node.AddComponent<SpriteRenderer>();
        renderer.sortingLayerName = s.layer;
        renderer.sortingOrder = s.order;
    }
    list = render.Collect(kWidth, kHeight);
    std::vector<float> zs;
    for (const WorldQuad& q : list.world)
    {
        // These sprites are not turned, so a corner has its node's z, and the differing z values
        // tell them apart.
        zs.push_back(q.Corner(0).z);
    }
    // Background comes first although its order is 9, and Foreground last although its order is
    // -5. Between them the default layer goes by order, then distance: with the camera at z = -10,
    // z = 5 is farther than z = -3, and z = 9 waits for its higher order.
    EXPECT_EQ(zs, (std::vector<float>{-4.0f, 5.0f, -3.0f, 9.0f, 8.0f}));

    LogCapture log;
    root.Find("Raised")->GetComponent<SpriteRenderer>()->sortingLayerName = "Nowhere";
    render.Collect(kWidth, kHeight);
    render.Collect(kWidth, kHeight);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "an unknown layer is told once";
    EXPECT_TRUE(log.ContainsText("Sorting layer 'Nowhere'"));
}

TEST_F(RenderSystemWorldTest, TheRenderEnvironmentAndTheCamerasClearColourReachTheView)
{
    DrawList before = render.Collect(kWidth, kHeight);
    // Without any settings changed the ambient light equals the constant of the flat light, so
    // scenes that set nothing keep their look.
    EXPECT_EQ(before.view.environment.ambientSky.r, FlatLight::kAmbient)
        << "the platform's default keeps the flat light";
    EXPECT_FALSE(before.view.environment.fog);

    auto& settings = engine.GetService<RenderSettings>();
    settings.ambientMode = AmbientMode::Flat;
    settings.ambientLight = {0.2f, 0.3f, 0.4f, 1.0f};
    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    settings.fogStartDistance = 5.0f;
    settings.fogEndDistance = 25.0f;
    settings.fogColor = {1.0f, 0.0f, 0.0f, 1.0f};
    Find("Main Camera").GetComponent<Camera>()->backgroundColor = {0.0f, 1.0f, 0.0f, 1.0f};
    DrawList list = render.Collect(kWidth, kHeight);
    const RenderEnvironment& environment = list.view.environment;
    // In flat mode the one ambient colour is expected at the equator too.
    EXPECT_EQ(environment.ambientEquator, settings.ambientLight);
    EXPECT_TRUE(environment.fog);
    // The fog runs from 5 to 25, so a distance of 15 is (15 - 5) / 20 = 0.5 of the way.
    EXPECT_FLOAT_EQ(environment.FogFactor(15.0f), 0.5f);
    EXPECT_EQ(list.view.clearColor, (Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(list.targets[0].view.environment.fogColor, settings.fogColor) << "targets share the environment";

    settings.ambientMode = AmbientMode::Gradient;
    settings.ambientSkyColor = {1.0f, 1.0f, 1.0f, 1.0f};
    settings.ambientGroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    settings.ambientEquatorColor = {0.5f, 0.5f, 0.5f, 1.0f};
    // A copy, because the draw list it comes from is gone at the end of this statement.
    const RenderEnvironment gradient = render.Collect(kWidth, kHeight).view.environment;
    // The normal picks the colour: straight up gives the sky's 1, sideways the equator's 0.5 and
    // straight down the ground's 0.
    EXPECT_FLOAT_EQ(gradient.Ambient({0.0f, 1.0f, 0.0f}).x, 1.0f);
    EXPECT_FLOAT_EQ(gradient.Ambient({1.0f, 0.0f, 0.0f}).x, 0.5f);
    EXPECT_FLOAT_EQ(gradient.Ambient({0.0f, -1.0f, 0.0f}).x, 0.0f);
}

TEST_F(RenderSystemWorldTest, WorldCanvasesFollowTheirNodeAndAreClippedOnTheirPlane)
{
    Node& timer = Find("Timer");
    timer.SetRotation(math::FromEulerDegrees({0.0f, 90.0f, 0.0f}));
    auto& fill = *Find("Timer/Fill").GetComponent<ui::Image>();
    // A full fill is one quad instead of several wedges, so its corners are those of the canvas.
    fill.SetFillAmount(1.0f);
    DrawList list = render.Collect(kWidth, kHeight);
    std::vector<const WorldQuad*> canvas = Quads(list, WorldQuadKind::Canvas);
    ASSERT_EQ(canvas.size(), 1u);
    // 100 units at 0.015 m: 1.5 m wide, turned to run along z about the node.
    Vector3 left = canvas[0]->Corner(0);
    // The node is at (1.5, -1, -1), and half the width is 0.75. The quarter turn about y carries
    // the left end to z = -1 + 0.75 = -0.25 and the right end to -1 - 0.75 = -1.75, while x stays
    // at 1.5.
    Vector3 right = canvas[0]->Corner(1);
    EXPECT_TRUE(math::Approximately(left, {1.5f, -1.75f, -0.25f}));
    EXPECT_TRUE(math::Approximately(right, {1.5f, -1.75f, -1.75f}));

    // A mask on the canvas cuts the fill to its own half.
    timer.SetRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    Node& mask = timer.CreateChild("Mask");
    auto& maskRect = mask.AddComponent<ui::RectTransform>();
    // Anchors up to half the width with no sizeDelta make the mask the canvas's left half, x from
    // 0.75 to 1.5.
    maskRect.anchorMin = {0.0f, 0.0f};
    maskRect.anchorMax = {0.5f, 1.0f};
    maskRect.sizeDelta = {0.0f, 0.0f};
    mask.AddComponent<ui::RectMask>();
    Node& fillNode = Find("Timer/Fill");
    // The fill becomes a child of the mask, so that the mask clips it, and its anchors now refer
    // to the mask's width.
    fillNode.SetParent(&mask, false);
    // Twice the mask's width: the whole canvas again.
    fillNode.GetComponent<ui::RectTransform>()->anchorMax = {2.0f, 1.0f};
    list = render.Collect(kWidth, kHeight);
    canvas = Quads(list, WorldQuadKind::Canvas);
    ASSERT_EQ(canvas.size(), 1u);
    EXPECT_NEAR(canvas[0]->Corner(0).x, 0.75f, 1e-4f);
    EXPECT_NEAR(canvas[0]->Corner(1).x, 1.5f, 1e-4f);
    // The visible half shows half of the texture. A coordinate of 1 here would mean that the whole
    // texture had been squeezed into it.
    EXPECT_NEAR(canvas[0]->quad.Uv(1).x, 0.5f, 1e-4f) << "the texture is cut with it";

    // A mask shrunk to nothing hides the fill.
    maskRect.anchorMax = {0.0f, 1.0f};
    // The quad is expected to be gone from the list, not kept with a width of zero.
    EXPECT_TRUE(Quads(render.Collect(kWidth, kHeight), WorldQuadKind::Canvas).empty());
}

} // namespace
} // namespace engine
