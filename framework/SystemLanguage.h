#pragma once

#include <string_view>

namespace game
{

/// The device's language, as the localisation table maps it to a language code.
enum class SystemLanguage
{
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};

/// The language of a POSIX locale name such as "fr_FR.UTF-8"; Unknown for "C", "POSIX", an empty
/// name or a language not listed.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

/// The device's language, from LC_ALL, LC_MESSAGES or LANG (the first one set).
SystemLanguage DeviceSystemLanguage();

} // namespace game
