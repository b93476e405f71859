#!/usr/bin/env python3
"""Writes assets/bt/customer.json, the customer's visit. Edit the layout here and rerun it.

The walks between stations wait with the plain arrival check, so only idle pauses and wandering use up
a customer's time budget (it is a small share of the rooms' training times). The budget is checked only
while a customer waits for a free room. A line is left on the line check's Failure; the locker has its
own branch (its ticket is -1, so no line task may run there); the visit ends hide -> release.

In the pair room a customer leaves the line as a slot's master or as the partner of the master waiting
there; each role runs its own steps (ready, begin, attach, timeline, the master's timer, detach, clean),
and a pair that broke up (the master gave up or was released) only cleans up. The branch always ends in
Success, so a pair customer never falls through to the single service.
"""
import json
import pathlib
import sys

VARIABLES = [
    ("timeShopping", "float"), ("ticker", "float"),
    ("trainR01", "int"), ("trainR02", "int"), ("trainR03", "int"),
    ("trainR04", "int"), ("trainR05", "int"), ("trainR06", "int"),
    ("goToCheckIn", "int"), ("goToLockerRoom", "int"), ("ticketOrdinalNumber", "int"),
    ("deptIDChoose", "int"), ("tagLockerNumber", "int"),
    ("outOfTimeShopping", "bool"), ("flagFinishLineUp", "bool"), ("flagFinishExitBuilding", "bool"),
    ("flagFinishReturnTagLocker", "bool"), ("beginEnterMarket", "bool"),
    ("currentNodeInGoToMarketPath", "int"), ("beginOutMarket", "bool"),
    ("currentNodeInGoOutMarketPath", "int"), ("getOutLockerRoom", "bool"),
    ("safePosition", "vector3"), ("timeIdle", "float"), ("timeCounter", "float"), ("percent", "float"),
]
START_VALUES = {"ticketOrdinalNumber": -1, "deptIDChoose": -1, "tagLockerNumber": -1, "timeIdle": 0.5}


def node(kind, *children, name=None, **fields):
    out = {"type": kind}
    if name:
        out["name"] = name
    out.update(fields)
    if children:
        out["children"] = list(children)
    return out


def seq(*children, name=None):
    return node("Sequence", *children, name=name)


def sel(*children, name=None):
    return node("Selector", *children, name=name)


def ok(child):
    return node("ReturnSuccess", child)


def arrive():
    return node("UntilSuccess", node("CustomerCheckFinishMoveToTargetTask"))


def flag(variable, value):
    return node("CompareSharedBool", variable={"var": variable}, compareTo=value)


def pair():
    guard = node("NodeForTrapAction")
    master = seq(node("CustomerCheckIsMasterInPair"), guard, node("CustomerSetMasterReadyInPairTask"),
                 node("CustomerMasterCheckBeginStartTrainTask"), node("CustomerMasterAttachToolTask"),
                 node("CustomerPlayAnimationBuyingRoom04"), node("CustomerWaitBuyProductRoom04Task"),
                 node("CustomerMasterDetachToolTask"), node("CustomerCleanAfterBuyProductRoom04TaskMaster"),
                 name="master")
    slave = seq(node("CustomerCheckIsSlaveInPair"), guard, node("CustomerSetSlaveReadyInPairTask"),
                node("CustomerSlaveCheckBeginStartTrainTask"), node("CustomerSlaveAttachToolTask"),
                node("CustomerPlayAnimationBuyingRoom04"), node("CustomerCleanAfterBuyProductRoom04TaskSlave"),
                node("CustomerSlaveDetachToolTask"), name="slave")
    return seq(node("CustomerCheckBelongRoom04Task"),
               sel(master, slave, node("CustomerCleanAfterBuyProductRoom04TaskMaster", name="broken pair")),
               name="pair room")


def station():
    service = sel(
        seq(node("CompareSharedInt", variable={"var": "goToLockerRoom"}, compareTo=1),
            node("CustomerWaitBuyProductTask"), name="locker"),
        # A customer overtaken on its way to the line holds a handed-over place: take it first, or its
        # ticket names a place it does not hold and the line behind it never moves.
        seq(ok(node("CustomerLineUpTask")),
            ok(node("ParallelControlByOne",
                    node("UntilFailure", node("CustomerCheckInLine")),
                    node("CustomerArrangeTask"))),
            arrive(),
            node("CustomerRotationFollowStoreDirection"),
            sel(pair(),
                seq(node("CustomerPlayAnimationBuying"), node("CustomerWaitBuyProductTask"), name="served alone")),
            name="line and service"),
    )
    return seq(
        node("CustomerChooseStoreTask", gotoCheckIn={"var": "goToCheckIn"}),
        arrive(),
        node("CustomerRegisterEnterDeptTask"),
        node("CustomerRotationFollowStoreDirection"),
        service,
        ok(seq(node("CustomerPrepareGoAnyWhere"), node("CustomerProcessingPrepareGoAnyWhere"))),
        ok(node("CustomerCheckListBuyingTask")),
        name="station")


def tree():
    round_ = seq(
        flag("outOfTimeShopping", False),
        sel(
            station(),
            flag("outOfTimeShopping", True),
            node("CustomerCheckListBuyingTask"),
            node("CustomerCheckOutOfTimeShopping"),
            ok(seq(node("CustomerIdleTask"),
                   ok(seq(node("CustomerGoAnywhere"), node("CustomerProcessingMoveToRandomTargetTask")))),
               ),
            name="next station, or wait"),
        name="one round")
    return seq(
        node("CustomerInitBehavior"),
        node("CustomerBeginShoppingTask"),
        ok(node("UntilFailure", seq(node("CustomerGoToMarketTask"), arrive()), name="bus walk in")),
        ok(seq(node("CustomerEnterMarketTask"), arrive(), name="to the door")),
        ok(node("UntilFailure", round_, name="stations")),
        ok(seq(node("CustomerCheckReturnTagLocker"), arrive(), node("CustomerReturnTagLockerTask"),
               name="tag back")),
        ok(seq(node("CustomerGoToExit"), node("CustomerProcessingMoveToExitTask"), name="exit")),
        ok(sel(
            seq(node("CustomerCheckComeFromBusTask"),
                ok(node("UntilFailure", seq(node("CustomerGoOutMarketTask"), arrive()))), name="bus"),
            seq(node("CustomerPullCarOutOfParkingTask"), arrive(), node("CustomerGetInCarTask"), name="car"),
            node("CustomerGetInCarTask", name="no car spot: the car still leaves"),
        )),
        node("CustomerHideModelTask"),
        node("CustomerReleaseTask"),
    )


def graph():
    variables = []
    for name, kind in VARIABLES:
        entry = {"name": name, "type": kind}
        if name in START_VALUES:
            entry["value"] = START_VALUES[name]
        variables.append(entry)
    return {"variables": variables, "root": tree()}


def main():
    out = pathlib.Path(__file__).resolve().parents[2] / "assets" / "bt" / "customer.json"
    text = json.dumps(graph(), indent=1) + "\n"
    if "--check" in sys.argv:
        if out.read_text() != text:
            print(f"{out} differs from its script", file=sys.stderr)
            return 1
        return 0
    out.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
