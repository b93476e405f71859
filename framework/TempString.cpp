/*
 * Copies one cell's characters into a reused buffer and returns a view of it, which holds only
 * until the next call changes that buffer.
 */
#include "TempString.h"

#include "engine/core/Log.h"

#include <stdexcept>

namespace game
{

std::string_view TempString::TempSlice(std::string_view source, int st, int ed)
{
    if (ed > static_cast<int>(source.size()) || st < 0)
    {
        engine::Log::Warning(
            "Invalid ed: " + std::to_string(st) + " --> " + std::to_string(ed) + "/" + std::to_string(source.size()));
        // Cleared rather than kept, so the next read cannot see the previous cell's text.
        _current.clear();
        return _current;
    }
    const int length = ed - st;
    // A reversed range (ed below st) throws too, and so does a length of exactly MAX_SIZE.
    if (length < 0 || length >= MAX_SIZE)
    {
        throw std::out_of_range(
            "Invalid tempString.TempSlice length " + std::to_string(length) +
            " > MaxSize = " + std::to_string(MAX_SIZE));
    }
    // Reserving the full size up front spares later slices a reallocation.
    if (_current.capacity() < static_cast<std::size_t>(MAX_SIZE))
    {
        _current.reserve(MAX_SIZE);
    }
    _current.assign(source.substr(static_cast<std::size_t>(st), static_cast<std::size_t>(length)));
    return _current;
}

} // namespace game
