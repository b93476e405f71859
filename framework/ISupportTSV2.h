#pragma once

#include <string_view>

namespace game
{

/// A design-table row that reads its cells in place from the whole table text, starting at `st`; `ed` is
/// where the row's line ends. Saves a copy of each line during an import.
class ISupportTSV2
{
public:
    virtual ~ISupportTSV2() = default;
    virtual bool FromTSV(std::string_view tsv, int st, int ed) = 0;
};

} // namespace game
