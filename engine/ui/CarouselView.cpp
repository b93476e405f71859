/*
 * Registers the authored fields that carousels share; the layout and cell code sits in the header
 * because CarouselView is a template.
 */
#include "engine/ui/CarouselView.h"

namespace engine::ui
{

void CarouselViewBase::Describe(TypeBuilder<CarouselViewBase>& type)
{
    type.Field("cellPrefab", &CarouselViewBase::cellPrefab)
        .Field("cellContainer", &CarouselViewBase::cellContainer)
        .Field("scroller", &CarouselViewBase::scroller)
        .Field("cellInterval", &CarouselViewBase::cellInterval)
        .Field("scrollOffset", &CarouselViewBase::scrollOffset);
}

} // namespace engine::ui
