#include "NavigationLoader.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiNavigation.h"

namespace game
{

void NavigationLoader::Awake()
{
    // A graph that does not load logs its file and field; the old one stays.
    GetEngine().GetService<engine::ui::UiNavigation>().LoadGraph(graph);
}

void NavigationLoader::Describe(engine::TypeBuilder<NavigationLoader>& type)
{
    type.Field("graph", &NavigationLoader::graph);
}

} // namespace game
