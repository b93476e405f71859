// libFuzzer target: the remote-configuration file of the local stand-in on any text. It reads as a map of
// key to text or is refused; it never crashes.

#include "FuzzCheck.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/sdk/LocalRemoteConfig.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace
{

std::filesystem::path& Folder()
{
    static std::filesystem::path folder = fuzz::ScratchFolder("remote-config");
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
    const std::filesystem::path file = Folder() / "remote_config.json";
    fuzz::Check(engine::AtomicFile::Write(file, text));
    std::map<std::string, std::string> values;
    if (!engine::LocalRemoteConfig::ReadValues(file, values))
    {
        fuzz::Check(values.empty());
    }
    return 0;
}
