// libFuzzer target: the save file's reader on any text. What reads must write a text that reads back to
// the same record and writes the same text again (save, load, save). Built and run by scripts/fuzz.

#include "FuzzCheck.h"
#include "engine/core/Log.h"
#include "gamedata/UserInfoAsset.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::UserInfoAsset first;
    if (!first.FromJson(text))
    {
        return 0;
    }
    const std::string saved = first.ToJson();
    game::UserInfoAsset second;
    fuzz::Check(second.FromJson(saved));
    fuzz::Check(second.ToJson() == saved);
    return 0;
}
