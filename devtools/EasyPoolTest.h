#pragma once

#include "DevButtons.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace game
{

/// Tries the pools: `Test` takes 100 pooled "Cube"s under its own node, puts copy i at local (0, 0, i)
/// and gives it back after i x 0.1 s.
class EasyPoolTest : public engine::Behaviour
{
public:
    static constexpr int kCount = 100;

    std::string poolId = "Cube";

    static void Describe(engine::TypeBuilder<EasyPoolTest>& type);

    void Test();

    void OnEnable() override;

    void OnDisable() override { _buttons.Remove(); }

    /// How many copies the last test took.
    int GetTaken() const { return _taken; }

private:
    DevButtons _buttons;
    int _taken = 0;
};

} // namespace game
