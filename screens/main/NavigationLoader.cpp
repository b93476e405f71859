#include "NavigationLoader.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiNavigation.h"

namespace game
{

void NavigationLoader::Awake()
{
    engine::ui::UiNavigation& navigation = GetEngine().GetService<engine::ui::UiNavigation>();
    // A game scene loaded again (the studio switch) keeps the flow where the loading left it, so the
    // screen it asked for ("GE_NewEarningMultiplier") shows once its view wakes.
    if (navigation.GetGraph() && navigation.GetGraphId() == graph)
    {
        return;
    }
    // A graph that does not load logs its file and field; the old one stays.
    navigation.LoadGraph(graph);
}

void NavigationLoader::Describe(engine::TypeBuilder<NavigationLoader>& type)
{
    type.Field("graph", &NavigationLoader::graph);
}

} // namespace game
