/*
 * Counts its own updates and publishes the running total under `key`.
 */
#include "FrameCounter.h"

#include "engine/core/Engine.h"

namespace app
{

void FrameCounter::Update()
{
    ++_frames;
    GetEngine().GetStateDump()[key] = _frames;
}

} // namespace app
