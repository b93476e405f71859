/*
 * Sets up a loaded new player with a linked studio model and records what is sent to the two
 * analytics commands. The order of the constructor matters: the studio is linked and the recorders
 * are installed before Load, so the load can fill the studio and its events are caught.
 */
#pragma once

#include "PlayerWorld.h"
#include "framework/ApiSystem.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/DeptUIInfo.h"
#include "gamedata/InfoStudioAsset.h"

#include <string>
#include <vector>

namespace game::test
{

/// A loaded new player (money 500, STORE01 at level 0, the others locked, desk 0 hired) with the
/// studio model linked to the player state, and the analytics and attribution commands recorded as
/// "name key=value ...".
class FacilityWorld : public PlayerWorld
{
public:
    static constexpr const char* kAnalytics = "CMD_Analytic_LogEventFirebaseAndUnity";
    static constexpr const char* kAttribution = "CMD_Analytic_LogEventAppsflyer";

    FacilityWorld()
    {
        studio = GlobalVA::infoStudioAsset();
        if (studio)
        {
            studio->LinkUserInfo(*asset);
        }
        Record(kAnalytics, analytics);
        Record(kAttribution, attribution);
        asset->updateMissionIconStatus = [this] { ++missionRefreshes; };
        asset->Load();
        Frame();
    }

    // The command table is reached through static calls, and the handlers refer to this object's
    // vectors, so they are removed before the vectors go.
    ~FacilityWorld()
    {
        ApiSystem::AddCommand(kAnalytics, nullptr, true);
        ApiSystem::AddCommand(kAttribution, nullptr, true);
    }

    DeptDetails* Details(const std::string& deptId) const { return studio ? studio->GetDeptDetail(deptId) : nullptr; }

    // Inside this class and those derived from it, the name Money means this function and hides
    // the type.
    double Money() { return info().money.numberValue(); }

    std::vector<std::string> analytics;
    std::vector<std::string> attribution;
    int missionRefreshes = 0;
    InfoStudioAsset* studio = nullptr;

private:
    static void Record(const char* id, std::vector<std::string>& into)
    {
        ApiSystem::AddCommand(
            id,
            CommandHandler([&into](ArgList args) -> Dynamic {
                std::string text = args.Get<std::string>(0);
                const auto pairs = args.Get<std::vector<Dynamic>>(1);
                // Names and values alternate, so {"level", 3} after "unlock" becomes "unlock
                // level=3".
                for (size_t i = 0; i < pairs.size(); ++i)
                {
                    text += (i % 2 == 0 ? " " : "=") + pairs[i].ToText();
                }
                into.push_back(text);
                return true;
            }),
            true);
    }
};

} // namespace game::test
