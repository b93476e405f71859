/*
 * Turns amounts and durations into short display texts, and fits buttons with their animation and
 * hold components. Convert and ConvertForShort choose a form by size: small values go straight to
 * a Parse function, large ones through WithSuffix, which scales by powers of 1000 and hands the
 * scaled number to a Parse function. Those cut the fraction with Truncate first and leave the last
 * rounding and the grouping to FormatFixed. The text functions keep no state, so calls may come in
 * any order.
 */
#include "GameUtilities.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "presentation/ButtonAnimation.h"
#include "presentation/HoldButton.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace game::SDK
{

namespace
{

constexpr const char* kSuffixes[GameUtilities::CurrenciesBaseOnNumber::kSuffixCount] = {
    "k",  "M",  "B",  "T",  "aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh", "ii", "jj",
    "kk", "ll", "mm", "nn", "oo", "pp", "qq", "rr", "ss", "tt", "uu", "vv", "ww", "zz",
    "yy", "xx", "AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II", "JJ", "KK", "LL"};

// The single-precision 0.001 the thresholds were written with.
constexpr double kSmallFraction = static_cast<double>(0.001f);

// The result keeps the sign of the value: -2.5 gives -0.5. A negative input is therefore below
// kSmallFraction, and ParseNumberFormal and ParseNumberDamage show it as a rounded whole number.
double Fraction(double value)
{
    return std::fmod(value, 1.0);
}

// Truncated toward zero as a 32-bit integer; clamped, since the cast of a larger value is undefined.
long long WholePart(double value)
{
    if (std::isnan(value))
    {
        return 0;
    }
    double truncated = std::trunc(value);
    if (truncated >= static_cast<double>(INT_MAX))
    {
        return INT_MAX;
    }
    if (truncated <= static_cast<double>(INT_MIN))
    {
        return INT_MIN;
    }
    return static_cast<long long>(truncated);
}

// Cuts toward zero instead of rounding: 0.678 with two decimals gives 0.67.
double Truncate(double value, int decimals)
{
    double scale = std::pow(10.0, decimals);
    return std::trunc(value * scale) / scale;
}

// Writes no thousands separators, unlike FormatFixed with its default, and stops at the 32-bit
// limits through WholePart.
std::string Plain(double value)
{
    return std::to_string(WholePart(value));
}

// The minus form is needed because FormatFixed keeps the sign of zero: -5 has the fraction -0.0,
// which prints as "-0.0".
bool ShowsZero(const std::string& text)
{
    return text == "0.0" || text == "-0.0";
}

// Divides by 1000, 1000^2 and so on until the quotient is below 1000, then formats that quotient
// with the given function. 2,500,000 gives 2500, then 2.5, and so takes "M".
template <class Mantissa>
std::string WithSuffix(double value, Mantissa mantissa)
{
    for (int i = 0;; ++i)
    {
        // The last suffix is returned without a number, for values from 1000^42 up. This also ends
        // the loop for NaN and infinity, whose quotient never tests below 1000.
        if (i == GameUtilities::CurrenciesBaseOnNumber::kSuffixCount - 1)
        {
            return kSuffixes[i];
        }
        double q = value / std::pow(1000.0, i + 1);
        if (q < 1000.0)
        {
            return mantissa(q) + kSuffixes[i];
        }
    }
}

} // namespace

std::string GameUtilities::FormatFixed(double value, int decimals, bool grouped)
{
    if (!std::isfinite(value))
    {
        return std::isnan(value) ? "NaN" : (value < 0 ? "-∞" : "∞");
    }
    // Rounding works on the magnitude and the sign is put back at the end, which makes ties go
    // away from zero. A negative value that rounds to zero keeps its minus sign.
    bool negative = std::signbit(value);
    // glibc prints the exact binary value; 25 spare digits make the digit after the last shown one exact.
    char buffer[400];
    // The largest double has 309 whole digits, so the buffer holds every value for up to 64
    // decimals. A negative count of decimals is not handled.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals + 25, std::fabs(value));
    std::string digits = buffer;
    size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string fraction = digits.substr(point + 1);
    // An exact tie goes up: 2.5 with no decimals gives "3", where glibc's own rounding would print
    // "2".
    bool roundUp = fraction[static_cast<size_t>(decimals)] >= '5';
    std::string kept = whole + fraction.substr(0, static_cast<size_t>(decimals));
    // Carries by hand through trailing nines: 999.5 with no decimals turns "999" into "000", then
    // a leading 1 makes "1000", grouped as "1,000".
    if (roundUp)
    {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<size_t>(i)] == '9')
        {
            kept[static_cast<size_t>(i--)] = '0';
        }
        if (i < 0)
        {
            kept.insert(kept.begin(), '1');
        }
        else
        {
            ++kept[static_cast<size_t>(i)];
        }
    }
    std::string integer = kept.substr(0, kept.size() - static_cast<size_t>(decimals));
    std::string text;
    for (size_t i = 0; i < integer.size(); ++i)
    {
        // A comma goes in where the number of digits left is a multiple of three: for "1234567",
        // before the 2 and before the 5.
        if (grouped && i > 0 && (integer.size() - i) % 3 == 0)
        {
            text += ',';
        }
        text += integer[i];
    }
    if (decimals > 0)
    {
        text += '.';
        text += kept.substr(kept.size() - static_cast<size_t>(decimals));
    }
    return negative ? "-" + text : text;
}

