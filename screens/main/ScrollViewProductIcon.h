#pragma once

#include "ProductIcon.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/CarouselView.h"

#include <functional>
#include <vector>

namespace game
{

namespace Quenfold::ScrollSnap
{
enum class Alignment
{
    Upper = 0,
    Middle = 1,
    Lower = 2,
};
} // namespace Quenfold::ScrollSnap

/// The snapping list of a room's products (a widget a layout may carry; the panels fill none).
///
///     strip.UpdateData(products);
///     strip.ScrollTo(2, 0.3f, engine::ui::Scroller::OutCubic, Quenfold::ScrollSnap::Alignment::Middle);
class ScrollViewProductIcon : public engine::ui::CarouselView<ProductInfo, Quenfold::ScrollSnap::Context, ProductIcon>
{
public:
    float cellSize = 100.0f;

    float CellSize() const { return cellSize; }

    int DataCount() const { return static_cast<int>(GetItems().size()); }

    float PaddingTop() const { return _paddingHead; }

    void PaddingTop(float value);

    float PaddingBottom() const { return _paddingTail; }

    void PaddingBottom(float value);

    float Spacing() const { return _spacing; }

    void Spacing(float value);

    void OnCellClicked(std::function<void(int)> callback);
    void UpdateData(std::vector<ProductInfo> items);
    /// Refreshes the cells only when `index` is not the selection already.
    void UpdateSelection(int index);
    void
    ScrollTo(int index, float duration, engine::ui::EaseFunction easing, Quenfold::ScrollSnap::Alignment alignment);
    void JumpTo(int index, Quenfold::ScrollSnap::Alignment alignment);

    /// Upper 0, Lower 1, Middle (and anything else) 0.5.
    static float GetAlignment(Quenfold::ScrollSnap::Alignment alignment);

    /// How many times the cells were given their items again (for tests).
    int Refreshes() const { return _refreshes; }

    static void Describe(engine::TypeBuilder<ScrollViewProductIcon>& type);

private:
    void Relayout();

    float _paddingHead = 0.0f;
    float _paddingTail = 0.0f;
    float _spacing = 0.0f;
    int _refreshes = 0;
};

} // namespace game
