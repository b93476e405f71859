/*
 * Looks up each of the game's addresses under its own settings key at every call, with a built-in
 * default behind it, and passes addresses to the running engine's link opener.
 */
#include "AppLinks.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/sdk/SdkServices.h"

namespace game
{
namespace
{

// Settings are read only while an engine exists; before that the fallback is the answer, so the
// getters can be called at any time.
std::string Setting(const char* key, const char* fallback)
{
    if (!engine::Engine::HasCurrent())
    {
        return fallback;
    }
    return engine::Settings::Get().GetString(key, fallback);
}

} // namespace

std::string AppLinks::Store()
{
    return Setting(kStoreKey, kDefaultStore);
}

std::string AppLinks::Privacy()
{
    return Setting(kPrivacyKey, kDefaultPrivacy);
}

std::string AppLinks::Facebook()
{
    return Setting(kFacebookKey, kDefaultFacebook);
}

std::string AppLinks::Discord()
{
    return Setting(kDiscordKey, kDefaultDiscord);
}

std::string AppLinks::FeedbackMail()
{
    return Setting(kFeedbackMailKey, kDefaultFeedbackMail);
}

bool AppLinks::Open(std::string_view address)
{
    if (!engine::Engine::HasCurrent())
    {
        engine::Log::Warning("No engine runs; the link '" + std::string(address) + "' is not opened");
        return false;
    }
    return engine::Engine::Current().GetService<engine::SdkServices>().GetLinks().Open(address);
}

} // namespace game
