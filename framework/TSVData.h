#pragma once

#include "TSV.h"
#include "engine/core/Math.h"

#include <string>
#include <utility>
#include <vector>

namespace game
{

enum class EnumTSV
{
    TSV1,
    TSV2,
    TSV3,
};

/// A sample record read from one tokenized line: float, int, text, a two-number vector and EnumTSV.
class TSVData : public TSV::ITSVLine
{
public:
    float floatValue = 0.0f;
    int intValue = 0;
    std::string stringValue;
    engine::Vector2 vector2Value{};
    engine::Vector3 vector3Value{};
    engine::Vector4 vector4Value{};
    EnumTSV enumValue = EnumTSV::TSV1;

    static const std::vector<std::pair<std::string, EnumTSV>>& EnumNames();

    void Read(const TSV::TSVLineInfo& line);

    void FromTSVLine(const TSV::TSVLineInfo& line) override { Read(line); }

    /// "{float}\t{int}\t{text}\t{x},{y}\t{enum name}".
    std::string ToTSV() const;
};

} // namespace game
