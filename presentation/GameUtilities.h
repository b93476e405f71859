#pragma once

#include <string>

namespace engine::ui
{
class Button;
}

namespace game
{
class ButtonAnimation;
class HoldButton;
} // namespace game

namespace game::SDK
{

/// Text rules for every amount on screen: money, prices and earnings (Convert), damage and hit points
/// (ConvertForShort), and countdowns. Culture-invariant: "," groups thousands, "." is the decimal point.
class GameUtilities
{
public:
    class CurrenciesBaseOnNumber
    {
    public:
        /// Number of short suffixes; suffix i stands for 1000^(i+1).
        static constexpr int kSuffixCount = 42;
        static const char* Suffix(int index);

        /// Money, diamonds, prices, earnings: "5.67", "123,457", "1.23M", "1.50B", ... "LL".
        static std::string Convert(double value);
        /// Damage and hit points: "25.1", "1203", "12.3`k", "1M".
        static std::string ConvertForShort(double value);
        static std::string ParseNumberWith2Decimal(double value);
        static std::string ParseNumberWith1Decimal(double value);
        static std::string ParseNumberFormal(double input, bool cutModValue);
        static std::string ParseNumberDamage(double input, bool cutModValue);
    };

    class DateTime
    {
    public:
        /// Countdown text: "1d", "2d5h", "1h30m", "45m10s", "59s".
        static std::string Convert(int seconds);
    };

    class String
    {
    public:
        /// Two decimals, no groups: the "/min" figures of the panels.
        static std::string ShortValue(double value);
    };

    /// The standard numeric format "N<decimals>" (grouped when `grouped`), rounded half away from zero
    /// at the last shown digit, from the exact value of the double.
    static std::string FormatFixed(double value, int decimals, bool grouped = true);
};

} // namespace game::SDK

namespace game
{

/// Helpers the screens use to give their buttons looks and hold-to-repeat at run time.
class GameUtilities
{
public:
    /// The button node's ButtonAnimation (added when missing) with its animator taken; none for no button.
    static ButtonAnimation* AddButtonAnimation(engine::ui::Button* button);
    /// The button node's HoldButton (added when missing); its animator is taken only when
    /// `useBtnAnimation`. None for no button.
    static HoldButton* AddHoldButton(engine::ui::Button* button, bool useBtnAnimation);
};

} // namespace game
