#pragma once

#include "Money.h"
#include "UserInfo.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game
{

struct DeptDetails;

/// The derived figures of one department: prices of the next levels, income, products, training time
/// and customers per minute. Built from the saved levels ("getDeptInfo") and the department's tables;
/// each Reset re-reads one group of figures from a DeptData. Prices are none (nullopt) where the table
/// has no next level; a locked department (lvlDept -1) has only its level and name set.
///
///     DeptUIInfo info(details);                 // VerifyData and all five resets
///     info.ResetSlotInfo(data); info.ResetProductivityInfo(data); info.ResetDeptInfo(data);   // after a slot
class DeptUIInfo
{
public:
    /// The income model's refresh of its gain per customer (ManagementUIInfoAsset::UpdateGainPerCustomer);
    /// set by the income model, skipped while unset.
    static std::function<void()> updateGainPerCustomer;

    /// The department; weak, so a model outliving its list reads as "no department".
    std::weak_ptr<DeptDetails> m_deptDetails;

    int lvlDept = -1;
    std::optional<Money> deptUpgradePrice;
    std::string nameProduct;
    std::string descriptionProduct;
    int lvlUnlockCurrentProduct = 0;
    int lvlUnlockNextProduct = 0;
    int coefficient = 0;
    int nextCoefficient = 0;
    int nextLevelCoefficient = 0;
    /// Income per minute.
    std::optional<Money> totalProductValue;
    /// Pay of one training with the research bonus.
    std::optional<Money> eachProductPerSessionValue;
    /// Table pay of one training.
    std::optional<Money> incomePerCustomer;
    std::string deptPrefabId;
    /// Income gain of the next profit level; -1 when either level has no row.
    double increaseProductPrice = 0.0;
    std::string name;
    std::string poseId;
    std::string descriptionDept;
    /// Coach cut now and at the next coach level (fractions; -1 = no such level).
    float researchPercentReduceTrainingTime = 0.0f;
    float researchPercentReduceTrainingTimeNext = 0.0f;
    int researchReduceTrainingTimeDiamondPrice = 0;
    /// Research bonus now and at the next research level (fractions; -1 = no such level).
    float researchPercentIncreaseProfit = 0.0f;
    float researchPercentIncreaseProfitNext = 0.0f;
    int researchIncreaseProfitDiamondPrice = 0;
    /// Slots = level + 1.
    int lvlHireSlot = 0;
    std::optional<Money> slotUpgradePrice;
    int lvlProductivity = 0;
    std::optional<Money> productivityUpgradePrice;
    /// Seconds of one training, coach cut applied.
    float processing = 0.0f;
    /// Customers per minute of all slots, without the coach cut.
    float customerServed = 0.0f;
    /// Income per minute at all levels 0.
    std::optional<Money> baseProductValue;
    /// Waiting places at the profit level.
    int maxCustomerWait = 0;
    /// Live counts, written by the department every frame.
    int currentCustomerWait = 0;
    int currentCustomerLineUp = 0;

    /// Caps the saved levels at the tables' maxima, then runs the five resets with the saved levels.
    explicit DeptUIInfo(std::shared_ptr<DeptDetails> details);

    /// Caps levels at or past a maximum, writing the cap back with the "limitLevel..." commands (which do
    /// not save). Coach levels have no table and are left alone.
    void VerifyData(DeptData& data);
    void ResetDeptInfo(const DeptData& data);
    void ResetSlotInfo(const DeptData& data);
    void ResetProductivityInfo(const DeptData& data);
    void ResetResearch1Info(const DeptData& data);
    void ResetResearch2Info(const DeptData& data);

    bool IsMaxLvlDept() const;
    bool IsMaxLvlSlot() const;
    bool IsMaxLvlProductivity() const;

    /// The shown level (saved level + 1).
    int GetLevelDept() const { return lvlDept + 1; }

    int GetCountSlot() const { return lvlHireSlot + 1; }

    int GetCountMaxSlot() const;

    int GetCurrentCoefficient() const { return coefficient; }

    int GetNextCoefficient() const { return nextCoefficient; }

    int GetNextLevelCoefficient() const { return nextLevelCoefficient; }

    /// Progress from the current product's unlock level to the next one's; 1 when they do not differ.
    float GetPercentUpgradeDept() const;
    /// lvlProductivity / maxLevelProductivity; 1 for a table without productivity levels.
    float GetPercentUpgradeProductivity() const;
    /// lvlHireSlot / maxLevelSlot; 1 for a table without slot levels.
    float GetPercentUpgradeSlot() const;
    /// Both live counts to 0.
    void ResetDefaultValue();

private:
    std::string DeptId() const;
};

} // namespace game
