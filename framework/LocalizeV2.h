#pragma once

#include "AssetObject.h"
#include "SystemLanguage.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::ui
{
class Text;
}

namespace game
{

class LocalizeV2Statics;

/// The localisation table: for each text id one value per language (the columns `langs`). Authored as a
/// variable asset of type "LocalizeV2" (format in docs/assets.md) and imported or exported as TAB lines.
/// The first table whose Init runs in a run becomes the one the static queries read; it picks the
/// language from the stored setting "LocalizeV2.langCode" or the device's language. While no table is
/// initialised every query gives nothing, so localised texts show their default text.
///
///     table->Init();
///     LocalizeV2::Get("GUI_ID_STRING_LEVEL_PARAM", 3, 10);   // "Level 3 of 10"
///
/// "Playing" means an engine exists; without one (a conversion tool) the table is in edit mode.
class LocalizeV2 : public AssetObject
{
public:
    static constexpr const char* NUMERIC_TOKEN = "{N}";
    static constexpr const char* GUI_ID_STRING_PREFIX = "GUI_ID_STRING_";
    static constexpr const char* PARAM_SUFFIX = "_PARAM";
    static constexpr const char* PLAYER_PREF_KEY = "LocalizeV2.langCode";

    /// One row: a text id and its value in each language, in the order of `langs`.
    struct Element
    {
        std::string locID;
        /// True for rows made by an import.
        bool enable = false;
        std::vector<std::string> locValues;
        /// Editor use.
        int searchScore = 0;
        /// Computed by GetGroup.
        std::string locGroup;

        static void Describe(engine::TypeBuilder<Element>& type);

        /// Reads a line: the id, then one escaped cell per language. Fewer than two cells logs a
        /// warning and changes nothing; with `allowClear` false an empty cell keeps the value.
        void FromTSV(const std::string& value, bool allowClear, const std::vector<std::string>& langs);
        /// The id, TAB, then each language's escaped value followed by TAB.
        std::string ToTSV(const std::vector<std::string>& langs) const;
        /// Grows the values with empty texts up to the index.
        void SetValue(const std::string& value, int langIndex);
        /// Empty text past the end.
        std::string GetValue(int langIndex) const;
        /// The id up to its first '_' (kept in `locGroup`); empty without '_'.
        const std::string& GetGroup();
        /// The id up to its last '_'; empty without '_'.
        std::string GetGroup2() const;
    };

    /// A UI component base that shows the value of `locID`, or `defaultText` when the table has none.
    /// Enabled, it refreshes itself now and after every language change.
    class LocalizedText : public engine::Behaviour
    {
    public:
        std::string locID;
        std::string defaultText;

        static void Describe(engine::TypeBuilder<LocalizedText>& type);

        /// The shown text; the base reads an empty text and ignores a set.
        virtual std::string GetText() const { return ""; }

        virtual void SetText(const std::string& /*value*/) {}

        void Refresh();

        void OnEnable() override;
        void OnDisable() override;
    };

    /// The language codes, the table's columns.
    std::vector<std::string> langs;
    /// The rows.
    std::vector<Element> data;

    static void Describe(engine::TypeBuilder<LocalizeV2>& type);

    // --- Static queries (nothing while no table is initialised) ---

    static bool IsReady();

    /// The current language's value of `locId` with each "{N}" filled by the next argument ("???" when
    /// they run out; extra arguments are dropped). None for an id not in the table.
    template <class... A>
    static std::optional<std::string> Get(std::string_view locId, const A&... vars)
    {
        return Get(locId, std::vector<std::string>{ToText(vars)...});
    }

    /// A single list argument is the argument list.
    static std::optional<std::string> Get(std::string_view locId, const std::vector<std::string>& vars);

    template <class... A>
    static std::string GetWithFallback(std::string_view key, const std::string& fallbackValue, const A&... vars)
    {
        return Get(key, vars...).value_or(fallbackValue);
    }

