#pragma once

#include "Delegate.h"
#include "FileVersionManager.h"
#include "LDGroup.h"
#include "LDInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace game
{

class Loader;

/// How the loader turns downloaded bytes into an item's data.
struct LDDataType
{
    std::string name;
    /// Throws on bytes it cannot convert.
    std::function<std::any(const std::string& bytes)> convert;
};

/// The loader's run-wide state: the one loader, the queue, the calls for the next step, the version
/// index and every group. One per engine, so that each run (and each test) starts clean.
class LoaderStatics : public engine::EngineService
{
public:
    explicit LoaderStatics(engine::Engine& engine);
    ~LoaderStatics() override;

    engine::Engine& GetEngine() { return _engine; }

    engine::Ref<Loader> _api;
    std::vector<std::shared_ptr<LDInfo>> queue;
    std::vector<Action> delayCalls;
    std::unique_ptr<FileVersionManager> fvManager;
    std::vector<std::shared_ptr<LDGroup>> allGroups;
    std::map<std::type_index, LDDataType> dataTypes;

private:
    engine::Engine& _engine;
};

} // namespace game
