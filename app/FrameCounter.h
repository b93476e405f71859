#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace app
{

/// Counts the frames it lived through and reports them in the run's state dump. It proves the loop
/// until the real start-up scenes exist.
class FrameCounter : public engine::Behaviour
{
public:
    std::string key = "framesCounted";

    static void Describe(engine::TypeBuilder<FrameCounter>& type) { type.Field("key", &FrameCounter::key); }

    void Update() override;

private:
    int64_t _frames = 0;
};

} // namespace app
