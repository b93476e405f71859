#pragma once

#include "NumberStyle.h"
#include "Parser.h"
#include "TempString.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace game
{

/// Tab-separated text: the one-cell reader of the design-table import (`ParseField`) and a line tokenizer
/// with typed cell readers (`Tokenize`). Text is UTF-8 and indexes count bytes.
class TSV
{
public:
    static constexpr char TAB = '\t';
    static constexpr char CR = '\r';
    static constexpr char LF = '\n';

    /// Reads the cell that starts at `stIndex` and moves `stIndex` past it: past the TAB after it, to the
    /// text's length after the text's last cell, or to length + 1 after a line break, so that later reads
    /// on the same text fail and a row never runs into the next line. At the text's end it reads an empty
    /// cell; past it, it fails and changes nothing.
    template <typename T>
    static bool ParseField(std::string_view tsv, int& stIndex, T& result);

    /// A cell: characters [stCharIdx, edCharIdx).
    struct Token
    {
        int stCharIdx = 0;
        int edCharIdx = 0;
    };

    /// Where a cell lies (a plain record for callers).
    struct TSVTokenInfo
    {
        std::string_view source;
        int lineIndex = 0;
        int tokenIndex = 0;
        int stIdx = 0;
        int edIdx = 0;
    };

    class TSVLineInfo;

    /// An object that reads itself from one tokenized line.
    class ITSVLine
    {
    public:
        virtual ~ITSVLine() = default;
        virtual void FromTSVLine(const TSVLineInfo& line) = 0;
    };

    /// The lines of a text, read lazily. Walking it again starts from the first line. Every step refills
    /// the same TSVLineInfo, so copy what you keep before moving on. The text must outlive the walk.
    class Lines
    {
    public:
        class Iterator;

        struct End
        {};

        Lines(std::string_view source, int st, int ed, char separator);
        Iterator begin() const;

        End end() const { return {}; }

    private:
        std::string_view _source;
        int _st;
        int _ed;
        char _separator;
    };

    /// The lines of the whole text, cells separated by TAB. An empty text logs a warning and has no line.
    static Lines Tokenize(std::string_view tsv);
    /// The lines of characters st..ed, cells separated by `separator`. The scan includes ed, which ends the last
    /// cell and is not part of it (a cell's range ends on the character after it); a range past the text's end
    /// keeps the last character.
    static Lines Tokenize(std::string_view tsv, int st, int ed, char separator);

    /// Rows of T from a text. A T that implements ITSVLine reads every line after the first itself.
    /// Otherwise the first line names T's described fields (trimmed; unknown names are skipped) and each
    /// later line sets them from the cells in the same positions. Errors pass on to the caller.
    template <typename T>
    static std::vector<T> Parse(std::string_view tsv);

    /// One later line read into a new T through the named fields.
    template <typename T>
    static T ParseTSVClass(const std::vector<const engine::FieldInfo*>& fields, const TSVLineInfo& line);

    /// T's described fields by name; null where T has no field of that name.
    template <typename T>
    static std::vector<const engine::FieldInfo*> GetFieldInfos(const std::vector<std::string>& fieldNames);

private:
    template <typename T>
    static const engine::TypeInfo& TypeInfoOf();
    /// Stores a value made by TSVLineInfo::Read into the member at `target`.
    static void StoreAny(const std::any& value, std::type_index type, void* target);
};

/// One tokenized line: the cell ranges over the whole text and typed readers of each cell.
/// A reader asked for a cell beyond the line's count gives its fallback (an empty text for strings).
class TSV::TSVLineInfo
{
public:
    std::string_view source;
    int lineIndex = 0;
    int nTokens = 0;
    int stCharIdx = 0;
    int edCharIdx = 0;
    /// Reused from line to line; only the first nTokens are valid.
    std::vector<Token> tokens;

    /// Number and bool cells are sliced into this buffer before parsing.
    static TempString tempString;

    /// The i-th cell range; appended when i is the next index.
    Token& GetTokenAt(int i);

    /// With `trim`, blanks are removed at both ends. An empty result gives `fallback`.
    std::string
    ReadString(int tokenIdx, bool trim = false, std::string_view fallback = {}, bool useCache = false) const;
    int ReadInt(int tokenIdx, int fallback = 0) const;
    float ReadFloat(int tokenIdx, float fallback = 0.0f) const;
    /// "1", "true" and "T" read true; "0", "false" and "F" read false; anything else gives the fallback.
    bool ReadBool(int tokenIdx, bool fallback = false) const;
    std::int64_t ReadLong(int tokenIdx, std::int64_t fallback = 0) const;
    std::uint32_t ReadUint(int tokenIdx, std::uint32_t fallback = 0) const;
    double ReadDouble(int tokenIdx, double fallback = 0.0) const;
    /// Exact base-10 ("0.1" is one tenth); 28 places at most.
    Decimal ReadDecimal(int tokenIdx, Decimal fallback = {}) const;
    std::uint64_t ReadUlong(int tokenIdx, std::uint64_t fallback = 0) const;
    /// A cell of exactly 2, 3 or 4 comma-separated numbers ("1,2,3"); anything else gives the fallback.
    engine::Vector2 ReadVector2(int tokenIdx, engine::Vector2 fallback = {}) const;
    engine::Vector3 ReadVector3(int tokenIdx, engine::Vector3 fallback = {}) const;
    engine::Vector4 ReadVector4(int tokenIdx, engine::Vector4 fallback = {}) const;
    /// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", ...).
    engine::Color ReadColor(int tokenIdx, engine::Color fallback = {}) const;

    /// An empty cell gives E's default; otherwise a member name from `names` or a whole number. Anything
    /// else logs "ReadEnum Failed: {type} : <{text}>" and gives the default.
    template <typename E>
    E ReadEnum(int tokenIdx, const std::vector<std::pair<std::string, E>>& names) const;

    /// The cell as a value of `type` (int, float, double, bool, text, 64-bit and unsigned integers,
    /// vectors, colour); an empty std::any, with the warning "Unsupported type: {0}", for other types.
    std::any Read(int tokenIdx, std::type_index type) const;

    /// Applies `reader` to the cell tokenized again with ',' as separator; `defaultValue` when the cell is
    /// empty.
    template <typename T>
    T ReadCSVArray(int tokenIdx, const std::function<T(const TSVLineInfo&)>& reader, T defaultValue) const;

    /// Grouped readers: pairs of (out value, cell index), 1 to 10 of them. Fallbacks 0, 0 and "" (trimmed).
    template <typename... Rest>
    void ReadFloats(float& value, int tokenIdx, Rest&&... rest) const;
    template <typename... Rest>
    void ReadInts(int& value, int tokenIdx, Rest&&... rest) const;
    template <typename... Rest>
    void ReadStrings(std::string& value, int tokenIdx, Rest&&... rest) const;

    /// The line's text.
    std::string ReadLine() const;
    /// "{line index} | {cell count} | <{line text}>".
    std::string ToString() const;
    /// Logs "Token {i}: <{trimmed text}>" for each cell.
    void LogTokens() const;

private:
    friend class TSV;
    /// The type's readable name, for warnings.
    static std::string TypeName(std::type_index type);
    std::string_view CellText(int tokenIdx) const;
    std::string_view CellNumberText(int tokenIdx) const;
    template <int N>
    bool ReadFloatsInCell(int tokenIdx, float* values) const;
};

/// Walks the lines of a TSV::Lines; an input iterator over one shared TSVLineInfo.
class TSV::Lines::Iterator
{
public:
    using value_type = TSVLineInfo;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(std::string_view source, int st, int ed, char separator);

    const TSVLineInfo& operator*() const { return _state->line; }

    const TSVLineInfo* operator->() const { return &_state->line; }

    Iterator& operator++();

    void operator++(int) { ++*this; }

    bool operator==(const End&) const { return !_state || !_state->hasLine; }

private:
    struct State
    {
        TSVLineInfo line;
        char separator = TAB;
        int position = 0;
        int scanEnd = 0;
        /// The range ends inside the text: its last index ends the last cell and is not part of it.
        bool lastIndexEndsCell = false;
        bool hasLine = false;
    };

    void Step();

    std::shared_ptr<State> _state;
};

// --- Templates ---

template <typename T>
bool TSV::ParseField(std::string_view tsv, int& stIndex, T& result)
{
    const int len = static_cast<int>(tsv.size());
    const int i = stIndex;
    if (i == len)
    {
        return Parser::TryParse(tsv, len, len, result);
    }
    if (i > len || i < 0)
    {
        return false;
    }
    auto isEnd = [](char c) { return c == TAB || c == CR || c == LF; };
    int end = i;
    while (end < len - 1 && !isEnd(tsv[end]))
    {
        ++end;
    }
    // The scan stops at a separator or at the text's last character, which ends the cell only when it is
    // itself a separator.
    if (end == len - 1 && !isEnd(tsv[end]))
    {
        end = len;
    }
    const bool parsed = Parser::TryParse(tsv, i, end, result);
    if (end == len)
    {
        stIndex = len;
    }
    else if (tsv[end] == TAB)
    {
        stIndex = end + 1;
    }
    else
    {
        stIndex = len + 1;
    }
    return parsed;
}

template <typename T>
std::vector<T> TSV::Parse(std::string_view tsv)
{
    std::vector<T> rows;
    std::vector<const engine::FieldInfo*> fields;
    bool header = true;
    for (const TSVLineInfo& line : Tokenize(tsv))
    {
        if constexpr (std::is_base_of_v<ITSVLine, T>)
        {
            if (!header)
            {
                T row{};
                row.FromTSVLine(line);
                rows.push_back(std::move(row));
            }
        }
        else
        {
            if (header)
            {
                std::vector<std::string> names;
                for (int i = 0; i < line.nTokens; ++i)
                {
                    names.push_back(line.ReadString(i, true));
                }
                fields = GetFieldInfos<T>(names);
            }
            else
            {
                rows.push_back(ParseTSVClass<T>(fields, line));
            }
        }
        header = false;
    }
    return rows;
}

template <typename T>
const engine::TypeInfo& TSV::TypeInfoOf()
{
    // Built once per row type from its Describe; nothing else registers into it.
    static engine::TypeRegistry registry;
    static const engine::TypeInfo& info = registry.Register<T>(typeid(T).name());
    return info;
}

template <typename T>
std::vector<const engine::FieldInfo*> TSV::GetFieldInfos(const std::vector<std::string>& fieldNames)
{
    const engine::TypeInfo& info = TypeInfoOf<T>();
    std::vector<const engine::FieldInfo*> fields;
    for (const std::string& name : fieldNames)
    {
        fields.push_back(info.FindField(name));
    }
    return fields;
}

template <typename T>
T TSV::ParseTSVClass(const std::vector<const engine::FieldInfo*>& fields, const TSVLineInfo& line)
{
    T row{};
    for (std::size_t i = 0; i < fields.size(); ++i)
    {
        const engine::FieldInfo* field = fields[i];
        if (field == nullptr || !field->address)
        {
            continue;
        }
        const std::any value = line.Read(static_cast<int>(i), field->type);
        if (value.has_value())
        {
            StoreAny(value, field->type, field->address(&row));
        }
    }
    return row;
}

template <typename E>
E TSV::TSVLineInfo::ReadEnum(int tokenIdx, const std::vector<std::pair<std::string, E>>& names) const
{
    const std::string text = ReadString(tokenIdx);
    if (text.empty())
    {
        return E{};
    }
    for (const auto& [name, value] : names)
    {
        if (name == text)
        {
            return value;
        }
    }
    std::int64_t number = 0;
    if (NumberStyle::Integer().Parse(text, number))
    {
        return static_cast<E>(number);
    }
    engine::Log::Warning("ReadEnum Failed: " + TypeName(typeid(E)) + " : <" + text + ">");
    return E{};
}

template <typename T>
T TSV::TSVLineInfo::ReadCSVArray(int tokenIdx, const std::function<T(const TSVLineInfo&)>& reader, T defaultValue) const
{
    if (tokenIdx < 0 || tokenIdx >= nTokens)
    {
        return defaultValue;
    }
    const Token& token = tokens[static_cast<std::size_t>(tokenIdx)];
    for (const TSVLineInfo& inner : Tokenize(source, token.stCharIdx, token.edCharIdx, ','))
    {
        return reader(inner);
    }
    return defaultValue;
}

template <typename... Rest>
void TSV::TSVLineInfo::ReadFloats(float& value, int tokenIdx, Rest&&... rest) const
{
    static_assert(sizeof...(Rest) <= 18, "ReadFloats takes 1 to 10 pairs");
    value = ReadFloat(tokenIdx, 0.0f);
    if constexpr (sizeof...(Rest) > 0)
    {
        ReadFloats(std::forward<Rest>(rest)...);
    }
}

template <typename... Rest>
void TSV::TSVLineInfo::ReadInts(int& value, int tokenIdx, Rest&&... rest) const
{
    static_assert(sizeof...(Rest) <= 18, "ReadInts takes 1 to 10 pairs");
    value = ReadInt(tokenIdx, 0);
    if constexpr (sizeof...(Rest) > 0)
    {
        ReadInts(std::forward<Rest>(rest)...);
    }
}

template <typename... Rest>
void TSV::TSVLineInfo::ReadStrings(std::string& value, int tokenIdx, Rest&&... rest) const
{
    static_assert(sizeof...(Rest) <= 18, "ReadStrings takes 1 to 10 pairs");
    value = ReadString(tokenIdx, true);
    if constexpr (sizeof...(Rest) > 0)
    {
        ReadStrings(std::forward<Rest>(rest)...);
    }
}

} // namespace game
