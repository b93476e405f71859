#pragma once

#include "DesignRows.h"
#include "DesignTableAsset.h"

#include <map>
#include <string>
#include <string_view>

namespace game
{

// The table assets of the design tables, one per table file (formats in docs/assets.md). Rows are
// addressed by their position. Each constructor only constructs its base.

class DsCheckInAsset : public DesignTableAsset<CheckInInfo>
{};

class DsCheckInUnlockAsset : public DesignTableAsset<CheckInUnlockInfo>
{};

/// One department's level table; its department id comes from row 0's product id.
class DsDeptAsset : public DesignTableAsset<DeptInfo>
{
public:
    const std::string& ID() const { return _id; }

    /// Row 0's `sku_coefficient` split at every '_' (empty parts kept): with three or more parts the
    /// second one, trimmed and upper-cased, becomes the id ("sku_store03_01" belongs to "STORE03");
    /// otherwise the id stays as it was.
    void ReCacheIDDepartment();

private:
    std::string _id;
};

class DsSKUAsset : public DesignTableAsset<DsSKU>
{};

class DsResearchToolAsset : public DesignTableAsset<ResearchToolInfo>
{};

/// Coach prices by department id, looked up in a dictionary built by GenerateData.
class DsCoachAsset : public DesignTableAsset<DsCoach>
{
public:
    /// A new dictionary from the rows in order; the first row with a key wins (exact keys).
    void GenerateData();
    int GetDiamondUpgrade(const std::string& idFind, int defaultValue) const;

private:
    std::map<std::string, int, std::less<>> _dicCoachData;
};

class DsDeptInformationAsset : public DesignTableAsset<DeptInformation>
{};

class DsStoreUnlockAsset : public DesignTableAsset<StoreUnlockInfo>
{};

class DsLockerRoomAsset : public DesignTableAsset<LockerRoomInfo>
{};

class DsParkingLotAsset : public DesignTableAsset<ParkingLotInfo>
{};

class DsStudioInformationAsset : public DesignTableAsset<StudioInformation>
{};

class DsTutorialAsset : public DesignTableAsset<TutorialInfo>
{};

/// The shop's money-printer packs by id, looked up in a dictionary built by GenerateData.
class DsShopMoneyPrinterAsset : public DesignTableAsset<DsShopMoneyPrinter>
{
public:
    void GenerateData();
    /// The row of that pack, or `defaultValue`. The row belongs to the table; callers must not keep it
    /// past a re-import.
    const DsShopMoneyPrinter* GetValueInfo(const std::string& keyFind, const DsShopMoneyPrinter* defaultValue) const;

private:
    std::map<std::string, const DsShopMoneyPrinter*, std::less<>> _dicData;
};

class DsMainCharHpAndPowerAsset : public DesignTableAsset<DsMainCharHpAndPower>
{};

class DsBossHpAndPowerAsset : public DesignTableAsset<DsBossHpAndPower>
{};

/// The named tuning values. Getters give the default when the key is absent or its value is empty or
/// does not parse (without a log); the text getter gives an empty stored value as it is.
class DsMiscAsset : public DesignTableAsset<DsMisc>
{
public:
    void GenerateData();

    int GetValueInt(const std::string& keyFind, int defaultValue) const;
    float GetValueFloat(const std::string& keyFind, float defaultValue) const;
    double GetValueDouble(const std::string& keyFind, double defaultValue) const;
    bool GetValueBool(const std::string& keyFind, bool defaultValue) const;
    std::string GetValueString(const std::string& keyFind, const std::string& defaultValue) const;

    /// Integer: white space and a leading sign.
    static int ParseValueInt(std::string_view rawData, int defaultValue);
    /// Float: also a decimal point and an exponent; no group separators.
    static float ParseValueFloat(std::string_view rawData, float defaultValue);
    /// Double: also ',' group separators.
    static double ParseValueDouble(std::string_view rawData, double defaultValue);
    /// "true" or "false" in any case, with surrounding white space.
    static bool ParseValueBool(std::string_view rawData, bool defaultValue);

private:
    const std::string* Find(const std::string& keyFind) const;

    std::map<std::string, std::string, std::less<>> _dicMiscData;
};

/// The comeback-notification settings: rows searched in order with trimmed keys, no dictionary.
class DsOfflineNotifyAsset : public DesignTableAsset<DsOfflineNotify>
{
public:
    /// The first row whose trimmed key equals the trimmed `keyFind`; null when none.
    const DsOfflineNotify* GetData(const std::string& keyFind);

    int GetValueInt(const std::string& keyFind, int defaultValue);
    float GetValueFloat(const std::string& keyFind, float defaultValue);
    bool GetValueBool(const std::string& keyFind, bool defaultValue);
    std::string GetValueString(const std::string& keyFind, const std::string& defaultValue);

    static int ParseValueInt(const DsOfflineNotify* data, int defaultValue);
    static float ParseValueFloat(const DsOfflineNotify* data, float defaultValue);
    static bool ParseValueBool(const DsOfflineNotify* data, bool defaultValue);
};

} // namespace game
