#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Node.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui
{

namespace
{

void FitUpwards(Node& node)
{
    if (!node.IsActiveSelf() || !node.IsAlive())
    {
        return;
    }
    for (const auto& child : node.GetChildren())
    {
        FitUpwards(*child);
    }
    for (ContentSizeFitter* fitter : node.GetComponents<ContentSizeFitter>())
    {
        if (fitter->IsEnabled())
        {
            fitter->Fit();
        }
    }
}

void ArrangeDownwards(Node& node)
{
    if (!node.IsActiveSelf() || !node.IsAlive())
    {
        return;
    }
    for (LayoutGroup* group : node.GetComponents<LayoutGroup>())
    {
        if (group->IsEnabled())
        {
            group->Arrange();
        }
    }
    for (const auto& child : node.GetChildren())
    {
        ArrangeDownwards(*child);
    }
}

} // namespace

void LayoutRebuilder::Rebuild(Node& root)
{
    // A second round settles children whose stretched size follows a parent fitted in the first.
    for (int round = 0; round < 2; ++round)
    {
        FitUpwards(root);
        ArrangeDownwards(root);
    }
}

} // namespace engine::ui
