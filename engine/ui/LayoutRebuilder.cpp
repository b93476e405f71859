/*
 * Lays out a node tree in two recursive walks that are run twice. The first walk sizes nodes from
 * the leaves up, the second places children from the root down. Both use the same test to enter a
 * node, and a node that fails it cuts off its whole subtree.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Node.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui
{

namespace
{

using Branches = std::unordered_set<const Node*>;

bool Visits(const Node& node, const Branches* branches)
{
    return node.IsActiveSelf() && node.IsAlive() && (branches == nullptr || branches->contains(&node));
}

void FitUpwards(Node& node, const Branches* branches)
{
    if (!Visits(node, branches))
    {
        return;
    }
    for (const auto& child : node.GetChildren())
    {
        FitUpwards(*child, branches);
    }
    for (ContentSizeFitter* fitter : node.GetComponents<ContentSizeFitter>())
    {
        if (fitter->IsEnabled())
        {
            fitter->Fit();
        }
    }
}

void ArrangeDownwards(Node& node, const Branches* branches)
{
    if (!Visits(node, branches))
    {
        return;
    }
    // The node's own groups go before the recursion, because a child's group arranges inside a
    // rectangle that this step may have just moved or resized.
    for (LayoutGroup* group : node.GetComponents<LayoutGroup>())
    {
        if (group->IsEnabled())
        {
            group->Arrange();
        }
    }
    for (const auto& child : node.GetChildren())
    {
        ArrangeDownwards(*child, branches);
    }
}

} // namespace

void LayoutRebuilder::Rebuild(Node& root, const std::unordered_set<const Node*>* branches)
{
    // A second round settles children whose stretched size follows a parent fitted in the first.
    for (int round = 0; round < 2; ++round)
    {
        FitUpwards(root, branches);
        ArrangeDownwards(root, branches);
    }
}

} // namespace engine::ui
