#pragma once

#include "engine/ui/CarouselView.h"

#include <string>
#include <utility>

namespace game::Quenfold::ScrollSnap
{

/// The shared state of a snapping list's cells: the selected index (-1: none) and the cell-click
/// callback (`selectedIndex` and `onCellClicked` of the carousel context).
struct Context : engine::ui::CarouselContext
{
    int SelectedIndex() const { return selectedIndex; }

    void SetSelectedIndex(int index) { selectedIndex = index; }
};

/// The data of a sample cell.
class ItemData
{
public:
    explicit ItemData(std::string message) : _message(std::move(message)) {}

    const std::string& Message() const { return _message; }

private:
    std::string _message;
};

} // namespace game::Quenfold::ScrollSnap