    /// "GUI_ID_STRING_" (unless the key starts with it) + the key with '.' as '_', upper case, then
    /// "_PARAM" when `hasParams`. None for an empty key.
    static std::optional<std::string> CreateLocId(std::string_view key, bool hasParams);

    template <class... A>
    static std::optional<std::string> GetLocalizedString(std::string_view key, const A&... vars)
    {
        return GetLocalizedString(key, std::vector<std::string>{ToText(vars)...});
    }

    static std::optional<std::string> GetLocalizedString(std::string_view key, const std::vector<std::string>& vars);

    template <class... A>
    static std::string GetCustom(std::string_view key, const std::string& fallbackValue, const A&... vars)
    {
        return GetLocalizedString(key, vars...).value_or(fallbackValue);
    }

    static std::vector<std::string> GetAllLocIds();
    static std::vector<std::string> GetAvailableLangCodes();
    /// None while no language is chosen.
    static std::optional<std::string> currentLangCode();

    static void currentLangCode(const std::string& value) { SetLangCode(value, true); }

    /// False for a code that is not one of `langs`. Otherwise makes it current, stores it (and saves
    /// the stored settings) when `save` and playing, updates the monitored texts and runs OnChange.
    static bool SetLangCode(const std::string& langCode, bool save);
    /// While playing: keeps `lb` showing `locId`'s value (replacing an earlier id of the same text) and
    /// sets it now. Refused silently for an empty id, a missing text or an id the table lacks.
    static void StartMonitor(engine::ui::Text* lb, const std::string& locId);
    static void StopMonitor(engine::ui::Text* lb);
    /// While playing: sets every monitored text that still exists, then runs OnChange.
    static void DispatchOnChange();
    /// The device language's code; `defaultLang` for Unknown and languages not in the map.
    static std::string GetLangCode(SystemLanguage lang, const std::string& defaultLang);

    static bool IsPlaying();

    // --- Per table ---

    /// Only the first call of a run, on whichever table, does anything: that table becomes the one the
    /// static queries read, builds its lookup and, when playing, restores the language.
    void Init();
    /// Imports TAB lines: "id<TAB>value<TAB>..." adds or updates a row; "-id" deletes one (edit mode
    /// only). Lines are trimmed; empty ones are skipped.
    void ImportTSV(const std::vector<std::string>& lines);
    void ClearAll();
    /// Outside the editor (always, here) only logs "NOT IN EDITOR: " and whether the game is playing.
    void EditModeInit(bool force);

    /// The row of `locId`, or null.
    const Element* Find(std::string_view locId) const;

    int GetLangIndex() const { return _langIndex; }

    /// Escaping of the line format: TAB, CR and LF as backslash t, r and n.
    static std::string Escape(const std::string& value);
    static std::string Unescape(const std::string& value);

    /// How a parameter becomes text: as is, "True"/"False", or the shortest form of a number.
    template <class V>
    static std::string ToText(const V& value)
    {
        if constexpr (std::is_same_v<V, bool>)
        {
            return value ? "True" : "False";
        }
        else if constexpr (std::is_convertible_v<const V&, std::string_view>)
        {
            return std::string(std::string_view(value));
        }
        else if constexpr (std::is_same_v<V, char>)
        {
            return std::string(1, value);
        }
        else if constexpr (std::is_arithmetic_v<V>)
        {
            char buffer[64];
            auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
            return std::string(buffer, result.ptr);
        }
        else
        {
            static_assert(!sizeof(V), "a localisation parameter must be text, a number or a bool");
        }
    }

private:
    static LocalizeV2Statics* Statics();
    void BuildLookup();
    std::optional<std::string> Value(std::string_view locId, const std::vector<std::string>& vars) const;
    void RestoreLanguage();

    int _langIndex = -1;
    // Text id to its row in `data`.
    std::map<std::string, size_t, std::less<>> _cache;
};

} // namespace game
