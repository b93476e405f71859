#pragma once

#include "DevButtons.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace game
{

/// Editor tool: `TestFunction` sorts the objects below its own by layer into `lstDebug` (neither the map,
/// the default nor the character layer), `lstDebugDefault` (neither map nor character) and `lstDebugDept`
/// (the department layer), then logs "Done".
class TestLoopChangeProperty : public engine::Behaviour
{
public:
    int mapLayer = 8;
    int characterLayer = 9;
    int deptLayer = 10;
    int defaultLayer = 0;
    std::vector<engine::Ref<engine::Node>> lstDebug;
    std::vector<engine::Ref<engine::Node>> lstDebugDefault;
    std::vector<engine::Ref<engine::Node>> lstDebugDept;

    static void Describe(engine::TypeBuilder<TestLoopChangeProperty>& type)
    {
        type.Field("mapLayer", &TestLoopChangeProperty::mapLayer)
            .Field("characterLayer", &TestLoopChangeProperty::characterLayer)
            .Field("deptLayer", &TestLoopChangeProperty::deptLayer)
            .Field("defaultLayer", &TestLoopChangeProperty::defaultLayer);
    }

    void TestFunction();

    void OnEnable() override
    {
        _buttons.Add(*this, "TestLoopChangeProperty", {{"TestFunction", [this] { TestFunction(); }}});
    }

    void OnDisable() override { _buttons.Remove(); }

private:
    void Sort(engine::Node& node);

    DevButtons _buttons;
};

} // namespace game
