#pragma once

#include <string>

namespace game
{

/// A design-table row that reads itself from one line's text and writes itself back as one line.
class ISupportTSV
{
public:
    virtual ~ISupportTSV() = default;
    virtual bool FromTSV(const std::string& tsv) = 0;
    virtual std::string ToTSV() const = 0;
};

} // namespace game
