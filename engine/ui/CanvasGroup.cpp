/*
 * Works out how the enabled canvas groups at and above a node combine: alphas multiply, while each
 * of the two flags holds only if no group on the walk turns it off. The three queries share one
 * upward walk and end it by returning false from their visitor. Nothing is cached, so a query
 * reads the groups' current fields.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Node.h"

namespace engine::ui
{

namespace
{

/// Walks the enabled groups from the node up, stopping after one that ignores its parents.
template <class Visit>
void ForEachGroup(const Node& node, Visit visit)
{
    for (const Node* current = &node; current; current = current->GetParent())
    {
        for (CanvasGroup* group : current->GetComponents<CanvasGroup>())
        {
            if (!group->IsEnabled())
            {
                continue;
            }
            // The visit comes first, so a group that ignores its parents still counts itself.
            if (!visit(*group) || group->ignoreParentGroups)
            {
                return;
            }
        }
    }
}

} // namespace

float CanvasGroup::AlphaAt(const Node& node)
{
    float alpha = 1.0f;
    ForEachGroup(node, [&](const CanvasGroup& group) {
        // Alphas of 0.5 and 0.5 give 0.25; with no group the result stays 1.
        alpha *= group.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::BlocksRaycastsAt(const Node& node)
{
    bool blocks = true;
    ForEachGroup(node, [&](const CanvasGroup& group) {
        blocks = group.blocksRaycasts;
        return blocks;
    });
    return blocks;
}

bool CanvasGroup::InteractableAt(const Node& node)
{
    bool interactable = true;
    ForEachGroup(node, [&](const CanvasGroup& group) {
        interactable = group.interactable;
        return interactable;
    });
    return interactable;
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type)
{
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

} // namespace engine::ui
