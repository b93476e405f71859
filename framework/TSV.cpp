/*
 * Splits tab-separated text into lines and cells and reads the cells as typed values. Tokenize
 * gives a Lines range whose iterator scans one line per step, recording cell positions in a
 * TSVLineInfo; the Read methods then cut and parse the source on demand. Lines and cells are
 * views, so the source text must outlive them. One line object is refilled at each step, so
 * whatever is needed from a line must be read before advancing. Vector cells run through the same
 * tokenizer again, with ',' as separator.
 */
#include "TSV.h"

#include "CachedString.h"
#include "NumberStyle.h"
#include "engine/core/Log.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace game
{
namespace
{

// White space, sign, decimal point, exponent and ',' group separators, culture-invariant.
constexpr NumberStyle NUMBER_STYLE = NumberStyle::FloatThousands();

// Strips spaces only. The result is still a view into the same text, which ReadString needs to
// work out source offsets.
std::string_view TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
    {
        return {};
    }
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Accepts '#' and 3, 4, 6 or 8 hex digits, one or two per channel. `out` is written only on
// success, so a failed try leaves it as it was.
bool ParseHexColor(std::string_view text, engine::Color& out)
{
    if (text.size() < 2 || text[0] != '#')
    {
        return false;
    }
    const std::string_view hex = text.substr(1);
    const bool shortForm = hex.size() == 3 || hex.size() == 4;
    if (!shortForm && hex.size() != 6 && hex.size() != 8)
    {
        return false;
    }
    const std::size_t digitsPerChannel = shortForm ? 1 : 2;
    const std::size_t channels = hex.size() / digitsPerChannel;
    // Channels start at 1, so a colour without alpha digits is opaque: "#ff8800" fills three
    // channels and leaves the fourth.
    std::array<float, 4> values{1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t k = 0; k < channels; ++k)
    {
        int value = 0;
        for (std::size_t d = 0; d < digitsPerChannel; ++d)
        {
            const int digit = engine::math::HexDigitValue(hex[k * digitsPerChannel + d]);
            if (digit < 0)
            {
                return false;
            }
            value = value * 16 + digit;
        }
        if (shortForm)
        {
            // Repeats the digit, as 17 is 16 + 1: f is 15 * 17 = 255 and 8 is 8 * 17 = 136, which
            // is 0x88.
            value *= 17; // "#f80" is "#ff8800"
        }
        values[k] = static_cast<float>(value) / 255.0f;
    }
    out = {values[0], values[1], values[2], values[3]};
    return true;
}

bool ParseNamedColor(std::string_view text, engine::Color& out)
{
    struct Named
    {
        std::string_view name;
        engine::Color color;
    };

    static constexpr float kHalf = 128.0f / 255.0f;
    // "lime" is the full green and "green" the half-bright one; "grey" and "gray", like "fuchsia"
    // and "magenta", are the same colour.
    static const std::array<Named, 19> kNames{{
        {"red", {1, 0, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"blue", {0, 0, 1, 1}},
        {"darkblue", {0, 0, 139.0f / 255.0f, 1}},
        {"lightblue", {173.0f / 255.0f, 216.0f / 255.0f, 230.0f / 255.0f, 1}},
        {"purple", {kHalf, 0, kHalf, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"fuchsia", {1, 0, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},
        {"silver", {192.0f / 255.0f, 192.0f / 255.0f, 192.0f / 255.0f, 1}},
        {"grey", {kHalf, kHalf, kHalf, 1}},
        {"gray", {kHalf, kHalf, kHalf, 1}},
        {"black", {0, 0, 0, 1}},
        {"orange", {1, 165.0f / 255.0f, 0, 1}},
        {"green", {0, kHalf, 0, 1}},
        {"navy", {0, 0, kHalf, 1}},
        {"teal", {0, kHalf, kHalf, 1}},
    }};
    // Lowers ASCII letters only, independent of the locale, so "Red" and "RED" both match.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    for (const Named& named : kNames)
    {
        if (named.name == lower)
        {
            out = named.color;
            return true;
        }
    }
    return false;
}

// Shared by all the numeric readers; T selects the parse. On failure whatever Parse left in
// `value` is dropped and the fallback returned.
template <typename T>
T ReadNumber(std::string_view text, T fallback)
{
    T value{};
    return NUMBER_STYLE.Parse(text, value) ? value : fallback;
}

} // namespace

// --- Lines ---

TempString TSV::TSVLineInfo::tempString;

TSV::Lines::Lines(std::string_view source, int st, int ed, char separator)
    : _source(source)
    , _st(st)
    , _ed(ed)
    , _separator(separator)
{}

TSV::Lines::Iterator TSV::Lines::begin() const
{
    return Iterator(_source, _st, _ed, _separator);
}

TSV::Lines TSV::Tokenize(std::string_view tsv)
{
    // Past the last character, so that a last line without a break keeps all of it.
    return Lines(tsv, 0, static_cast<int>(tsv.size()), TAB);
}

// `ed` is the index of the character that ends the range, such as the tab after a cell, and that
// character is not part of the last cell. An `ed` at or past the end of the text means the last
// cell runs to the end.
TSV::Lines TSV::Tokenize(std::string_view tsv, int st, int ed, char separator)
{
    return Lines(tsv, st, ed, separator);
}

TSV::Lines::Iterator::Iterator(std::string_view source, int st, int ed, char separator)
    : _state(std::make_shared<State>())
{
    // An empty source never reaches Step, so no line is produced.
    if (source.empty())
    {
        engine::Log::Warning("Invalid TSV - should not be null or empty!");
        return;
    }
    _state->line.source = source;
    // Step increments before filling the line, so the first line gets index 0.
    _state->line.lineIndex = -1;
    _state->separator = separator;
    _state->position = std::max(st, 0);
    // The range includes `ed`; 64-bit so that ed + 1 cannot overflow.
    _state->scanEnd = static_cast<int>(std::min<std::int64_t>(std::int64_t{ed} + 1, std::int64_t(source.size())));
    // True when `ed` points at a real character, which then acts as the terminator. For the whole
    // text `ed` equals the size, so the last character belongs to the last cell.
    _state->lastIndexEndsCell = std::int64_t{ed} < std::int64_t(source.size());
    Step();
}

TSV::Lines::Iterator& TSV::Lines::Iterator::operator++()
{
    Step();
    return *this;
}

// Scans one line from `position` and leaves `position` at the start of the next. For "a\tb\r\nc"
// the first step records cells 0-1 and 2-3 and moves to 5; the second records 5-6 and reaches the
// end; the third clears hasLine.
void TSV::Lines::Iterator::Step()
{
    State& state = *_state;
    TSVLineInfo& line = state.line;
    const std::string_view source = line.source;
    int i = state.position;
    if (i >= state.scanEnd)
    {
        state.hasLine = false;
        return;
    }
    ++line.lineIndex;
    line.stCharIdx = i;
    // Only the count is reset; the token vector keeps its old entries for reuse, so entries from
    // nTokens on are stale.
    line.nTokens = 0;
    int cellStart = i;
    for (; i < state.scanEnd; ++i)
    {
        const char c = source[static_cast<std::size_t>(i)];
        if (c == state.separator)
        {
            line.GetTokenAt(line.nTokens) = {cellStart, i};
            ++line.nTokens;
            // A separator at the end of a line leaves an empty last cell: "a\t" has two cells.
            cellStart = i + 1;
        }
        else if (c == CR || c == LF)
        {
            // The break is consumed below, after the last cell has been recorded.
            break;
        }
        else if (i == state.scanEnd - 1 && state.lastIndexEndsCell)
        {
            // The range's terminator: the last cell ends here without it.
            line.GetTokenAt(line.nTokens) = {cellStart, i};
            // Reading "1,2" from a cell at 0-3 with a tab at 3 gives scanEnd 4; at i = 3 the last
            // cell is closed as 2-3, without the tab.
            ++line.nTokens;
            line.edCharIdx = i;
            state.position = state.scanEnd;
            state.hasLine = true;
            return;
        }
    }
    // The line's last cell runs to the break or to the end of the range, whole.
    line.GetTokenAt(line.nTokens) = {cellStart, i};
    ++line.nTokens;
    line.edCharIdx = i;
    // Swallows the whole run of breaks, so "\r\n" counts once and blank lines between rows are
    // skipped without taking a line index. A break at the very start of the range still yields a
    // line with one empty cell.
    while (i < state.scanEnd &&
           (source[static_cast<std::size_t>(i)] == CR || source[static_cast<std::size_t>(i)] == LF))
    {
        ++i;
    }
    state.position = i;
    state.hasLine = true;
}

// Copies the value into `target`, which must point to an object of exactly `type`. A type outside
// the list leaves the target untouched; a value holding something other than `type` makes any_cast
// throw.
void TSV::StoreAny(const std::any& value, std::type_index type, void* target)
{
    // The null pointers passed in only carry the type T and are never dereferenced.
    auto store = [&]<typename T>(T*) {
        if (type == typeid(T))
        {
            *static_cast<T*>(target) = std::any_cast<T>(value);
            return true;
        }
        return false;
    };
    // The || chain stops at the first match. The types are the same ones Read can produce, so a
    // type added to one list belongs in the other.
    store(static_cast<int*>(nullptr)) || store(static_cast<float*>(nullptr)) || store(static_cast<double*>(nullptr)) ||
        store(static_cast<bool*>(nullptr)) || store(static_cast<std::string*>(nullptr)) ||
        store(static_cast<std::int64_t*>(nullptr)) || store(static_cast<std::uint32_t*>(nullptr)) ||
        store(static_cast<std::uint64_t*>(nullptr)) || store(static_cast<Decimal*>(nullptr)) ||
        store(static_cast<engine::Vector2*>(nullptr)) || store(static_cast<engine::Vector3*>(nullptr)) ||
        store(static_cast<engine::Vector4*>(nullptr)) || store(static_cast<engine::Color*>(nullptr));
}

// --- TSVLineInfo ---

TSV::Token& TSV::TSVLineInfo::GetTokenAt(int i)
{
    // Grows by one entry when `i` is just past the end; a larger index makes at() throw. The
    // reference holds only until the next growth.
    if (i == static_cast<int>(tokens.size()))
    {
        tokens.push_back({});
    }
    return tokens.at(static_cast<std::size_t>(i));
}

// The raw cell, spaces included. The bound is nTokens and not tokens.size(), which may still count
// cells of a longer earlier line.
std::string_view TSV::TSVLineInfo::CellText(int tokenIdx) const
{
    if (tokenIdx < 0 || tokenIdx >= nTokens)
    {
        return {};
    }
    const Token& token = tokens[static_cast<std::size_t>(tokenIdx)];
    return source.substr(
        static_cast<std::size_t>(token.stCharIdx), static_cast<std::size_t>(token.edCharIdx - token.stCharIdx));
}

std::string_view TSV::TSVLineInfo::CellNumberText(int tokenIdx) const
{
    if (tokenIdx < 0 || tokenIdx >= nTokens)
    {
        return {};
    }
    const Token& token = tokens[static_cast<std::size_t>(tokenIdx)];
    // The text comes through the static tempString that all lines share, so callers parse it at
    // once and do not keep it.
    return tempString.TempSlice(source, token.stCharIdx, token.edCharIdx);
}

// A cell outside the line gives an empty text; the fallback is for a cell that exists but is
// empty, or holds only spaces when `trim` is set.
std::string TSV::TSVLineInfo::ReadString(int tokenIdx, bool trim, std::string_view fallback, bool useCache) const
{
    if (tokenIdx < 0 || tokenIdx >= nTokens)
    {
        return {};
    }
    std::string_view text = CellText(tokenIdx);
    if (trim)
    {
        text = TrimBlanks(text);
    }
    // Must come before the offset computation: an all-space cell trims to a view that no longer
    // points into the source.
    if (text.empty())
    {
        return std::string(fallback);
    }
    if (useCache)
    {
        // Turns the view back into source offsets: a cell " ab " at 4-8 trims to 5-7.
        const int st = static_cast<int>(text.data() - source.data());
        return *CachedString::Substring(source, st, st + static_cast<int>(text.size()));
    }
    return std::string(text);
}

int TSV::TSVLineInfo::ReadInt(int tokenIdx, int fallback) const
{
    return ReadNumber(CellNumberText(tokenIdx), fallback);
}

float TSV::TSVLineInfo::ReadFloat(int tokenIdx, float fallback) const
{
    return ReadNumber(CellNumberText(tokenIdx), fallback);
}

std::int64_t TSV::TSVLineInfo::ReadLong(int tokenIdx, std::int64_t fallback) const
{
    return ReadNumber(CellNumberText(tokenIdx), fallback);
}

std::uint32_t TSV::TSVLineInfo::ReadUint(int tokenIdx, std::uint32_t fallback) const
{
    return ReadNumber(CellNumberText(tokenIdx), fallback);
}

double TSV::TSVLineInfo::ReadDouble(int tokenIdx, double fallback) const
{
    return ReadNumber(CellNumberText(tokenIdx), fallback);
}

Decimal TSV::TSVLineInfo::ReadDecimal(int tokenIdx, Decimal fallback) const
{
    return ReadNumber(CellNumberText(tokenIdx), fallback);
}

std::uint64_t TSV::TSVLineInfo::ReadUlong(int tokenIdx, std::uint64_t fallback) const
{
    return ReadNumber(CellNumberText(tokenIdx), fallback);
}

bool TSV::TSVLineInfo::ReadBool(int tokenIdx, bool fallback) const
{
    // The comparison is case-sensitive and covers the whole text, so "True" or "yes" gives the
    // fallback.
    const std::string_view text = CellNumberText(tokenIdx);
    if (text == "1" || text == "true" || text == "T")
    {
        return true;
    }
    if (text == "0" || text == "false" || text == "F")
    {
        return false;
    }
    return fallback;
}

// Succeeds only for exactly N parsable numbers. On failure `values` may be partly written, so
// callers must use it only after true.
template <int N>
bool TSV::TSVLineInfo::ReadFloatsInCell(int tokenIdx, float* values) const
{
    if (tokenIdx < 0 || tokenIdx >= nTokens)
    {
        return false;
    }
    const Token& token = tokens[static_cast<std::size_t>(tokenIdx)];
    // Tokenizes the full source within the cell's bounds, so inner offsets remain source offsets.
    // The inner range has its own state and leaves this line untouched. The body returns on its
    // first pass, so only one inner line is examined.
    for (const TSVLineInfo& inner : Tokenize(source, token.stCharIdx, token.edCharIdx, ','))
    {
        // Since ',' separates components here, it cannot group thousands: "1,000,2" is three
        // numbers.
        if (inner.nTokens != N)
        {
            return false;
        }
        for (int k = 0; k < N; ++k)
        {
            if (!NUMBER_STYLE.Parse(inner.CellText(k), values[k]))
            {
                return false;
            }
        }
        return true;
    }
    // Reached when the range yields no line, as for an empty cell at the very end of the source.
    return false;
}

engine::Vector2 TSV::TSVLineInfo::ReadVector2(int tokenIdx, engine::Vector2 fallback) const
{
    float values[2];
    return ReadFloatsInCell<2>(tokenIdx, values) ? engine::Vector2(values[0], values[1]) : fallback;
}

engine::Vector3 TSV::TSVLineInfo::ReadVector3(int tokenIdx, engine::Vector3 fallback) const
{
    float values[3];
    return ReadFloatsInCell<3>(tokenIdx, values) ? engine::Vector3(values[0], values[1], values[2]) : fallback;
}

engine::Vector4 TSV::TSVLineInfo::ReadVector4(int tokenIdx, engine::Vector4 fallback) const
{
    float values[4];
    return ReadFloatsInCell<4>(tokenIdx, values) ? engine::Vector4(values[0], values[1], values[2], values[3])
                                                 : fallback;
}

engine::Color TSV::TSVLineInfo::ReadColor(int tokenIdx, engine::Color fallback) const
{
    // An absent cell gives an empty text, which neither parser accepts, so it ends in the
    // fallback.
    const std::string_view text = TrimBlanks(CellText(tokenIdx));
    engine::Color color;
    if (ParseHexColor(text, color) || ParseNamedColor(text, color))
    {
        return color;
    }
    return fallback;
}

// Gives a readable name for messages, or the raw type name when demangling fails. __cxa_demangle
// allocates with malloc, hence the deleter is free.
std::string TSV::TSVLineInfo::TypeName(std::type_index type)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// Picks the reader by exact type and relies on its default fallback for a bad cell. The result
// holds exactly the requested type, as StoreAny expects; an unsupported type gives an empty any
// and a warning.
std::any TSV::TSVLineInfo::Read(int tokenIdx, std::type_index type) const
{
    if (type == typeid(int))
    {
        return ReadInt(tokenIdx);
    }
    if (type == typeid(float))
    {
        return ReadFloat(tokenIdx);
    }
    if (type == typeid(double))
    {
        return ReadDouble(tokenIdx);
    }
    if (type == typeid(bool))
    {
        return ReadBool(tokenIdx);
    }
    if (type == typeid(std::string))
    {
        return ReadString(tokenIdx);
    }
    if (type == typeid(std::int64_t))
    {
        return ReadLong(tokenIdx);
    }
    if (type == typeid(std::uint32_t))
    {
        return ReadUint(tokenIdx);
    }
    if (type == typeid(std::uint64_t))
    {
        return ReadUlong(tokenIdx);
    }
    if (type == typeid(Decimal))
    {
        return ReadDecimal(tokenIdx);
    }
    if (type == typeid(engine::Vector2))
    {
        return ReadVector2(tokenIdx);
    }
    if (type == typeid(engine::Vector3))
    {
        return ReadVector3(tokenIdx);
    }
    if (type == typeid(engine::Vector4))
    {
        return ReadVector4(tokenIdx);
    }
    if (type == typeid(engine::Color))
    {
        return ReadColor(tokenIdx);
    }
    engine::Log::Warning("Unsupported type: " + TypeName(type));
    return {};
}

// Copies the line with its separators but without the break, as edCharIdx stops before it.
std::string TSV::TSVLineInfo::ReadLine() const
{
    return std::string(
        source.substr(static_cast<std::size_t>(stCharIdx), static_cast<std::size_t>(edCharIdx - stCharIdx)));
}

std::string TSV::TSVLineInfo::ToString() const
{
    // Index, cell count and text: the first line "a,b" reads "0 | 1 | <a,b>" when split at tabs.
    return std::to_string(lineIndex) + " | " + std::to_string(nTokens) + " | <" + ReadLine() + ">";
}

void TSV::TSVLineInfo::LogTokens() const
{
    for (int i = 0; i < nTokens; ++i)
    {
        // The brackets make empty cells visible; surrounding spaces are trimmed for the log only.
        engine::Log::Info("Token " + std::to_string(i) + ": <" + std::string(TrimBlanks(CellText(i))) + ">");
    }
}

} // namespace game
