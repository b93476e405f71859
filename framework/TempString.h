#pragma once

#include <string>
#include <string_view>

namespace game
{

/// A reusable slice buffer, so number cells are parsed without a text object per cell.
class TempString
{
public:
    static constexpr int MAX_SIZE = 1024;

    /// Copies [st, ed) of `source` into the buffer and returns a view of it, valid until the next slice.
    /// An end past the source logs "Invalid ed: {st} --> {ed}/{length}" and leaves the buffer empty; a
    /// length of MAX_SIZE or more, or a negative one, throws std::out_of_range.
    std::string_view TempSlice(std::string_view source, int st, int ed);

    std::string_view current() const { return _current; }

private:
    std::string _current;
};

} // namespace game