const char* GameUtilities::CurrenciesBaseOnNumber::Suffix(int index)
{
    return index >= 0 && index < kSuffixCount ? kSuffixes[index] : "";
}

std::string GameUtilities::CurrenciesBaseOnNumber::Convert(double value)
{
    if (value < 100.0)
    {
        return ParseNumberWith2Decimal(value);
    }
    // From 100 up to a million the decimals are rounded away: 123456.7 becomes "123,457".
    if (value < 1'000'000.0)
    {
        return ParseNumberFormal(value, true);
    }
    return WithSuffix(value, [](double q) { return ParseNumberFormal(q, false); });
}

std::string GameUtilities::CurrenciesBaseOnNumber::ConvertForShort(double value)
{
    if (value < 10'000.0)
    {
        return ParseNumberWith1Decimal(value);
    }
    return WithSuffix(value, [](double q) { return ParseNumberDamage(q, false); });
}

std::string GameUtilities::CurrenciesBaseOnNumber::ParseNumberWith2Decimal(double value)
{
    double t = Truncate(Fraction(value), 2);
    if (FormatFixed(t, 2) == "0.00")
    {
        return Plain(value);
    }
    return FormatFixed(static_cast<double>(WholePart(value)) + t, 2);
}

// Cuts to two decimals, then rounds to one. 1203 comes out as "1203" through Plain, but 1203.5 as
// "1,203.5" through FormatFixed.
std::string GameUtilities::CurrenciesBaseOnNumber::ParseNumberWith1Decimal(double value)
{
    double t = Truncate(Fraction(value), 2);
    if (ShowsZero(FormatFixed(t, 1)))
    {
        return Plain(value);
    }
    return FormatFixed(static_cast<double>(WholePart(value)) + t, 1);
}

// With cutModValue the decimals are rounded away, not cut: 99.9 gives "100". Otherwise the
// fraction is cut to three digits and rounded to two, so 1.2367 becomes 1.236 and then "1.24", and
// 1.5 gives "1.50".
std::string GameUtilities::CurrenciesBaseOnNumber::ParseNumberFormal(double input, bool cutModValue)
{
    if (cutModValue || Fraction(input) < kSmallFraction)
    {
        return FormatFixed(input, 0);
    }
    double t = Truncate(Fraction(input), 3);
    if (FormatFixed(t, 2) == "0.00")
    {
        return Plain(input);
    }
    return FormatFixed(static_cast<double>(WholePart(input)) + t, 2);
}

// Follows ParseNumberFormal with one decimal, and adds the backtick only when a decimal is shown:
// 12,345 reaches here as 12.345 and gives "12.3`", while 10 gives plain "10".
std::string GameUtilities::CurrenciesBaseOnNumber::ParseNumberDamage(double input, bool cutModValue)
{
    if (cutModValue || Fraction(input) < kSmallFraction)
    {
        return FormatFixed(input, 0);
    }
    double t = Truncate(Fraction(input), 3);
    if (ShowsZero(FormatFixed(t, 1)))
    {
        return Plain(input);
    }
    return FormatFixed(static_cast<double>(WholePart(input)) + t, 1) + "`";
}

std::string GameUtilities::DateTime::Convert(int seconds)
{
    int days = seconds / 86400;
    int hours = (seconds % 86400) / 3600;
    int minutes = (seconds % 3600) / 60;
    int rest = seconds % 60;
    // Only the two largest units are shown and a zero second unit is left out: 190800 gives
    // "2d5h", 89999 gives "1d" although 59 minutes remain.
    if (seconds >= 86400)
    {
        return std::to_string(days) + "d" + (hours > 0 ? std::to_string(hours) + "h" : "");
    }
    if (hours >= 1)
    {
        return std::to_string(hours) + "h" + (minutes > 0 ? std::to_string(minutes) + "m" : "");
    }
    if (minutes >= 1)
    {
        return std::to_string(minutes) + "m" + (rest > 0 ? std::to_string(rest) + "s" : "");
    }
    return std::to_string(rest) + "s";
}

std::string GameUtilities::String::ShortValue(double value)
{
    return FormatFixed(value, 2, false);
}

} // namespace game::SDK

namespace game
{

// Belongs to game::GameUtilities, a separate class from the game::SDK one above; the enclosing
// namespace decides which of them the short name means.
ButtonAnimation* GameUtilities::AddButtonAnimation(engine::ui::Button* button)
{
    if (button == nullptr)
    {
        return nullptr;
    }
    auto& animation = button->GetNode().GetOrAddComponent<ButtonAnimation>();
    animation.EnableButtonAnimation();
    return &animation;
}

HoldButton* GameUtilities::AddHoldButton(engine::ui::Button* button, bool useBtnAnimation)
{
    if (button == nullptr)
    {
        return nullptr;
    }
    auto& hold = button->GetNode().GetOrAddComponent<HoldButton>();
    // HoldButton::Awake makes the same call on its own when useAnimator is set.
    if (useBtnAnimation)
    {
        hold.EnableButtonAnimation();
    }
    return &hold;
}

} // namespace game
