/*
 * Answers questions about a canvas by walking up the node tree: its parent and root canvas, its
 * sorting order, whether it shows, and how its plane lies in the world. These walks cache nothing,
 * so each call reflects the current hierarchy. Enabling the canvas adds it to the UI system, and
 * disabling removes it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/UiSystem.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine::ui
{

Canvas* Canvas::GetParentCanvas() const
{
    for (Node* parent = GetNode().GetParent(); parent; parent = parent->GetParent())
    {
        if (auto* canvas = parent->GetComponent<Canvas>())
        {
            return canvas;
        }
    }
    return nullptr;
}

Canvas* Canvas::GetRootCanvas() const
{
    auto* canvas = const_cast<Canvas*>(this);
    while (Canvas* parent = canvas->GetParentCanvas())
    {
        canvas = parent;
    }
    return canvas;
}

int Canvas::GetEffectiveSortingOrder() const
{
    const Canvas* canvas = this;
    // There is no null check, so a canvas without a parent canvas must count as a sorting root.
    while (!canvas->IsSortingRoot())
    {
        canvas = canvas->GetParentCanvas();
    }
    return canvas->sortingOrder;
}

float Canvas::GetScaleFactor(Vector2 screenSize) const
{
    // A size of zero or less has no usable logarithm, so the scale falls back to 1.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f)
    {
        return 1.0f;
    }
    // Blending in log space keeps a 2x wider and 2x shorter screen at the same scale at 0.5.
    float match = math::Clamp01(matchWidthOrHeight);
    float logWidth = std::log2(screenSize.x / referenceResolution.x);
    float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // A screen 4 times the reference width at the same height gives logs 2 and 0; a match of 0.5
    // blends them to 1, so the scale is 2.
    return std::exp2(math::Lerp(logWidth, logHeight, match));
}

bool Canvas::IsShown() const
{
    if (!IsActiveAndEnabled())
    {
        return false;
    }
    for (const Canvas* parent = GetParentCanvas(); parent; parent = parent->GetParentCanvas())
    {
        if (!parent->IsEnabled())
        {
            return false;
        }
    }
    return true;
}

Matrix4 Canvas::GetPlaneToWorld() const
{
    const Canvas* root = GetRootCanvas();
    if (root->renderMode != RenderMode::WorldSpace)
    {
        return Matrix4(1.0f);
    }
    // Rectangles already carry the node's scale and sit around its x, y; the plane turns about it.
    const Node& node = root->GetNode();
    Vector3 position = node.GetPosition();
    // Read right to left: move the node's x, y to the origin, rotate, then move to its position.
    // With an unrotated node at (5, 0, 2), the point (6, 0, 0) becomes (6, 0, 2).
    return glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(node.GetRotation()) *
           glm::translate(Matrix4(1.0f), Vector3(-position.x, -position.y, 0.0f));
}

Canvas* Canvas::Of(const Node& node)
{
    // Starts at the node itself, unlike GetParentCanvas, which starts one level up.
    for (const Node* current = &node; current; current = current->GetParent())
    {
        if (auto* canvas = current->GetComponent<Canvas>())
        {
            return canvas;
        }
    }
    return nullptr;
}

void Canvas::OnEnable()
{
    // The UI system lays out and dispatches input for every canvas from the first one on.
    GetEngine().GetService<UiSystem>().AddCanvas(*this);
}

void Canvas::OnDisable()
{
    if (UiSystem* ui = GetEngine().FindService<UiSystem>())
    {
        ui->RemoveCanvas(*this);
    }
}

void Canvas::Describe(TypeBuilder<Canvas>& type)
{
    type.Field("renderMode", &Canvas::renderMode)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

} // namespace engine::ui
