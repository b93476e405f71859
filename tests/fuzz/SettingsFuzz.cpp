// libFuzzer target: the stored settings on any file. Typed reads never fail, an unreadable file is kept
// aside byte for byte, and what is saved reads back with the same values.

#include "FuzzCheck.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{

std::filesystem::path& Folder()
{
    static std::filesystem::path folder = fuzz::ScratchFolder("settings");
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    engine::Log::SetEcho(false);
    Folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = Folder() / "settings.json";
    fuzz::Clear(Folder());
    fuzz::Check(engine::AtomicFile::Write(file, text));
    engine::Settings settings(file);
    if (!std::filesystem::exists(file))
    {
        // Unreadable: kept aside whole.
        bool kept = false;
        for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        {
            kept = kept || engine::AtomicFile::Read(entry.path()) == text;
        }
        fuzz::Check(kept);
    }
    // The keys a game asks for, and the first key of the input when it has one.
    for (const char* key : {"installId", "reporterUrl", "volume", "a", ""})
    {
        settings.HasKey(key);
        settings.GetInt(key, 7);
        settings.GetFloat(key, 7.0f);
        settings.GetString(key, "x");
    }
    settings.SetString("fuzz", text.substr(0, 64));
    settings.SetInt("count", static_cast<int>(size));
    fuzz::Check(settings.Save());
    engine::Settings again(file);
    fuzz::Check(again.GetInt("count", -1) == static_cast<int>(size));
    fuzz::Check(again.GetString("installId", "x") == settings.GetString("installId", "x"));
    fuzz::Check(again.GetInt("volume", 7) == settings.GetInt("volume", 7));
    return 0;
}
