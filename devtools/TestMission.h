/*
 * Puts up one dev button while the component is enabled; pressing it calls an empty method, so
 * nothing in the game changes.
 */
#pragma once

#include "DevButtons.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// A missions probe whose test does nothing.
class TestMission : public engine::Behaviour
{
public:
    static void Describe(engine::TypeBuilder<TestMission>&) {}

    void Test() {}

    void OnEnable() override
    {
        _buttons.Add(*this, "TestMission", {{"Test", [this] { Test(); }}});
    }

    void OnDisable() override { _buttons.Remove(); }

private:
    DevButtons _buttons;
};

} // namespace game
