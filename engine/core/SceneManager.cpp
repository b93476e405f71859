/*
 * Owns the loaded scenes and a separate keep-alive scene. LoadScene and UnloadScene only queue
 * requests, which ApplyPending carries out in order, while LoadSceneNow and CreateScene act at
 * once. The active scene is a plain pointer into the list, so it has to be set again whenever its
 * scene is removed. The keep-alive scene is not in that list, so loads, unloads and lookups pass
 * it by.
 */
#include "SceneManager.h"

#include "Engine.h"
#include "Log.h"

namespace engine
{

SceneManager::SceneManager(Engine& engine)
    : _engine(engine)
    , _keepAlive(std::make_unique<Scene>(engine, "DontDestroyOnLoad", -1))
{
    _scenes.push_back(std::make_unique<Scene>(engine, "Untitled", -1));
    _active = _scenes.back().get();
}

SceneManager::~SceneManager()
{
    for (auto& scene : _scenes)
    {
        DestroyScene(*scene);
    }
    // Kept-alive nodes go last, after the nodes of the loaded scenes.
    DestroyScene(*_keepAlive);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode)
{
    _pending.push_back({true, buildIndex, mode});
}

void SceneManager::UnloadScene(int buildIndex)
{
    _pending.push_back({false, buildIndex, LoadSceneMode::Additive});
}

bool SceneManager::LoadSceneNow(int buildIndex, LoadSceneMode mode, std::string* error)
{
    std::string problem;
    auto fail = [&] {
        _lastError = problem;
        Log::Error(problem);
        if (error)
        {
            *error = problem;
        }
        return false;
    };
    // The id and the JSON are fetched before anything is destroyed, so an unknown index or an
    // unreadable file leaves the current scenes in place.
    auto id = _engine.GetAssets().SceneIdAt(buildIndex, &problem);
    if (!id)
    {
        return fail();
    }
    auto json = _engine.GetAssets().ReadJson("scenes", *id, &problem);
    if (!json)
    {
        return fail();
    }
    if (mode == LoadSceneMode::Single)
    {
        DestroyLoadedScenes();
    }
    _scenes.push_back(std::make_unique<Scene>(_engine, json->value("name", *id), buildIndex));
    Scene& scene = *_scenes.back();
    if (mode == LoadSceneMode::Single)
    {
        // Set before building, because the old active scene is already gone and nodes may wake
        // during BuildScene.
        _active = &scene;
    }
    std::string file = _engine.GetAssets().PathOf("scenes", *id, ".json").string();
    if (!_engine.GetLoader().BuildScene(*json, file, scene, &problem))
    {
        return fail();
    }
    if (onSceneLoaded)
    {
        onSceneLoaded(scene, mode);
    }
    return true;
}

Scene& SceneManager::CreateScene(std::string name, LoadSceneMode mode)
{
    if (mode == LoadSceneMode::Single)
    {
        DestroyLoadedScenes();
    }
    _scenes.push_back(std::make_unique<Scene>(_engine, std::move(name), -1));
    if (mode == LoadSceneMode::Single)
    {
        _active = _scenes.back().get();
    }
    return *_scenes.back();
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const
{
    for (const auto& scene : _scenes)
    {
        if (scene->GetBuildIndex() == buildIndex)
        {
            return scene.get();
        }
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const
{
    for (const auto& scene : _scenes)
    {
        if (scene->GetName() == name)
        {
            return scene.get();
        }
    }
    return nullptr;
}

void SceneManager::KeepAlive(Node& node)
{
    if (node.GetParent())
    {
        Log::Warning("Only root nodes can be kept alive across scene loads: '" + node.GetPath() + "'");
        return;
    }
    if (node.GetScene() == _keepAlive.get())
    {
        return;
    }
    // Ownership moves from the old list to the keep-alive one, and the subtree's scene is updated
    // in between.
    std::unique_ptr<Node> moved = node.DetachFromOwner();
    moved->SetSceneRecursive(_keepAlive.get());
    _keepAlive->_roots.push_back(std::move(moved));
}

bool SceneManager::ApplyPending()
{
    if (_pending.empty())
    {
        return true;
    }
    bool ok = true;
    // Taken out first, so a request queued while these are handled, for example from
    // onSceneLoaded, waits for the next call.
    auto requests = std::move(_pending);
    _pending.clear();
    for (const Request& request : requests)
    {
        if (request.load)
        {
            // The load comes before "&& ok" so that an earlier failure does not skip it.
            ok = LoadSceneNow(request.buildIndex, request.mode) && ok;
            continue;
        }
        // Unloads the first scene with this build index; if there is none, the request does
        // nothing.
        for (auto it = _scenes.begin(); it != _scenes.end(); ++it)
        {
            if ((*it)->GetBuildIndex() == request.buildIndex)
            {
                DestroyScene(**it);
                // Compared before the erase, which frees the scene.
                bool wasActive = it->get() == _active;
                _scenes.erase(it);
                if (wasActive)
                {
                    // An empty scene is added when the last one goes, so there is still one to
                    // make active.
                    if (_scenes.empty())
                    {
                        _scenes.push_back(std::make_unique<Scene>(_engine, "Untitled", -1));
                    }
                    _active = _scenes.front().get();
                }
                break;
            }
        }
    }
    return ok;
}

void SceneManager::DestroyLoadedScenes()
{
    for (auto& scene : _scenes)
    {
        DestroyScene(*scene);
    }
    // Leaves the active pointer dangling, so both callers add a new scene and make it active.
    _scenes.clear();
}

void SceneManager::DestroyScene(Scene& scene)
{
    // Reads the list afresh on each turn and ends only because destroying a root also removes it
    // from the list.
    while (!scene._roots.empty())
    {
        _engine.DestroyNodeNow(*scene._roots.back());
    }
}

} // namespace engine
