#pragma once

#include "Parser.h"

#include <string>
#include <vector>

namespace game
{

/// A text with cell ranges over it, read without copying the text: `GetTokens` parses the first range as
/// the table cells are parsed.
class IndexedString
{
public:
    struct Range
    {
        int stIndex = 0;
        /// Just past the cell.
        int edIndex = 0;
    };

    std::string source;
    std::vector<Range> tokens;

    /// Parser::TryParse of the first range; false when there is none.
    template <typename T>
    bool GetTokens(T& t0) const
    {
        return !tokens.empty() && Parser::TryParse(source, tokens[0].stIndex, tokens[0].edIndex, t0);
    }
};

} // namespace game
