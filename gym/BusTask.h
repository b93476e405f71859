#pragma once

#include "BusCar.h"
#include "engine/bt/TaskType.h"

namespace game
{

/// The base of the bus's tasks: the bus of the tree's object, found when a task first starts.
class BusTask : public engine::Action
{
public:
    void OnStart() override
    {
        if (!_busCar)
        {
            _busCar = GetComponent<BusCar>();
        }
    }

protected:
    BusCar* Bus() const { return _busCar.Get(); }

    bool HasStatus(BusCarStatus status) const { return _busCar && _busCar->carStatus == status; }

private:
    engine::Ref<BusCar> _busCar;
};

} // namespace game
