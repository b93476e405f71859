#pragma once

namespace game
{

/// What the game-scene root calls on the scene members whose own classes are not built yet. A member
/// implements the calls it has; the others do nothing. `LoadToMap` stands for the second start step of
/// a manager: LoadCheckInToMap, LoadDeptCenterToMap, LoadLockerRoomToMap and the map's GenerateNavMesh.
class RootDriven
{
public:
    virtual ~RootDriven() = default;

    virtual void RegisterApi() {}

    virtual void StartComponent() {}

    virtual void LoadToMap() {}

    virtual void UpdateControl() {}

    virtual void UpdateLateControl() {}
};

/// The tutorial controller as the root and the tutorial command see it.
class ITutorialControl
{
public:
    virtual ~ITutorialControl() = default;

    virtual void RegisterApiTutorial() {}

    virtual void CheckEnableTutorial() {}

    virtual void StartTutorial() {}

    virtual void FinishTutorial() {}
};

} // namespace game
