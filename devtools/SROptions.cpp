/*
 * Builds the debug panel's option list and carries out each option. Options wraps the methods in
 * closures that hold a pointer to this object, so it must outlive the list. The currency cheats
 * read the current balance, compute a new one and pass it to SetMoney or SetDiamond, which store
 * it and then raise the change event. The other options reach their targets through shared
 * accessors at the moment of the press.
 */
#include "SROptions.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/SystemClock.h"
#include "engine/core/Time.h"
#include "engine/sdk/SdkServices.h"
#include "framework/ApiSystem.h"
#include "framework/DiscordLogger.h"
#include "framework/VUtils.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "gym/Vexa_Controller.h"
#include "presentation/AudioController.h"
#include "ring/BoxingRingManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace game
{

std::vector<engine::DebugOption> SROptions::Options()
{
    // Binds a method pointer and the object into a press callback, so a plain button needs only a
    // name and a method.
    auto button = [](const char* name, void (SROptions::*method)(), SROptions* self) {
        return engine::DebugOption{.name = name, .press = [self, method] { (self->*method)(); }};
    };
    std::vector<engine::DebugOption> options = {
        button("UploadSaveData", &SROptions::UploadSaveData, this),
        button("DoubleSpeed", &SROptions::DoubleSpeed, this),
        button("NormalSpeed", &SROptions::NormalSpeed, this),
        button("CheatMoney", &SROptions::CheatMoney, this),
        button("SplitMoney", &SROptions::SplitMoney, this),
        button("ResetMoney", &SROptions::ResetMoney, this),
        button("CheatDiamond", &SROptions::CheatDiamond, this),
        button("SplitDiamond", &SROptions::SplitDiamond, this),
        button("ResetDiamond", &SROptions::ResetDiamond, this),
        {.name = "SfxChanel",
         .get = [this] { return GetSfxChanel(); },
         .set = [this](float value) { SetSfxChanel(value); }},
        {.name = "MusicChanel",
         .get = [this] { return GetMusicChanel(); },
         .set = [this](float value) { SetMusicChanel(value); }},
        button("ShowDebugMenuAds", &SROptions::ShowDebugMenuAds, this),
        button("TurnOffCameraUI", &SROptions::TurnOffCameraUI, this),
        button("TurnOnCameraUI", &SROptions::TurnOnCameraUI, this),
        button("TurnOffGodMod", &SROptions::TurnOffGodMod, this),
        button("TurnOnGodMod", &SROptions::TurnOnGodMod, this),
    };
    for (std::string_view name : kTestEvents)
    {
        // The captured view points at a string literal of the static array, so it stays valid
        // after the loop.
        options.push_back({.name = std::string(name), .press = [this, name] { SendTestEvent(name); }});
    }
    return options;
}

void SROptions::UploadSaveData()
{
    DiscordLogger::DevLog("Upload Save Data _ " + engine::SystemClock::Get().LocalNow().ToString());
}

void SROptions::DoubleSpeed()
{
    // Sets the scale outright, so pressing twice still gives 2, not 4.
    engine::Time::Get().SetTimeScale(2.0f);
}

void SROptions::NormalSpeed()
{
    engine::Time::Get().SetTimeScale(1.0f);
}

double SROptions::CheatedMoney(double money)
{
    // The floor of 2 lets repeated presses grow from nothing: 0 gives 2, then 4, then 16. Without
    // it 0 and 1 would stay where they are.
    return std::max(2.0, money * money);
}

int SROptions::CheatedDiamond(int diamonds)
{
    const float value = static_cast<float>(diamonds);
    // Single precision shows in large results: 4097 gives 16785408, not 16785409.
    const float square = std::floor(value * value);
    // Compared as a double: the largest int is not a float.
    const int clamped =
        static_cast<double>(square) >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(square);
    // 50000 squares to 2.5 billion and is held at the largest int, while 0 and 1 are raised to 2.
    return std::max(2, clamped);
}

void SROptions::SetMoney(double money)
{
    if (!GlobalVA::isInited())
    {
        return;
    }
    GlobalVA::userInfo().money.SetValue(money);
    // Raised after the write, so listeners that read the balance see the new amount.
    VUtils::SafeTrigger(GlobalVA::userMoneyOnChange());
}

void SROptions::SetDiamond(int diamonds)
{
    if (!GlobalVA::isInited())
    {
        return;
    }
    GlobalVA::userInfo().diamond = diamonds;
    VUtils::SafeTrigger(GlobalVA::userDiamondOnChange());
}

void SROptions::CheatMoney()
{
    // Checked here as well as in SetMoney, because the balance is read before SetMoney is entered.
    if (GlobalVA::isInited())
    {
        SetMoney(CheatedMoney(GlobalVA::userInfo().money.numberValue()));
    }
}

void SROptions::SplitMoney()
{
    if (GlobalVA::isInited())
    {
        // Halves without rounding, so 5 becomes 2.5.
        SetMoney(GlobalVA::userInfo().money.numberValue() * 0.5);
    }
}

void SROptions::ResetMoney()
{
    SetMoney(0.0);
}

void SROptions::CheatDiamond()
{
    if (GlobalVA::isInited())
    {
        SetDiamond(CheatedDiamond(GlobalVA::userInfo().diamond));
    }
}

void SROptions::SplitDiamond()
{
    if (GlobalVA::isInited())
    {
        // Integer division drops the remainder: 5 becomes 2, and 1 becomes 0.
        SetDiamond(GlobalVA::userInfo().diamond / 2);
    }
}

void SROptions::ResetDiamond()
{
    SetDiamond(0);
}

float SROptions::GetSfxChanel() const
{
    return ApiSystem::Execute<float>(AudioController::CMD_SfxChanelGetVolumn);
}

void SROptions::SetSfxChanel(float decibels)
{
    // The value is passed on unclamped, and the command's bool result is not used.
    ApiSystem::Execute<bool>(AudioController::CMD_SfxChanelSetVolumn, decibels);
}

float SROptions::GetMusicChanel() const
{
    return ApiSystem::Execute<float>(AudioController::CMD_MusicChanelGetVolumn);
}

void SROptions::SetMusicChanel(float decibels)
{
    ApiSystem::Execute<bool>(AudioController::CMD_MusicChanelSetVolumn, decibels);
}

void SROptions::ShowDebugMenuAds()
{
    // This class is not a component and has no engine of its own to ask, so it goes through the
    // current one.
    engine::Engine::Current().GetService<engine::SdkServices>().GetAds().ShowMediationDebugger();
}

void SROptions::TurnOffCameraUI()
{
    Vexa_Controller* root = Vexa_Controller::instance();
    if (root == nullptr)
    {
        return;
    }
    if (engine::Camera* ui = root->uiCamera.Get())
    {
        ui->SetEnabled(false);
    }
    // Turns the main camera on if it was off, so that hiding the UI does not leave both cameras
    // disabled.
    if (engine::Camera* main = root->mainCamera.Get(); main != nullptr && !main->IsEnabled())
    {
        main->SetEnabled(true);
    }
}

void SROptions::TurnOnCameraUI()
{
    Vexa_Controller* root = Vexa_Controller::instance();
    if (root == nullptr)
    {
        return;
    }
    // Restores the UI camera alone; a main camera that TurnOffCameraUI enabled stays on.
    if (engine::Camera* ui = root->uiCamera.Get())
    {
        ui->SetEnabled(true);
    }
}

void SROptions::SetGodMod(bool on)
{
    Vexa_Controller* root = Vexa_Controller::instance();
    if (root == nullptr)
    {
        return;
    }
    // The cast gives null for an empty reference or another type, and the press then does nothing.
    if (auto* ring = dynamic_cast<BoxingRingManager*>(root->boxingRingManager.Get()))
    {
        ring->m_godMod = on;
    }
}

void SROptions::TurnOffGodMod()
{
    SetGodMod(false);
}

void SROptions::TurnOnGodMod()
{
    SetGodMod(true);
}

void SROptions::SendTestEvent(std::string_view name)
{
    GlobalApi::AnalyticSystemLogAppsflyer(std::string(name), {});
}

} // namespace game
