#pragma once

#include "NormalCar.h"
#include "engine/bt/TaskType.h"

namespace game
{

/// The base of the normal car's actions: the car of the tree's object, found when a task first starts.
class CarTask : public engine::Action
{
public:
    void OnStart() override
    {
        if (!_normalCar)
        {
            _normalCar = GetComponent<NormalCar>();
        }
    }

protected:
    NormalCar* Car() const { return _normalCar.Get(); }

    bool HasStatus(CarStatus status) const { return _normalCar && _normalCar->carStatus == status; }

    /// Slot and basement cars count on the free-place counter; cars sent around never do.
    bool IsParkingCar() const { return _normalCar && _normalCar->carType != CarEnum::MoveAround; }

private:
    engine::Ref<NormalCar> _normalCar;
};

} // namespace game
