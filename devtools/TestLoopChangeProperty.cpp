/*
 * Walks all descendants of its node, parents before children, and sorts them by layer into lists
 * that may overlap.
 */
#include "TestLoopChangeProperty.h"

#include "engine/core/Log.h"

namespace game
{

void TestLoopChangeProperty::TestFunction()
{
    // Cleared first, so repeated runs do not add the same nodes twice.
    lstDebug.clear();
    lstDebugDefault.clear();
    lstDebugDept.clear();
    for (size_t i = 0; i < GetNode().GetChildCount(); ++i)
    {
        Sort(*GetNode().GetChild(i));
    }
    engine::Log::Info("Done");
}

void TestLoopChangeProperty::Sort(engine::Node& node)
{
    const int layer = node.GetLayer();
    engine::Ref<engine::Node> ref(&node);
    const bool mapOrCharacter = layer == mapLayer || layer == characterLayer;
    if (!mapOrCharacter && layer != defaultLayer)
    {
        lstDebug.push_back(ref);
    }
    if (!mapOrCharacter)
    {
        lstDebugDefault.push_back(ref);
    }
    // Tested independently: a node on this layer, if it is none of the other three, lands in all
    // three lists.
    if (layer == deptLayer)
    {
        lstDebugDept.push_back(ref);
    }
    for (size_t i = 0; i < node.GetChildCount(); ++i)
    {
        Sort(*node.GetChild(i));
    }
}

} // namespace game
