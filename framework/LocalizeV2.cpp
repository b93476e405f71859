/*
 * Finds translated text by id in a table with one row per id and one value per language, and
 * pushes it to texts when the language changes. The first table to run Init becomes the shared
 * `_api` in LocalizeV2Statics, and the static queries answer from it. SetLangCode moves
 * `_langIndex`, then DispatchOnChange rewrites the monitored texts and calls the OnChange
 * listeners, among them each enabled LocalizedText. `_cache` maps ids to positions in `data`, so
 * it must be rebuilt whenever rows are removed or moved.
 */
#include "LocalizeV2.h"

#include "LocalizeV2Statics.h"
#include "VUtils.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace game
{

// --- Index ---
// Text helpers; rows; the text component base; static queries; per-table operations.

namespace
{

std::string Trim(std::string_view text)
{
    const char* kSpace = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
    {
        return "";
    }
    const size_t last = text.find_last_not_of(kSpace);
    return std::string(text.substr(first, last - first + 1));
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    std::string result;
    size_t start = 0;
    for (size_t found = text.find(from); found != std::string::npos; found = text.find(from, start))
    {
        result.append(text, start, found - start);
        result.append(to);
        start = found + from.size();
    }
    result.append(text, start);
    return result;
}

// Empty parts are kept, so n separators give n + 1 parts: "a", tab, tab, "b" gives "a", "" and
// "b". The result has at least one part, which Value relies on when it reads `pieces[0]`.
std::vector<std::string> Split(std::string_view text, std::string_view separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t found = text.find(separator); found != std::string_view::npos; found = text.find(separator, start))
    {
        parts.emplace_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

std::string Upper(std::string text)
{
    std::transform(
        text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Chinese without a script shares "zh-cn" with the simplified form. A language not listed here
// gets the default passed to GetLangCode.
constexpr std::pair<SystemLanguage, const char*> kLanguageCodes[] = {
    {SystemLanguage::Afrikaans, "af"},
    {SystemLanguage::Arabic, "ar"},
    {SystemLanguage::Basque, "eu"},
    {SystemLanguage::Belarusian, "be"},
    {SystemLanguage::Bulgarian, "bg"},
    {SystemLanguage::Catalan, "ca"},
    {SystemLanguage::Chinese, "zh-cn"},
    {SystemLanguage::Czech, "cs"},
    {SystemLanguage::Danish, "da"},
    {SystemLanguage::Dutch, "nl"},
    {SystemLanguage::English, "en"},
    {SystemLanguage::Estonian, "et"},
    {SystemLanguage::Faroese, "fo"},
    {SystemLanguage::Finnish, "fi"},
    {SystemLanguage::French, "fr"},
    {SystemLanguage::German, "de"},
    {SystemLanguage::Greek, "el"},
    {SystemLanguage::Hebrew, "he"},
    {SystemLanguage::Hungarian, "hu"},
    {SystemLanguage::Icelandic, "is"},
    {SystemLanguage::Indonesian, "id"},
    {SystemLanguage::Italian, "it"},
    {SystemLanguage::Japanese, "ja"},
    {SystemLanguage::Korean, "ko"},
    {SystemLanguage::Latvian, "lv"},
    {SystemLanguage::Lithuanian, "lt"},
    {SystemLanguage::Norwegian, "no"},
    {SystemLanguage::Polish, "pl"},
    {SystemLanguage::Portuguese, "pt"},
    {SystemLanguage::Romanian, "ro"},
    {SystemLanguage::Russian, "ru"},
    {SystemLanguage::SerboCroatian, "sh"},
    {SystemLanguage::Slovak, "sk"},
    {SystemLanguage::Slovenian, "sl"},
    {SystemLanguage::Spanish, "es"},
    {SystemLanguage::Swedish, "sv"},
    {SystemLanguage::Thai, "th"},
    {SystemLanguage::Turkish, "tr"},
    {SystemLanguage::Ukrainian, "uk"},
    {SystemLanguage::Vietnamese, "vi"},
    {SystemLanguage::ChineseSimplified, "zh-cn"},
    {SystemLanguage::ChineseTraditional, "zh-tw"},
};

} // namespace

// --- Rows ---

void LocalizeV2::Element::Describe(engine::TypeBuilder<Element>& type)
{
    type.Field("locID", &Element::locID)
        .Field("enable", &Element::enable)
        .Field("locValues", &Element::locValues)
        .Field("searchScore", &Element::searchScore);
}

void LocalizeV2::Element::FromTSV(const std::string& value, bool allowClear, const std::vector<std::string>& langs)
{
    std::vector<std::string> cells = Split(value, "\t");
    if (cells.size() < 2)
    {
        engine::Log::Warning("Invalid line value length : " + std::to_string(cells.size()) + "\n" + value);
        return;
    }
    locID = cells[0];
    // Cell 0 is the id, so cell i + 1 belongs to `langs[i]`. With languages en and fr, the cells
    // "ID", "" and "Salut" set fr; en is cleared if `allowClear` is set and keeps its old text
    // otherwise. Languages beyond the last cell are not touched.
    for (size_t i = 0; i < langs.size() && i + 1 < cells.size(); ++i)
    {
        std::string text = Unescape(cells[i + 1]);
        if (allowClear || !text.empty())
        {
            SetValue(text, static_cast<int>(i));
        }
    }
}

std::string LocalizeV2::Element::ToTSV(const std::vector<std::string>& langs) const
{
    std::string line = locID + "\t";
    for (size_t i = 0; i < langs.size(); ++i)
    {
        // A tab follows the last value too. Reading the line back yields one extra empty cell,
        // which FromTSV ignores because it stops at the number of languages.
        line += Escape(GetValue(static_cast<int>(i))) + "\t";
    }
    return line;
}

void LocalizeV2::Element::SetValue(const std::string& value, int langIndex)
{
    if (langIndex < 0)
    {
        return;
    }
    if (locValues.size() <= static_cast<size_t>(langIndex))
    {
        // The gap is filled with empty strings: setting index 2 on an empty row gives three
        // values, the first two "".
        locValues.resize(static_cast<size_t>(langIndex) + 1);
    }
    locValues[static_cast<size_t>(langIndex)] = value;
}

std::string LocalizeV2::Element::GetValue(int langIndex) const
{
    return langIndex >= 0 && static_cast<size_t>(langIndex) < locValues.size() ? locValues[langIndex] : "";
}

const std::string& LocalizeV2::Element::GetGroup()
{
    // Worked out anew on each call, as `locID` may change; the returned reference shows the latest
    // result. "GUI_SHOP_BUY" gives "GUI" here, while GetGroup2 cuts at the last underscore and
    // gives "GUI_SHOP".
    const size_t underscore = locID.find('_');
    locGroup = underscore == std::string::npos ? "" : locID.substr(0, underscore);
    return locGroup;
}

std::string LocalizeV2::Element::GetGroup2() const
{
    const size_t underscore = locID.rfind('_');
    return underscore == std::string::npos ? "" : locID.substr(0, underscore);
}

// --- Text component base ---

void LocalizeV2::LocalizedText::Describe(engine::TypeBuilder<LocalizedText>& type)
{
    type.Field("locID", &LocalizedText::locID).Field("defaultText", &LocalizedText::defaultText);
}

void LocalizeV2::LocalizedText::Refresh()
{
    if (!locID.empty())
    {
        SetText(GetWithFallback(locID, defaultText));
    }
}

void LocalizeV2::LocalizedText::OnEnable()
{
    ActionList& onChange = GetEngine().GetService<LocalizeV2Statics>().OnChange;
    const Action refresh(this, &LocalizedText::Refresh);
    if (!onChange.Contains(refresh))
    {
        onChange.Add(refresh);
    }
    // The language may have changed while the component was disabled and not listening.
    Refresh();
}

void LocalizeV2::LocalizedText::OnDisable()
{
    // A newly built Action stands for the one OnEnable added, so the removal rests on Action
    // comparing by object and method.
    GetEngine().GetService<LocalizeV2Statics>().OnChange.Remove(Action(this, &LocalizedText::Refresh));
}

// --- Static queries ---

void LocalizeV2::Describe(engine::TypeBuilder<LocalizeV2>& type)
{
    type.Field("langs", &LocalizeV2::langs).Field("data", &LocalizeV2::data);
}

LocalizeV2Statics* LocalizeV2::Statics()
{
    return engine::Engine::HasCurrent() ? &engine::Engine::Current().GetService<LocalizeV2Statics>() : nullptr;
}

bool LocalizeV2::IsPlaying()
{
    return engine::Engine::HasCurrent();
}

bool LocalizeV2::IsReady()
{
    LocalizeV2Statics* statics = Statics();
    return statics != nullptr && statics->_api;
}

std::optional<std::string> LocalizeV2::Get(std::string_view locId, const std::vector<std::string>& vars)
{
    LocalizeV2Statics* statics = Statics();
    if (statics == nullptr || !statics->_api)
    {
        return std::nullopt;
    }
    return statics->_api->Value(locId, vars);
}

std::optional<std::string> LocalizeV2::Value(std::string_view locId, const std::vector<std::string>& vars) const
{
    const Element* row = Find(locId);
    if (row == nullptr)
    {
        return std::nullopt;
    }
    // A row with too few values falls back to its first language: index 2 on a row of two values
    // gives value 0. A value that is present but empty is returned as it is.
    std::string value = _langIndex >= 0 && static_cast<size_t>(_langIndex) < row->locValues.size()
                            ? row->locValues[static_cast<size_t>(_langIndex)]
                            : row->GetValue(0);
    if (vars.empty())
    {
        return value;
    }
    try
    {
        std::vector<std::string> pieces = Split(value, NUMERIC_TOKEN);
        std::string filled = pieces[0];
        for (size_t i = 1; i < pieces.size(); ++i)
        {
            filled += (i - 1 < vars.size() ? vars[i - 1] : std::string("???")) + pieces[i];
        }
        return filled;
    }
    catch (...)
    {
        engine::Log::Warning(VUtils::DescribeCurrentException());
        return "ERROR : " + std::string(locId);
    }
}

std::optional<std::string> LocalizeV2::CreateLocId(std::string_view key, bool hasParams)
{
    if (key.empty())
    {
        return std::nullopt;
    }
    // The prefix is looked for in the key as given, before upper-casing, so case counts.
    // "shop.buy" ends as the upper-cased prefix followed by "SHOP_BUY"; the suffix is added last
    // and keeps its own spelling.
    std::string id = key.starts_with(GUI_ID_STRING_PREFIX) ? std::string(key) : GUI_ID_STRING_PREFIX + std::string(key);
    std::replace(id.begin(), id.end(), '.', '_');
    id = Upper(std::move(id));
    if (hasParams)
    {
        id += PARAM_SUFFIX;
    }
    return id;
}

std::optional<std::string> LocalizeV2::GetLocalizedString(std::string_view key, const std::vector<std::string>& vars)
{
    // A key used with values leads to another row than the same key without them.
    std::optional<std::string> id = CreateLocId(key, !vars.empty());
    return id ? Get(*id, vars) : std::nullopt;
}

std::vector<std::string> LocalizeV2::GetAllLocIds()
{
    std::vector<std::string> ids;
    LocalizeV2Statics* statics = Statics();
    if (statics == nullptr || !statics->_api)
    {
        return ids;
    }
    const LocalizeV2& table = *statics->_api;
    for (size_t i = 0; i < table.data.size(); ++i)
    {
        auto it = table._cache.find(table.data[i].locID);
        // Skips a row hidden by a later one with the same id: rows A, B, A list as B, A, since the
        // lookup holds the last A.
        if (it != table._cache.end() && it->second == i)
        {
            ids.push_back(table.data[i].locID);
        }
    }
    return ids;
}

std::vector<std::string> LocalizeV2::GetAvailableLangCodes()
{
    LocalizeV2Statics* statics = Statics();
    return statics != nullptr && statics->_api ? statics->_api->langs : std::vector<std::string>{};
}

std::optional<std::string> LocalizeV2::currentLangCode()
{
    LocalizeV2Statics* statics = Statics();
    if (statics == nullptr || !statics->_api)
    {
        return std::nullopt;
    }
    const LocalizeV2& table = *statics->_api;
    if (table._langIndex < 0 || static_cast<size_t>(table._langIndex) >= table.langs.size())
    {
        return std::nullopt;
    }
    return table.langs[static_cast<size_t>(table._langIndex)];
}

bool LocalizeV2::SetLangCode(const std::string& langCode, bool save)
{
    LocalizeV2Statics* statics = Statics();
    if (statics == nullptr || !statics->_api)
    {
        return false;
    }
    LocalizeV2& table = *statics->_api;
    auto it = std::find(table.langs.begin(), table.langs.end(), langCode);
    // The code must match exactly; an unknown one changes nothing and notifies nobody.
    if (it == table.langs.end())
    {
        return false;
    }
    table._langIndex = static_cast<int>(it - table.langs.begin());
    if (save && IsPlaying())
    {
        engine::Settings::Get().SetString(PLAYER_PREF_KEY, langCode);
        engine::Settings::Get().Save();
    }
    // Also runs when the language was already the current one, so the call can serve to refresh
    // all texts.
    DispatchOnChange();
    return true;
}

void LocalizeV2::StartMonitor(engine::ui::Text* lb, const std::string& locId)
{
    LocalizeV2Statics* statics = Statics();
    if (!IsPlaying() || statics == nullptr || !statics->_api)
    {
        return;
    }
    if (locId.empty() || lb == nullptr || statics->_api->Find(locId) == nullptr)
    {
        return;
    }
    // One entry per text: a second call for the same text replaces its id. A Ref is kept rather
    // than the pointer, so that DispatchOnChange can tell when the text is gone.
    statics->_monitorDict[lb->GetInstanceID()] = {engine::Ref<engine::ui::Text>(lb), locId};
    lb->SetText(Get(locId).value_or(""));
}

void LocalizeV2::StopMonitor(engine::ui::Text* lb)
{
    LocalizeV2Statics* statics = Statics();
    if (statics != nullptr && lb != nullptr)
    {
        statics->_monitorDict.erase(lb->GetInstanceID());
    }
}

void LocalizeV2::DispatchOnChange()
{
    LocalizeV2Statics* statics = Statics();
    if (!IsPlaying() || statics == nullptr || !statics->_api)
    {
        return;
    }
    for (auto it = statics->_monitorDict.begin(); it != statics->_monitorDict.end();)
    {
        if (engine::ui::Text* text = it->second.text.Get())
        {
            text->SetText(Get(it->second.locId).value_or(""));
            ++it;
        }
        else
        {
            // Texts that no longer exist are dropped here; erase returns the next entry, so the
            // loop does not advance by itself.
            it = statics->_monitorDict.erase(it);
        }
    }
    // A throwing listener is only logged, so SetLangCode still reports the change it made.
    try
    {
        statics->OnChange.Invoke();
    }
    catch (...)
    {
        engine::Log::Exception("A language-change callback threw: " + VUtils::DescribeCurrentException());
    }
}

std::string LocalizeV2::GetLangCode(SystemLanguage lang, const std::string& defaultLang)
{
    for (const auto& [language, code] : kLanguageCodes)
    {
        if (language == lang)
        {
            return code;
        }
    }
    return defaultLang;
}

// --- Per table ---

void LocalizeV2::Init()
{
    LocalizeV2Statics* statics = Statics();
    if (statics == nullptr)
    {
        // Edit mode (no run): only the lookup.
        BuildLookup();
        return;
    }
    // One table per run: a later Init, on this or another table, returns without effect.
    if (statics->_inited)
    {
        return;
    }
    // Set before RestoreLanguage runs the change callbacks, so a callback that calls Init again
    // returns at once.
    statics->_inited = true;
    statics->_api = engine::Ref<LocalizeV2>(this);
    statics->_isPlayMode = IsPlaying();
    BuildLookup();
    if (statics->_isPlayMode)
    {
        // Needs `_api` and the lookup in place: SetLangCode works on `_api`, and the texts it
        // refreshes search the lookup.
        RestoreLanguage();
    }
}

void LocalizeV2::RestoreLanguage()
{
    engine::Settings& settings = engine::Settings::Get();
    if (settings.HasKey(PLAYER_PREF_KEY))
    {
        // A stored choice wins over the device language and need not be saved again.
        SetLangCode(settings.GetString(PLAYER_PREF_KEY), false);
        return;
    }
    const std::string first = langs.empty() ? "" : langs.front();
    const SystemLanguage device = Statics()->deviceLanguage.value_or(DeviceSystemLanguage());
    // A device language without a code falls back to the table's first language. If the table has
    // the resulting code, it is saved, and later runs take the branch above.
    SetLangCode(GetLangCode(device, first), true);
}

void LocalizeV2::BuildLookup()
{
    _cache.clear();
    // From the last row to the first, so that of two rows with one id the later one is found.
    for (size_t i = data.size(); i-- > 0;)
    {
        data[i].locID = Trim(data[i].locID);
        // emplace leaves an existing key alone, so the row met first in this backward pass keeps
        // the id.
        _cache.emplace(data[i].locID, i);
    }
}

void LocalizeV2::ImportTSV(const std::vector<std::string>& lines)
{
    const bool playing = IsPlaying();
    // Import may come before Init. Without the lookup, ids already in the table would be added as
    // second rows.
    if (_cache.empty() && !data.empty())
    {
        BuildLookup();
    }
    for (const std::string& raw : lines)
    {
        const std::string line = Trim(raw);
        if (line.empty())
        {
            continue;
        }
        if (line.front() == '-')
        {
            // Deleting rows is left to edit mode, just as empty cells clear a text only there.
            if (playing)
            {
                continue;
            }
            const size_t tab = line.find('\t');
            // The count leaves out the leading "-": in "-OLD" followed by a tab, the tab is at 4,
            // so 3 characters from position 1 give "OLD".
            const std::string id = Trim(line.substr(1, tab == std::string::npos ? std::string::npos : tab - 1));
            // Removes each row with the id, duplicates included. Row ids are trimmed for the
            // comparison because FromTSV stores the id cell as it stands.
            data.erase(
                std::remove_if(data.begin(), data.end(), [&](const Element& row) { return Trim(row.locID) == id; }),
                data.end());
            // The rows behind the deleted ones have moved up, so the stored positions are out of
            // date.
            BuildLookup();
            engine::Log::Warning("Deleted: " + id);
            continue;
        }
        const size_t tab = line.find('\t');
        // Lines without a tab are skipped silently, so FromTSV gets at least two cells from here.
        if (tab == std::string::npos)
        {
            continue;
        }
        const std::string id = Trim(line.substr(0, tab));
        if (id.empty())
        {
            continue;
        }
        auto it = _cache.find(id);
        size_t index = 0;
        if (it != _cache.end())
        {
            index = it->second;
        }
        else
        {
            index = data.size();
            data.push_back(Element{.locID = id, .enable = true});
            _cache.emplace(id, index);
        }
        // The row is reached by position, since push_back may have moved the rows in memory. For a
        // repeated id this is the later row, the one lookups find.
        data[index].FromTSV(line, !playing, langs);
    }
}

void LocalizeV2::ClearAll()
{
    data.clear();
    // Positions left in the lookup would point into rows that no longer exist.
    _cache.clear();
}

void LocalizeV2::EditModeInit(bool /*force*/)
{
    engine::Log::Warning(std::string("NOT IN EDITOR: ") + (IsPlaying() ? "True" : "False"));
}

const LocalizeV2::Element* LocalizeV2::Find(std::string_view locId) const
{
    auto it = _cache.find(locId);
    // The pointer leads into `data` and holds only until rows are added or removed.
    return it == _cache.end() ? nullptr : &data[it->second];
}

std::string LocalizeV2::Escape(const std::string& value)
{
    std::string text = value;
    // The order matters: a backslash and "t" already in the text get a second backslash before
    // real tabs become a backslash and "t". The other way round, the newly written pairs would be
    // doubled too, and a tab could not be told from the typed pair. Carriage returns and line
    // feeds follow the same scheme.
    text = ReplaceAll(std::move(text), "\\t", "\\\\t");
    text = ReplaceAll(std::move(text), "\t", "\\t");
    text = ReplaceAll(std::move(text), "\\r", "\\\\r");
    text = ReplaceAll(std::move(text), "\r", "\\r");
    text = ReplaceAll(std::move(text), "\\n", "\\\\n");
    text = ReplaceAll(std::move(text), "\n", "\\n");
    return text;
}

std::string LocalizeV2::Unescape(const std::string& value)
{
    std::string text = value;
    text = ReplaceAll(std::move(text), "\\t", "\t");
    // Undoes the doubling: the line above turned two backslashes and "t" into a backslash and a
    // real tab, and this restores the typed pair, a backslash and "t".
    text = ReplaceAll(std::move(text), "\\\t", "\\t");
    text = ReplaceAll(std::move(text), "\\r", "\r");
    text = ReplaceAll(std::move(text), "\\\r", "\\r");
    text = ReplaceAll(std::move(text), "\\n", "\n");
    text = ReplaceAll(std::move(text), "\\\n", "\\n");
    return text;
}

} // namespace game
