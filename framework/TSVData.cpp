/*
 * Reads a five-cell sample record by position and writes it back in the same cell order, so Read
 * and ToTSV must change together.
 */
#include "TSVData.h"

#include <charconv>

namespace game
{
namespace
{

template <typename T>
std::string NumberText(T value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so result.ptr marks the end of the text.
    return std::string(buffer, result.ptr);
}

} // namespace

const std::vector<std::pair<std::string, EnumTSV>>& TSVData::EnumNames()
{
    static const std::vector<std::pair<std::string, EnumTSV>> names{
        {"TSV1", EnumTSV::TSV1},
        {"TSV2", EnumTSV::TSV2},
        {"TSV3", EnumTSV::TSV3},
    };
    return names;
}

void TSVData::Read(const TSV::TSVLineInfo& line)
{
    floatValue = line.ReadFloat(0);
    intValue = line.ReadInt(1);
    // An empty cell becomes this text, and ToTSV then writes it out.
    stringValue = line.ReadString(2, false, "default-string-value");
    vector2Value = line.ReadVector2(3);
    enumValue = line.ReadEnum(4, EnumNames());
}

std::string TSVData::ToTSV() const
{
    // Stays empty for a value without a name; ReadEnum turns such a cell into TSV1.
    std::string name;
    for (const auto& [text, value] : EnumNames())
    {
        if (value == enumValue)
        {
            name = text;
        }
    }
    return NumberText(floatValue) + "\t" + NumberText(intValue) + "\t" + stringValue + "\t" +
           NumberText(vector2Value.x) + "," + NumberText(vector2Value.y) + "\t" + name;
}

} // namespace game
