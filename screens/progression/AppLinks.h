#pragma once

#include <string>
#include <string_view>

namespace game
{

/// The addresses the game opens: stored settings (`<data>/settings.json`) with placeholder defaults of
/// our own, and the one way the screens open them (the engine's link opener, which takes only web and
/// mail addresses). Nothing else a player types or a file holds becomes an address.
class AppLinks
{
public:
    static constexpr const char* kStoreKey = "links.store";
    static constexpr const char* kPrivacyKey = "links.privacy";
    static constexpr const char* kFacebookKey = "links.facebook";
    static constexpr const char* kDiscordKey = "links.discord";
    static constexpr const char* kFeedbackMailKey = "links.feedbackMail";

    static constexpr const char* kDefaultStore = "https://boxgym.example/store";
    static constexpr const char* kDefaultPrivacy = "https://boxgym.example/privacy";
    static constexpr const char* kDefaultFacebook = "https://boxgym.example/community/social";
    static constexpr const char* kDefaultDiscord = "https://boxgym.example/community/chat";
    static constexpr const char* kDefaultFeedbackMail = "feedback@boxgym.example";

    static std::string Store();
    static std::string Privacy();
    static std::string Facebook();
    static std::string Discord();
    static std::string FeedbackMail();

    /// Hands the address to the link opener; false when it is refused or no engine runs.
    static bool Open(std::string_view address);
};

} // namespace game
