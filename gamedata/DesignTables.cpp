/*
 * Answers questions about loaded design tables: which department a level table belongs to, and
 * which price, pack or setting a key names. The coach, money-printer and misc tables answer from
 * dictionaries, so GenerateData must run after the rows load and again after they change; before
 * the first run their lookups give the caller's default. The notification settings scan their rows
 * on every call and need no such preparation. Both kinds of settings turn text into values through
 * the same static parsers of DsMiscAsset.
 */
#include "DesignTables.h"

#include "framework/NumberStyle.h"

#include <algorithm>
#include <cctype>

namespace game
{

namespace
{

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
    {
        return {};
    }
    // A non-blank character is known to exist here, so the backward search cannot fail. For " ab "
    // it finds 1 and 2, giving a length of 2.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool EqualsIgnoreCase(std::string_view first, std::string_view second)
{
    // Sizes are compared first because std::equal reads as many characters from `second` as
    // `first` has.
    return first.size() == second.size() && std::equal(first.begin(), first.end(), second.begin(), [](char a, char b) {
               // std::tolower is undefined for negative values, which a plain char may hold, hence
               // the casts.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

// --- DsDeptAsset ---

void DsDeptAsset::ReCacheIDDepartment()
{
    const auto& rows = GetList();
    if (rows->empty())
    {
        return;
    }
    const std::string& sku = rows->front().sku_coefficient;
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true)
    {
        const size_t split = sku.find('_', start);
        // The parts are views into row 0's text, not copies. "sku_store03_01" splits at 3 and 11,
        // giving "sku", "store03" and "01"; the last part runs to the end.
        parts.push_back(
            std::string_view(sku).substr(start, split == std::string::npos ? std::string::npos : split - start));
        if (split == std::string::npos)
        {
            break;
        }
        // After a trailing '_' `start` equals the text's length, which substr accepts, so the loop
        // adds one empty part and ends.
        start = split + 1;
    }
    if (parts.size() < 3)
    {
        return;
    }
    // Copied into its own string, since upper-casing must not touch the row.
    std::string id(Trim(parts[1]));
    std::transform(
        id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    _id = std::move(id);
}

// --- DsCoachAsset ---

void DsCoachAsset::GenerateData()
{
    _dicCoachData.clear();
    for (const DsCoach& row : *GetList())
    {
        // try_emplace leaves an existing entry alone: rows "A" 5 and "A" 9 give 5.
        _dicCoachData.try_emplace(row.id, row.diamondUpgrade);
    }
}

int DsCoachAsset::GetDiamondUpgrade(const std::string& idFind, int defaultValue) const
{
    auto found = _dicCoachData.find(idFind);
    return found == _dicCoachData.end() ? defaultValue : found->second;
}

// --- DsShopMoneyPrinterAsset ---

void DsShopMoneyPrinterAsset::GenerateData()
{
    _dicData.clear();
    for (const DsShopMoneyPrinter& row : *GetList())
    {
        // Stores addresses of elements in the row vector, not copies. Loading the table again
        // installs a new vector, so this must run again before the next lookup.
        _dicData.try_emplace(row.id, &row);
    }
}

const DsShopMoneyPrinter*
DsShopMoneyPrinterAsset::GetValueInfo(const std::string& keyFind, const DsShopMoneyPrinter* defaultValue) const
{
    auto found = _dicData.find(keyFind);
    return found == _dicData.end() ? defaultValue : found->second;
}

// --- DsMiscAsset ---

void DsMiscAsset::GenerateData()
{
    _dicMiscData.clear();
    for (const DsMisc& row : *GetList())
    {
        // Values are copied, so getters keep giving the old ones after a reload until this runs
        // again.
        _dicMiscData.try_emplace(row.key, row.value);
    }
}

// Null means the key is absent, which keeps it distinct from an empty stored value. The pointer
// refers to the dictionary's own string and lasts until GenerateData clears it.
const std::string* DsMiscAsset::Find(const std::string& keyFind) const
{
    auto found = _dicMiscData.find(keyFind);
    return found == _dicMiscData.end() ? nullptr : &found->second;
}

int DsMiscAsset::GetValueInt(const std::string& keyFind, int defaultValue) const
{
    const std::string* value = Find(keyFind);
    return value ? ParseValueInt(*value, defaultValue) : defaultValue;
}

float DsMiscAsset::GetValueFloat(const std::string& keyFind, float defaultValue) const
{
    const std::string* value = Find(keyFind);
    return value ? ParseValueFloat(*value, defaultValue) : defaultValue;
}

double DsMiscAsset::GetValueDouble(const std::string& keyFind, double defaultValue) const
{
    const std::string* value = Find(keyFind);
    return value ? ParseValueDouble(*value, defaultValue) : defaultValue;
}

bool DsMiscAsset::GetValueBool(const std::string& keyFind, bool defaultValue) const
{
    const std::string* value = Find(keyFind);
    return value ? ParseValueBool(*value, defaultValue) : defaultValue;
}

std::string DsMiscAsset::GetValueString(const std::string& keyFind, const std::string& defaultValue) const
{
    const std::string* value = Find(keyFind);
    return value ? *value : defaultValue;
}

int DsMiscAsset::ParseValueInt(std::string_view rawData, int defaultValue)
{
    int value = 0;
    // `value` is used only when Parse succeeds, so a failed parse cannot leak a partial result.
    return !rawData.empty() && NumberStyle::Integer().Parse(rawData, value) ? value : defaultValue;
}

float DsMiscAsset::ParseValueFloat(std::string_view rawData, float defaultValue)
{
    float value = 0.0f;
    return !rawData.empty() && NumberStyle::Float().Parse(rawData, value) ? value : defaultValue;
}

double DsMiscAsset::ParseValueDouble(std::string_view rawData, double defaultValue)
{
    double value = 0.0;
    // Accepts "1,250.5" as 1250.5, where ParseValueFloat would give the default.
    return !rawData.empty() && NumberStyle::FloatThousands().Parse(rawData, value) ? value : defaultValue;
}

bool DsMiscAsset::ParseValueBool(std::string_view rawData, bool defaultValue)
{
    const std::string_view word = Trim(rawData);
    if (EqualsIgnoreCase(word, "true"))
    {
        return true;
    }
    if (EqualsIgnoreCase(word, "false"))
    {
        return false;
    }
    // Other words, such as "1" or "yes", and blank text end up here.
    return defaultValue;
}

// --- DsOfflineNotifyAsset ---

const DsOfflineNotify* DsOfflineNotifyAsset::GetData(const std::string& keyFind)
{
    const std::string_view wanted = Trim(keyFind);
    for (const DsOfflineNotify& row : *GetList())
    {
        // Only the blanks around the keys are ignored; letter case still counts.
        if (Trim(row.key) == wanted)
        {
            return &row;
        }
    }
    return nullptr;
}

int DsOfflineNotifyAsset::GetValueInt(const std::string& keyFind, int defaultValue)
{
    return ParseValueInt(GetData(keyFind), defaultValue);
}

float DsOfflineNotifyAsset::GetValueFloat(const std::string& keyFind, float defaultValue)
{
    return ParseValueFloat(GetData(keyFind), defaultValue);
}

bool DsOfflineNotifyAsset::GetValueBool(const std::string& keyFind, bool defaultValue)
{
    return ParseValueBool(GetData(keyFind), defaultValue);
}

std::string DsOfflineNotifyAsset::GetValueString(const std::string& keyFind, const std::string& defaultValue)
{
    const DsOfflineNotify* data = GetData(keyFind);
    // An empty stored value is returned as it is; only a missing row gives the default.
    return data ? data->value : defaultValue;
}

int DsOfflineNotifyAsset::ParseValueInt(const DsOfflineNotify* data, int defaultValue)
{
    // Null is what GetData returns for an unknown key, so its result can be passed in unchecked.
    return data ? DsMiscAsset::ParseValueInt(data->value, defaultValue) : defaultValue;
}

float DsOfflineNotifyAsset::ParseValueFloat(const DsOfflineNotify* data, float defaultValue)
{
    return data ? DsMiscAsset::ParseValueFloat(data->value, defaultValue) : defaultValue;
}

bool DsOfflineNotifyAsset::ParseValueBool(const DsOfflineNotify* data, bool defaultValue)
{
    return data ? DsMiscAsset::ParseValueBool(data->value, defaultValue) : defaultValue;
}

} // namespace game
