// libFuzzer target: an authored template on any text, read as the asset store reads files and built
// into a live tree as a scene would be. Bad data gives an error and leaves nothing behind.

#include "FuzzCheck.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

// One field of each kind a template can set.
struct Probe : engine::Behaviour
{
    float speed = 1.0f;
    int count = 0;
    bool on = false;
    std::string label;
    engine::Ref<engine::Node> target;
    std::vector<int> steps;
    engine::Vector3 offset{};

    static void Describe(engine::TypeBuilder<Probe>& type)
    {
        type.Field("speed", &Probe::speed)
            .Field("count", &Probe::count)
            .Field("on", &Probe::on)
            .Field("label", &Probe::label)
            .Field("target", &Probe::target)
            .Field("steps", &Probe::steps)
            .Field("offset", &Probe::offset);
    }
};

std::filesystem::path& Folder()
{
    static std::filesystem::path folder = fuzz::ScratchFolder("asset-json");
    return folder;
}

engine::Engine& Game()
{
    static std::unique_ptr<engine::Engine> engine = [] {
        std::filesystem::create_directories(Folder() / "templates");
        auto made = std::make_unique<engine::Engine>(engine::EngineOptions{.assetsDir = Folder(), .headless = true});
        made->GetTypes().Register<Probe>("Probe");
        return made;
    }();
    return *engine;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    engine::Log::SetEcho(false);
    Game();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Engine& game = Game();
    fuzz::Check(engine::AtomicFile::Write(Folder() / "templates" / "fuzz.json", text));
    std::string error;
    std::optional<nlohmann::json> json = game.GetAssets().ReadJson("templates", "fuzz", &error);
    if (!json)
    {
        fuzz::Check(!error.empty());
        return 0;
    }
    const engine::NodeTemplate& tree = game.GetAssets().AddTemplate("fuzz", std::move(*json));
    if (engine::Node* root = game.Instantiate(tree, nullptr))
    {
        game.Destroy(root);
    }
    game.RunFrame(1.0 / 60.0);
    return 0;
}
