/*
 * Keeps an amount's number and text in step: setting from text stores both, setting from a number
 * drops the text, and the next textValue call rebuilds it.
 */
#include "Money.h"

#include "framework/NumberStyle.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace game
{

void Money::SetValue(std::string_view value)
{
    double parsed = 0.0;
    if (value.empty() || !NumberStyle::FloatThousands().Parse(value, parsed))
    {
        return;
    }
    // The spelling is kept as given: "1,500" stays in the text while the number becomes 1500.
    text = std::string(value);
    number = parsed;
}

void Money::SetValue(double value)
{
    text.clear();
    number = value > std::numeric_limits<double>::max() ? std::numeric_limits<double>::max() : value;
}

const std::string& Money::textValue() const
{
    if (!text.empty())
    {
        return text;
    }
    char buffer[64];
    // A double's shortest form takes at most 24 characters, so the buffer is large enough.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    text.assign(buffer, result.ptr);
    return text;
}

void Money::Describe(engine::TypeBuilder<Money>& type)
{
    type.Field("number", &Money::number).Field("text", &Money::text);
}

void OfflineMoney::Describe(engine::TypeBuilder<OfflineMoney>& type)
{
    type.Field("offlineMoneyPerMin", &OfflineMoney::offlineMoneyPerMin);
}

} // namespace game
