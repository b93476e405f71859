#pragma once

#include "engine/core/TypeRegistry.h"
#include "framework/VClassAssetT.h"

#include <string>
#include <string_view>

namespace game
{

/// A money amount: the double used for all arithmetic plus its text form. The text is the one read
/// when the amount came from text (tables, saves), else built from the number on demand. Text is
/// always culture-invariant, so tables, saves and analytics read back the same amount.
class Money
{
public:
    double number = 0.0;
    /// The text form; empty means "build it from `number` at the next read" (mutable: reading builds it).
    mutable std::string text = "0";

    /// Keeps `value` and its amount when it parses (invariant: white space, sign, point, exponent and
    /// ',' group separators); anything else, the empty text included, changes nothing.
    void SetValue(std::string_view value);
    /// The amount; +infinity becomes the largest finite double. NaN and negatives are kept as they are.
    void SetValue(double value);

    /// The text form, built from the number (shortest round-trip text) when there is none.
    const std::string& textValue() const;

    double numberValue() const { return number; }

    std::string ToString() const { return textValue(); }

    static void Describe(engine::TypeBuilder<Money>& type);
};

/// The offline-income record; nothing reads or writes it.
struct OfflineMoney
{
    double offlineMoneyPerMin = 0.0;

    static void Describe(engine::TypeBuilder<OfflineMoney>& type);
};

class OfflineMoneyAsset : public VClassAssetT<OfflineMoney>
{};

} // namespace game
