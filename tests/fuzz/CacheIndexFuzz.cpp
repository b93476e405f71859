// libFuzzer target: the download cache index ("sys/version.json") on any text. Whatever loads is saved
// and loads back as the same entries.

#include "FuzzCheck.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "framework/FileVersionManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{

std::filesystem::path& Folder()
{
    static std::filesystem::path folder = fuzz::ScratchFolder("cache-index");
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
    game::FileVersionManager index(Folder());
    fuzz::Check(engine::AtomicFile::Write(index.GetFilePath(), text));
    index.Load();
    const auto entries = index.files;
    index.Save();
    game::FileVersionManager again(Folder());
    again.Load();
    fuzz::Check(again.files.size() == entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        fuzz::Check(again.files[i].id == entries[i].id && again.files[i].version == entries[i].version);
    }
    return 0;
}
