/*
 * Stress-tests EasyPool by taking a row of copies at once and handing them back one after another.
 */
#include "EasyPoolTest.h"

#include "engine/core/Node.h"
#include "framework/EasyPool.h"

namespace game
{

void EasyPoolTest::Describe(engine::TypeBuilder<EasyPoolTest>& type)
{
    type.Field("poolId", &EasyPoolTest::poolId);
}

void EasyPoolTest::OnEnable()
{
    _buttons.Add(*this, "EasyPoolTest", {{"Test", [this] { Test(); }}});
}

void EasyPoolTest::Test()
{
    _taken = 0;
    for (int i = 0; i < kCount; ++i)
    {
        engine::Node* cube = EasyPool::Get(poolId, &GetNode());
        if (cube == nullptr)
        {
            // A failed take is skipped and not counted, leaving a gap at that place in the row.
            continue;
        }
        ++_taken;
        cube->SetLocalPosition({0.0f, 0.0f, static_cast<float>(i)});
        // Copy 0 is returned with no delay, copy 99 after 9.9 s.
        EasyPool::Return(cube, static_cast<float>(i) * 0.1f);
    }
}

} // namespace game
