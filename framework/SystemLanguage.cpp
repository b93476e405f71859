/*
 * Derives a language from POSIX locale names, either one passed in or the one the environment
 * variables hold. DeviceSystemLanguage picks the variable and leaves the decoding to
 * SystemLanguageFromLocale, which splits off the language code and looks it up in a fixed table,
 * with Chinese decided by region.
 */
#include "SystemLanguage.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace game
{

SystemLanguage SystemLanguageFromLocale(std::string_view locale)
{
    // Cuts at the territory, encoding or modifier mark, whichever comes first: "fr_FR.UTF-8" gives
    // "fr". Without a mark, end is npos and substr keeps the whole name.
    const size_t end = locale.find_first_of("_.@");
    const std::string_view language = locale.substr(0, end);
    if (language == "zh")
    {
        // "zh_TW.UTF-8" has end 2, so the region is "TW" and the result Traditional; plain "zh"
        // has no region and falls to Simplified. The plain Chinese value is never returned.
        const std::string_view region = end == std::string_view::npos ? "" : locale.substr(end + 1, 2);
        return region == "TW" || region == "HK" || region == "MO" ? SystemLanguage::ChineseTraditional
                                                                  : SystemLanguage::ChineseSimplified;
    }
    // Codes match exactly, in lower case. Several codes may share a language, such as the older
    // "iw" and "in" beside "he" and "id".
    static constexpr std::pair<std::string_view, SystemLanguage> kLanguages[] = {
        {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
        {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
        {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
        {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
        {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
        {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
        {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
        {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    };
    for (const auto& [code, value] : kLanguages)
    {
        if (language == code)
        {
            return value;
        }
    }
    return SystemLanguage::Unknown;
}

SystemLanguage DeviceSystemLanguage()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        // The first non-empty variable decides even when its language is unknown: LC_ALL "C" gives
        // Unknown although LANG holds "fr_FR".
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0')
        {
            return SystemLanguageFromLocale(value);
        }
    }
    return SystemLanguage::Unknown;
}

} // namespace game
