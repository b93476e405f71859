/*
 * Gives game code one place to ask for small services and passes each request on to the command
 * bus, the GlobalVA registry or an engine object. Analytics events and haptics travel by command
 * name through ApiSystem, while user properties, theme music and the end of the tutorial go
 * through hooks that are skipped while unset. Boss limits are worked out from department unlock
 * queries made afresh on every call. RegisterApi puts the tutorial step handler on the bus; it
 * reads the player's current step, looks up the next one and either moves there or closes the
 * tutorial. Registry entries are read only after an isInited test, because their getters throw
 * before GlobalVA::Init.
 */
#include "GlobalApi.h"

#include "AnimHash.h"
#include "DesignParse.h"
#include "GlobalVA.h"
#include "UserInfo.h"
#include "Vexa_Static.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/VUtils.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace game
{

namespace
{

// The sixty training poses, department (row) by pose (column).
const int* const kPoses[6][10] = {
    {&AnimHash::pose_r01_01,
     &AnimHash::pose_r01_02,
     &AnimHash::pose_r01_03,
     &AnimHash::pose_r01_04,
     &AnimHash::pose_r01_05,
     &AnimHash::pose_r01_06,
     &AnimHash::pose_r01_07,
     &AnimHash::pose_r01_08,
     &AnimHash::pose_r01_09,
     &AnimHash::pose_r01_10},
    {&AnimHash::pose_r02_01,
     &AnimHash::pose_r02_02,
     &AnimHash::pose_r02_03,
     &AnimHash::pose_r02_04,
     &AnimHash::pose_r02_05,
     &AnimHash::pose_r02_06,
     &AnimHash::pose_r02_07,
     &AnimHash::pose_r02_08,
     &AnimHash::pose_r02_09,
     &AnimHash::pose_r02_10},
    {&AnimHash::pose_r03_01,
     &AnimHash::pose_r03_02,
     &AnimHash::pose_r03_03,
     &AnimHash::pose_r03_04,
     &AnimHash::pose_r03_05,
     &AnimHash::pose_r03_06,
     &AnimHash::pose_r03_07,
     &AnimHash::pose_r03_08,
     &AnimHash::pose_r03_09,
     &AnimHash::pose_r03_10},
    {&AnimHash::pose_r04_01,
     &AnimHash::pose_r04_02,
     &AnimHash::pose_r04_03,
     &AnimHash::pose_r04_04,
     &AnimHash::pose_r04_05,
     &AnimHash::pose_r04_06,
     &AnimHash::pose_r04_07,
     &AnimHash::pose_r04_08,
     &AnimHash::pose_r04_09,
     &AnimHash::pose_r04_10},
    {&AnimHash::pose_r05_01,
     &AnimHash::pose_r05_02,
     &AnimHash::pose_r05_03,
     &AnimHash::pose_r05_04,
     &AnimHash::pose_r05_05,
     &AnimHash::pose_r05_06,
     &AnimHash::pose_r05_07,
     &AnimHash::pose_r05_08,
     &AnimHash::pose_r05_09,
     &AnimHash::pose_r05_10},
    {&AnimHash::pose_r06_01,
     &AnimHash::pose_r06_02,
     &AnimHash::pose_r06_03,
     &AnimHash::pose_r06_04,
     &AnimHash::pose_r06_05,
     &AnimHash::pose_r06_06,
     &AnimHash::pose_r06_07,
     &AnimHash::pose_r06_08,
     &AnimHash::pose_r06_09,
     &AnimHash::pose_r06_10},
};

// "{0:00}": at least two digits, the sign in front.
std::string Pad2(int value)
{
    // Widening to long long first keeps abs defined for the smallest int. The sign is put back
    // after padding, so -5 becomes "5", then "05", then "-05".
    std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
    if (digits.size() < 2)
    {
        digits.insert(0, 2 - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

// Only exactly 1 is singular; 0 and -1 both take the "s".
std::string Plural(int value)
{
    return value == 1 ? "" : "s";
}

// The length test runs first, so both characters exist when they are read. The unsigned char casts
// are needed because isdigit is undefined for negative char values. On failure `out` keeps its old
// value.
bool ParseTwoDigits(const std::string& text, size_t at, int& out)
{
    if (at + 2 > text.size() || !std::isdigit(static_cast<unsigned char>(text[at])) ||
        !std::isdigit(static_cast<unsigned char>(text[at + 1])))
    {
        return false;
    }
    out = (text[at] - '0') * 10 + (text[at + 1] - '0');
    return true;
}

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(blanks);
    // Text of blanks alone must leave here, since substr throws when its start is npos.
    if (first == std::string::npos)
    {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

// These hooks start empty, and calling an empty std::function throws, so each use below tests its
// hook first.
std::function<void(const std::string&, const std::string&)> GlobalApi::userPropertySetter;
std::function<void()> GlobalApi::finishTutorial;
std::function<void(const std::string&, const std::string&, float, engine::AudioMixerGroup*)> GlobalApi::switchMusic;

// --- Analytics ---

bool GlobalApi::AnalyticSystemLogFirebaseUnity(const std::string& eventName, const std::vector<Dynamic>& keyValuePairs)
{
    return ApiSystem::Execute<bool>("CMD_Analytic_LogEventFirebaseAndUnity", eventName, keyValuePairs);
}

bool GlobalApi::AnalyticSystemLogAppsflyer(const std::string& eventName, const std::vector<Dynamic>& keyValuePairs)
{
    return ApiSystem::Execute<bool>("CMD_Analytic_LogEventAppsflyer", eventName, keyValuePairs);
}

void GlobalApi::AnalyticSystemFirebaseSetUserProperty(const std::string& name, const std::string& property)
{
    if (userPropertySetter)
    {
        userPropertySetter(name, property);
    }
}

// --- Haptics ---

void GlobalApi::Vibration_PlayReceiveCashRewardVibration()
{
    ApiSystem::Execute("CMD_Vibration_PlayTypeSuccess", ApiSystem::NO_PARAMS());
}

void GlobalApi::Vibration_PlayClickUpgradeVibration()
{
    ApiSystem::Execute("CMD_Vibration_PlayTypeLightImpact", ApiSystem::NO_PARAMS());
}

void GlobalApi::Vibration_PlayTriggerPopupVibration()
{
    ApiSystem::Execute("CMD_Vibration_PlayTypeSelection", ApiSystem::NO_PARAMS());
}

void GlobalApi::Vibration_PlayClickButtonVibration()
{
    ApiSystem::Execute("CMD_Vibration_PlayTypeSelection", ApiSystem::NO_PARAMS());
}

// --- Time texts ---

std::string GlobalApi::ToHourAndMinute(double totalMinute)
{
    // Rounding up to whole minutes means no seconds part appears: 61.2 becomes 62 and reads "01
    // hour, 02 minutes", and 0.1 reads "01 minute".
    return ToReadableStringFull(TimeSpan::FromMinutes(std::ceil(totalMinute)));
}

std::string GlobalApi::ToReadableStringFull(TimeSpan span)
{
    // Duration() decides which parts appear, but the printed numbers come from `span` itself, so a
    // negative span keeps the sign on its parts.
    const TimeSpan size = span.Duration();
    std::string text;
    if (size.Days() > 0)
    {
        text += Pad2(span.Days()) + " day" + Plural(span.Days()) + ", ";
    }
    if (size.Hours() > 0)
    {
        text += Pad2(span.Hours()) + " hour" + Plural(span.Hours()) + ", ";
    }
    if (size.Minutes() > 0)
    {
        text += Pad2(span.Minutes()) + " minute" + Plural(span.Minutes()) + ", ";
    }
    if (size.Seconds() > 0)
    {
        text += Pad2(span.Seconds()) + " second" + Plural(span.Seconds());
    }
    // A separator is left over when the seconds are 0, as in "02 hours, ", and is cut off here.
    if (text.ends_with(", "))
    {
        text.resize(text.size() - 2);
    }
    return text.empty() ? "0 seconds" : text;
}

std::string GlobalApi::ToReadableStringShort(TimeSpan span)
{
    const TimeSpan size = span.Duration();
    std::string text;
    if (size.Days() > 0)
    {
        text += Pad2(span.Days()) + " : ";
    }
    if (size.Hours() > 0)
    {
        text += Pad2(span.Hours()) + " : ";
    }
    // Minutes and seconds keep a "00" placeholder, days and hours do not: 1 day, 5 minutes and 7
    // seconds reads "01 : 05 : 07".
    text += size.Minutes() > 0 ? Pad2(span.Minutes()) + " : " : "00 : ";
    text += size.Seconds() > 0 ? Pad2(span.Seconds()) : "00";
    return text;
}

std::string GlobalApi::ParseToShortDayOrHours(TimeSpan span)
{
    const TimeSpan size = span.Duration();
    const int days = size.Days();
    const int hours = size.Hours();
    if (days > 0 && hours <= 0)
    {
        return Pad2(span.Days()) + " days";
    }
    if (days > 0 && hours > 0)
    {
        return Pad2(span.Days()) + " days, " + Pad2(span.Hours()) + " hours";
    }
    if (days <= 0 && hours > 0)
    {
        return Pad2(span.Hours()) + " hours";
    }
    // Reached when both days and hours are 0, so a span of 59 minutes gives an empty text. Callers
    // that need something on screen must handle that.
    return {};
}

std::string GlobalApi::ParseToShortTotalMinutes(TimeSpan span)
{
    // The shortest text that reads back as the same double, never the process locale.
    char buffer[32];
    // The shortest form of a double takes at most 24 characters, so 32 are enough. to_chars writes
    // no terminating zero, hence the string is built from the range up to `end`; 1.5 gives "1.5
    // minutes".
    auto [end, code] = std::to_chars(buffer, buffer + sizeof buffer, span.TotalMinutes());
    return std::string(buffer, end) + " minutes";
}

// --- Other helpers ---

void GlobalApi::ButtonAddListener(
    engine::ui::UiEvent<>& clickEvent, engine::ui::ListenerId& slot, std::function<void()> callback)
{
    // Slot 0 means nothing is attached. The caller has to keep the slot between calls and use it
    // with the same event, because the id stored below is what the next call removes.
    if (slot != 0)
    {
        clickEvent.RemoveListener(slot);
    }
    slot = clickEvent.AddListener(std::move(callback));
}

void GlobalApi::ClearParticleSystem(engine::ParticleSystem* particleSystem)
{
    if (particleSystem == nullptr)
    {
        return;
    }
    // The order matters: old particles go first, then a step of zero length is simulated, and Stop
    // comes last so that the system does not stay running after that step.
    particleSystem->Clear();
    particleSystem->Simulate(0.0f, true, true);
    particleSystem->Stop();
}

void GlobalApi::CopyTransform(const engine::Node* from, engine::Node* to)
{
    if (from == nullptr || to == nullptr)
    {
        return;
    }
    // Local values are copied, so two nodes under different parents end up with equal offsets but
    // not the same place in the world.
    to->SetLocalPosition(from->GetLocalPosition());
    to->SetLocalRotation(from->GetLocalRotation());
    to->SetLocalScale(from->GetLocalScale());
}

int GlobalApi::GetTimeStampHours()
{
    return GlobalVA::GetTimeStampHours();
}

int GlobalApi::GetTimeStampDays()
{
    return GlobalVA::GetTimeStampDays();
}

double GlobalApi::GetTimeStampMin()
{
    return GlobalVA::GetTimeStampMins();
}

void GlobalApi::ClearCacheDesignAsset()
{
    Vexa_Static::current_sku_coeficient.clear();
    Vexa_Static::current_prefab_id.clear();
    Vexa_Static::current_name.clear();
    Vexa_Static::current_description.clear();
    Vexa_Static::current_tool_id.clear();
}

// --- Boss ids ---

int GlobalApi::CountUnlockedDepts()
{
    int count = 0;
    for (int i = 1; i <= UserInfo::kDepartmentCount; ++i)
    {
        // Asks for "STORE01", "STORE02" and so on. The result is how many are unlocked, not the
        // highest one: with only 1 and 3 open it is 2.
        if (ApiSystem::Execute<bool>(UserInfo::CMD_CheckUnlockDept, std::string("STORE0") + std::to_string(i)))
        {
            ++count;
        }
    }
    return count;
}

int GlobalApi::ClampBossIdCanSpawn(int inputIndex)
{
    const int unlocked = CountUnlockedDepts();
    // Keeps the id between 1 and one below the unlocked count. With 4 unlocked, 7 becomes 3 and 0
    // becomes 1. Up to 2 unlocked the upper limit would be 1 or less, so 1 is returned directly.
    if (unlocked <= 2 || inputIndex <= 0)
    {
        return 1;
    }
    return std::min(inputIndex, unlocked - 1);
}

int GlobalApi::ClampBossIdCanIncrease(int inputIndex)
{
    const int unlocked = CountUnlockedDepts();
    // Here the unlocked count itself is the upper limit, one more than for spawning: with 4
    // unlocked, 7 becomes 4.
    if (unlocked <= 1 || inputIndex <= 0)
    {
        return 1;
    }
    return std::min(inputIndex, unlocked);
}

int GlobalApi::GetHashIDToolYoga(const std::string& id, const std::string& deptDetailsID)
{
    const std::string pose = Trim(id);
    int dept = 0;
    int number = 0;
    // The size is checked before any indexing. "pose_r03_02" has 11 characters, digits at 6 and 9
    // and gives row 2, column 1 of kPoses; "pose_r07_01" fails the range test and falls through to
    // the department.
    if (pose.size() == 11 && pose.starts_with("pose_r") && pose[8] == '_' && ParseTwoDigits(pose, 6, dept) &&
        ParseTwoDigits(pose, 9, number) && dept >= 1 && dept <= 6 && number >= 1 && number <= 10)
    {
        const int hash = *kPoses[dept - 1][number - 1];
        // A stored -1 counts as no hash, so the department's pose is tried instead.
        if (hash != -1)
        {
            return hash;
        }
    }
    if (deptDetailsID.size() == 7 && deptDetailsID.starts_with("STORE0") && deptDetailsID[6] >= '1' &&
        deptDetailsID[6] <= '6')
    {
        // "STORE03" selects row 2, and column 9 is the tenth pose. Unlike the pose id, the
        // department id is not trimmed, so it must match exactly.
        return *kPoses[deptDetailsID[6] - '1'][9];
    }
    return -1;
}

// --- The tutorial command ---

void GlobalApi::ControlLoadThemeMusic()
{
    if (!switchMusic)
    {
        return;
    }
    // musicGroup() throws before the registry is initialised, so null is passed in that case.
    engine::AudioMixerGroup* group = GlobalVA::isInited() ? GlobalVA::musicGroup() : nullptr;
    if (ApiSystem::Execute<bool>(UserInfo::CMD_CheckPlayingStudio2))
    {
        switchMusic("royalty", "Nightfall", 0.2f, group);
    }
    else
    {
        switchMusic("Nightfall", "royalty", 1.0f, group);
    }
}

void GlobalApi::RegisterApi()
{
    ApiSystem::AddCommand(
        CMD_NextTutorialStep,
        CommandHandler([](ArgList) -> Dynamic {
            const std::string id = ApiSystem::Execute<std::string>(UserInfo::CMD_GetCurrentTutorialId);
            const std::string type = ApiSystem::Execute<std::string>(UserInfo::CMD_GetCurrentTutorialType);
            if (const TutorialInfo* next = DesignParse::GetNextTutorialInfo(id, type))
            {
                // The UserInfo:: prefix matters: the unqualified name is the command being handled
                // here, which would call itself. The step is moved on before the event below
                // fires, so its listeners run after the change.
                ApiSystem::Execute<bool>(UserInfo::CMD_NextTutorialStep, next->id, next->type);
                // The engine and registry tests let the step advance even when either one is not
                // up yet.
                if (engine::Engine::HasCurrent())
                {
                    engine::Time::Get().SetTimeScale(1.0f);
                }
                if (GlobalVA::isInited())
                {
                    VUtils::SafeTrigger(GlobalVA::eventNextStepTutorial());
                }
                return true;
            }
            // No next step exists, so the tutorial is marked finished first, then the hook runs
            // and the UI gets its event. The false result tells the caller that no step was
            // started.
            ApiSystem::Execute<bool>(UserInfo::CMD_SetFinishTutorial);
            if (finishTutorial)
            {
                finishTutorial();
            }
            if (engine::Engine::HasCurrent())
            {
                engine::Engine::Current().GetService<engine::ui::UiNavigation>().SendGameEvent("GE_Main");
            }
            return false;
        }),
        true);
}

} // namespace game
