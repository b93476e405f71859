#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scroller.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace engine::ui
{

/// What the cells of a carousel share: the selection and the cell-click callback.
struct CarouselContext
{
    int selectedIndex = -1;
    std::function<void(int)> onCellClicked;
};

/// One cell of a carousel, made from the carousel's cell template. The carousel gives it an item
/// (UpdateContent) and, whenever the scroller moves, its place in the view (UpdatePosition, 0 at the
/// view's start, 1 at its end); a cell off the view is deactivated.
template <class TItemData, class TContext = CarouselContext>
class CarouselCell : public Behaviour
{
public:
    int GetIndex() const { return _index; }

    TContext* GetContext() const { return _context; }

    /// Once, after the cell was made and given its index and context.
    virtual void Initialize() {}

    virtual void UpdateContent(const TItemData& item) = 0;
    virtual void UpdatePosition(float position) = 0;

    bool IsVisible() const { return GetNode().IsActiveSelf(); }

    void SetVisible(bool visible) { GetNode().SetActive(visible); }

private:
    template <class, class, class>
    friend class CarouselView;

    int _index = -1;
    TContext* _context = nullptr;
};

/// The authored part of every carousel.
class CarouselViewBase : public Behaviour
{
public:
    /// An inactive node copied once per item.
    Ref<Node> cellPrefab;
    /// Where cells go (this node when unset).
    Ref<Node> cellContainer;
    /// The position engine (the Scroller on this node when unset).
    Ref<Scroller> scroller;
    /// Distance between neighbouring cells, in view lengths.
    float cellInterval = 0.2f;
    /// Where the selected item sits in the view (0.5: the middle).
    float scrollOffset = 0.5f;

    static void Describe(TypeBuilder<CarouselViewBase>& type);
};

/// A snapping carousel over a list of items, one cell per item.
///
///     class StudioCarousel : public CarouselView<StudioData, CarouselContext, StudioCell> {};
///     carousel.UpdateContents(items);          // makes the cells and lays them out
///     carousel.GetScroller()->ScrollTo(1, 0.35f, Scroller::OutCubic);
template <class TItemData, class TContext, class TCell>
class CarouselView : public CarouselViewBase
{
public:
    const std::vector<TItemData>& GetItems() const { return _items; }

    TContext& GetContext() { return _context; }

    Scroller* GetScroller()
    {
        Initialize();
        return _scroller.Get();
    }

    const std::vector<Ref<TCell>>& GetCells() const { return _cells; }

    /// Takes the items, makes the missing cells, sets the scroller's item count and refreshes.
    void UpdateContents(std::vector<TItemData> items)
    {
        Initialize();
        _items = std::move(items);
        MakeCells();
        if (Scroller* engine = _scroller.Get())
        {
            engine->SetTotalCount(static_cast<int>(_items.size()));
        }
        Refresh();
    }

    /// Gives every cell its item again and lays the cells out.
    void Refresh()
    {
        for (size_t i = 0; i < _cells.size(); ++i)
        {
            if (TCell* cell = _cells[i].Get(); cell && i < _items.size())
            {
                cell->UpdateContent(_items[i]);
            }
        }
        UpdatePosition(_scroller ? _scroller->GetPosition() : 0.0f);
    }

    /// Places every cell for a scroller position (in items).
    void UpdatePosition(float position)
    {
        for (size_t i = 0; i < _cells.size(); ++i)
        {
            TCell* cell = _cells[i].Get();
            if (!cell)
            {
                continue;
            }
            float place = (static_cast<float>(i) - position) * cellInterval + scrollOffset;
            bool visible = i < _items.size() && place >= -1e-4f && place <= 1.0f + 1e-4f;
            cell->SetVisible(visible);
            if (visible)
            {
                cell->UpdatePosition(place);
            }
        }
    }

protected:
    /// Binds the scroller; runs once, on first use.
    void Initialize()
    {
        if (_initialized)
        {
            return;
        }
        _initialized = true;
        _scroller = scroller ? scroller : Ref<Scroller>(GetNode().template GetComponent<Scroller>());
        if (Scroller* engine = _scroller.Get())
        {
            engine->onValueChanged.AddListener(*this, [this](float position) { UpdatePosition(position); });
        }
    }

private:
    void MakeCells()
    {
        std::erase_if(_cells, [](const Ref<TCell>& cell) { return !cell; });
        Node* prefab = cellPrefab.Get();
        if (!prefab)
        {
            if (_cells.size() < _items.size())
            {
                Log::Error("CarouselView on '" + GetNode().GetPath() + "' has no cell template");
            }
            return;
        }
        Node* container = cellContainer ? cellContainer.Get() : &GetNode();
        while (_cells.size() < _items.size())
        {
            Node* copy = GetEngine().Instantiate(*prefab, container);
            if (!copy)
            {
                return;
            }
            TCell* cell = copy->GetComponent<TCell>();
            if (!cell)
            {
                Log::Error(
                    "CarouselView on '" + GetNode().GetPath() + "': cell template '" + prefab->GetPath() +
                    "' has no cell component");
                GetEngine().Destroy(copy);
                return;
            }
            copy->SetName(prefab->GetName() + " " + std::to_string(_cells.size()));
            cell->_index = static_cast<int>(_cells.size());
            cell->_context = &_context;
            copy->SetActive(true);
            cell->Initialize();
            _cells.emplace_back(cell);
        }
    }

    std::vector<TItemData> _items;
    std::vector<Ref<TCell>> _cells;
    TContext _context;
    Ref<Scroller> _scroller;
    bool _initialized = false;
};

} // namespace engine::ui
