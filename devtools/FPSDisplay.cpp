/*
 * Builds a text label on its own canvas and rewrites it each frame with the smoothed frame time.
 * Awake creates the nodes and stores the label reference, then runs Update once so that the label
 * has text and size from the start. The smoothed time is the only value carried from frame to
 * frame.
 */
#include "FPSDisplay.h"

#include "engine/camera/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace game::quenfold
{

namespace
{

constexpr int kSortingOrder = 1000;

/// Fixed decimals, halves away from zero, as the label's number format rounds.
std::string Fixed(double value, int decimals)
{
    // Infinity is reached through Format, which passes it on as the rate for a frame time of zero.
    if (std::isinf(value))
    {
        return value > 0 ? "\u221E" : "-\u221E";
    }
    if (std::isnan(value))
    {
        return "NaN";
    }
    // Rounding first matters on exact halves: 0.25 with one decimal becomes 2.5, then 3, and
    // prints "0.3", where printf alone would typically print "0.2".
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.*f", decimals, rounded);
    return buffer;
}

} // namespace

float FPSDisplay::Smooth(float smoothed, float unscaledFrame)
{
    return smoothed + (unscaledFrame - smoothed) * 0.1f;
}

std::string FPSDisplay::Format(float smoothed)
{
    // The zero case is chosen explicitly to avoid a division by zero.
    const double perSecond =
        smoothed == 0.0f ? std::numeric_limits<double>::infinity() : 1.0 / static_cast<double>(smoothed);
    return Fixed(static_cast<double>(smoothed) * 1000.0, 1) + " ms (" + Fixed(perSecond, 0) + " fps)";
}

void FPSDisplay::Awake()
{
    // The label draws on a canvas of its own, in pixels, above the game's screens.
    engine::Node& root = GetNode().CreateChild("FPSLabel");
    auto& rootRect = root.AddComponent<engine::ui::RectTransform>();
    // Anchors at opposite corners with no extra size stretch this node over its whole parent.
    rootRect.anchorMin = {0, 0};
    rootRect.anchorMax = {1, 1};
    rootRect.sizeDelta = {0, 0};
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = kSortingOrder;
    engine::Node& label = root.CreateChild("Text");
    auto& rect = label.AddComponent<engine::ui::RectTransform>();
    // Anchor and pivot all sit at the top left corner, so the size set in Update grows right and
    // down from there.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {0, 1};
    rect.pivot = {0, 1};
    auto& text = label.AddComponent<engine::ui::Text>();
    text.alignment = engine::ui::TextAnchor::UpperLeft;
    text.color = {0.0f, 0.0f, 0.5f, 1.0f};
    // Keeps the label from catching clicks meant for the screens beneath it.
    text.raycastTarget = false;
    text.richText = false;
    // Has to be set before the Update call below, which returns early without a label.
    _label = engine::Ref<engine::ui::Text>(&text);
    Update();
}

void FPSDisplay::Update()
{
    // Smoothing starts from 0, so the first readings are too low: a first frame of 0.0167 s gives
    // 0.00167, shown as "1.7 ms (599 fps)", and later frames close in on the real value.
    _deltaTime = Smooth(_deltaTime, GetEngine().GetTime().UnscaledDeltaTime());
    engine::ui::Text* text = _label.Get();
    if (text == nullptr)
    {
        return;
    }
    // Recomputed each frame so that the label follows a resized window; a height of 1080 gives 21
    // pixels, the fraction being cut off.
    const int height = LabelHeight(engine::Screen::Height());
    text->fontSize = height;
    if (auto* rect = text->GetNode().GetComponent<engine::ui::RectTransform>())
    {
        rect->sizeDelta = {static_cast<float>(engine::Screen::Width()), static_cast<float>(height)};
    }
    text->SetText(Format(_deltaTime));
}

} // namespace game::quenfold
