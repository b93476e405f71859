#pragma once

#include "engine/core/Engine.h"

#include <vector>

namespace engine
{

class SplineFollower;

/// Steps every enabled spline follower once per frame in the Motion phase.
class SplineSystem : public EngineService
{
public:
    explicit SplineSystem(Engine& engine);
    ~SplineSystem() override;

    static SplineSystem& Get();
    static SplineSystem* Find();

    void Tick(FramePhase phase, const Time& time) override;
    void Add(SplineFollower& follower);
    void Remove(SplineFollower& follower);

private:
    Engine& _engine;
    std::vector<SplineFollower*> _followers;
};

} // namespace engine
