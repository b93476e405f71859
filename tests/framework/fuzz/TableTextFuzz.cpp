// libFuzzer target: the design-table reader, the cell number styles and the line tokenizer on any text.
// Built by scripts/fuzz (clang, -DBOXGYM_FUZZ=ON). A broken invariant traps, so the fuzzer reports it.

#include "engine/core/Log.h"
#include "framework/NumberStyle.h"
#include "framework/TSV.h"
#include "framework/TSVTable.h"
#include "framework/Zeqo.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Unlike assert, this stays active when NDEBUG is defined.
void Check(bool condition)
{
    if (!condition)
    {
        __builtin_trap();
    }
}

// One cell of every supported type.
struct InPlaceRow : game::ISupportTSV2
{
    std::string text;
    int whole = 0;
    float single = 0.0f;
    double amount = 0.0;
    bool flag = false;
    // TryParseTSV has no reader for this type, so the failure path is exercised too. It stands
    // last, after the cells that can be read.
    long long unsupported = 0;

    // Reads from the whole text at offset st without copying the line. The end offset is not
    // needed, because TryParseTSV stops at the line's end by itself.
    bool FromTSV(std::string_view tsv, int st, int /*ed*/) override
    {
        return game::Zeqo::TryParseTSV(tsv, st, &text, &whole, &single, &amount, &flag, &unsupported);
    }
};

// Takes the other import path, where each row is handed over as a string of its own.
struct LineRow : game::ISupportTSV
{
    std::string name;
    double value = 0.0;

    bool FromTSV(const std::string& tsv) override { return game::Zeqo::TryParseTSV(tsv, &name, &value); }

    std::string ToTSV() const override { return game::Zeqo::ToTSV(name, value); }
};

void FuzzTable(const std::string& text)
{
    try
    {
        const std::vector<InPlaceRow> rows = game::TSVTable::ReadRows<InPlaceRow>(text, 4);
        // Rows can't outnumber characters; in particular, empty text must give no rows.
        Check(rows.size() <= text.size());
    }
    catch (const std::out_of_range&)
    {
        // A cell of 1024 characters or more ends the import, as documented.
    }
    // A separate try, so that an oversized cell in the first import does not keep the second from
    // running.
    try
    {
        game::TSVTable::ReadRows<LineRow>(text, 4);
    }
    catch (const std::out_of_range&)
    {}
}

// Each style accepts a superset of the one before it, with the same value.
void FuzzNumbers(std::string_view text)
{
    int whole = 0;
    float single = 0.0f;
    double withGroups = 0.0;
    double plain = 0.0;
    const bool wholeOk = game::NumberStyle::Integer().Parse(text, whole);
    const bool plainOk = game::NumberStyle::Float().Parse(text, plain);
    const bool groupsOk = game::NumberStyle::FloatThousands().Parse(text, withGroups);
    // The result is ignored: a float may round differently from the double, so this call only has
    // to return.
    game::NumberStyle::Float().Parse(text, single);
    if (wholeOk)
    {
        // A double holds every 32-bit int exactly, so == is the right comparison here.
        Check(plainOk && plain == static_cast<double>(whole));
    }
    if (plainOk)
    {
        // NaN is unequal to itself, so this also traps if an accepted text ever yields NaN.
        Check(groupsOk && withGroups == plain);
    }
}

void FuzzTokenizer(const std::string& text)
{
    try
    {
        // Starting at -1 makes the first line's index 0; after that the indices must rise by one
        // without gaps.
        int previousIndex = -1;
        for (const game::TSV::TSVLineInfo& line : game::TSV::Tokenize(text))
        {
            Check(line.lineIndex == previousIndex + 1);
            previousIndex = line.lineIndex;
            // Offsets count from the start of the whole text, not of the line, which is why the
            // end is checked against text.size().
            Check(line.stCharIdx >= 0 && line.stCharIdx <= line.edCharIdx);
            Check(line.edCharIdx <= static_cast<int>(text.size()));
            Check(line.nTokens >= 1);
            // Runs one past the last token on purpose, so that every reader also meets a missing
            // cell. The guard below keeps that extra index away from the tokens themselves.
            for (int i = 0; i <= line.nTokens; ++i)
            {
                if (i < line.nTokens)
                {
                    const game::TSV::Token& token = line.tokens[static_cast<std::size_t>(i)];
                    Check(token.stCharIdx >= line.stCharIdx && token.stCharIdx <= token.edCharIdx);
                    Check(token.edCharIdx <= line.edCharIdx);
                }
                // The values are dropped: for any cell text the readers need only return or throw
                // out_of_range. A throw ends the work on the remaining lines of this input.
                line.ReadString(i, true, "fallback");
                line.ReadInt(i, 1);
                line.ReadFloat(i, 1.0f);
                line.ReadBool(i, true);
                line.ReadLong(i, 1);
                line.ReadUint(i, 1);
                line.ReadDouble(i, 1.0);
                line.ReadUlong(i, 1);
                line.ReadVector2(i);
                line.ReadVector3(i);
                line.ReadVector4(i);
                line.ReadColor(i);
            }
            line.ToString();
        }
    }
    catch (const std::out_of_range&)
    {
        // Number cells of 1024 characters or more, as documented.
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The input is raw bytes without a terminator; the copy adds one and keeps embedded zero
    // bytes.
    const std::string text(reinterpret_cast<const char*>(data), size);
    FuzzTable(text);
    FuzzTokenizer(text);
    // FuzzNumbers catches nothing, and 80 characters stay well below the 1024 at which number
    // cells throw. Shorter input is passed whole, since substr clamps the length.
    FuzzNumbers(std::string_view(text).substr(0, 80));
    return 0;
}
