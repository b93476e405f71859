/*
 * Parses number text in two steps: Normalise checks the shape and rewrites it into what from_chars
 * accepts, and Convert reads the result into the type. An empty normalised string is the signal
 * for a wrong shape, and the caller's value changes only on success. The three entry points differ
 * in what they let through.
 */
#include "NumberStyles.h"

#include <charconv>
#include <string>
#include <system_error>

namespace game
{

namespace
{

bool IsWhite(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Only narrows the view, so the characters must outlive the result.
std::string_view TrimWhite(std::string_view text)
{
    while (!text.empty() && IsWhite(text.front()))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhite(text.back()))
    {
        text.remove_suffix(1);
    }
    return text;
}

// Checks the shape of a decimal number and returns it without white space, '+' and group separators,
// ready for from_chars; empty when the shape is wrong.
std::string Normalise(std::string_view text, bool allowFraction, bool allowThousands)
{
    text = TrimWhite(text);
    std::string out;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    {
        // from_chars does not accept a leading '+', so only a minus is copied.
        if (text[i] == '-')
        {
            out += '-';
        }
        ++i;
    }
    size_t digits = 0;
    for (; i < text.size(); ++i)
    {
        if (IsDigit(text[i]))
        {
            out += text[i];
            ++digits;
        }
        else if (allowThousands && text[i] == ',' && digits > 0)
        {
            // A separator needs a digit before it: "1,234" becomes "1234", while ",5" fails.
            continue;
        }
        else
        {
            break;
        }
    }
    if (allowFraction && i < text.size() && text[i] == '.')
    {
        out += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i)
        {
            out += text[i];
            ++digits;
        }
    }
    // Digits on either side of the point count, so ".5" and "5." pass but "." does not.
    if (digits == 0)
    {
        return {};
    }
    if (allowFraction && i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        // Built separately and added only once it has a digit, so "1e" is refused.
        std::string exponent = "e";
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
        {
            exponent += text[j];
            ++j;
        }
        size_t exponentDigits = 0;
        for (; j < text.size() && IsDigit(text[j]); ++j)
        {
            exponent += text[j];
            ++exponentDigits;
        }
        if (exponentDigits == 0)
        {
            return {};
        }
        out += exponent;
        i = j;
    }
    // Leftover characters make the whole text fail, as in "12px".
    return i == text.size() ? out : std::string();
}

template <class T>
bool Convert(const std::string& normalised, T& value)
{
    if (normalised.empty())
    {
        return false;
    }
    T parsed{};
    const char* end = normalised.data() + normalised.size();
    std::from_chars_result result = std::from_chars(normalised.data(), end, parsed);
    // Refuses values out of the type's range as well as partly read text.
    if (result.ec != std::errc() || result.ptr != end)
    {
        return false;
    }
    value = parsed;
    return true;
}

} // namespace

bool NumberStyles::TryParseInt(std::string_view text, int& value)
{
    // Whole digits only: "1.0" and "1e3" are both refused.
    return Convert(Normalise(text, false, false), value);
}

bool NumberStyles::TryParseFloat(std::string_view text, float& value)
{
    return Convert(Normalise(text, true, false), value);
}

bool NumberStyles::TryParseDouble(std::string_view text, double& value)
{
    // Separators are allowed only here: "1,234.5" parses as a double but not as a float.
    return Convert(Normalise(text, true, true), value);
}

} // namespace game
