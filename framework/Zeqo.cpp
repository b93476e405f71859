#include "Zeqo.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <system_error>

namespace game
{

std::string Zeqo::GetPersistentPath(const std::string& path, const std::string& fileName, bool createDir)
{
    if (!engine::Engine::HasCurrent() || engine::Engine::Current().GetDataDir().empty())
    {
        return {};
    }
    const std::filesystem::path folder = engine::Engine::Current().GetDataDir() / path;
    if (createDir)
    {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error)
        {
            engine::Log::Warning("Could not create the folder " + folder.string() + ": " + error.message());
        }
    }
    return fileName.empty() ? folder.string() : (folder / fileName).string();
}

} // namespace game
