#pragma once

#include "Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class Engine;

enum class LoadSceneMode
{
    Single,
    Additive,
};

/// The loaded scenes. Loads and unloads asked for during a frame are applied at its end; a single load
/// destroys every node that is not kept alive. New nodes go to the active scene.
class SceneManager
{
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    void UnloadScene(int buildIndex);
    /// Loads at once; false with the error logged and in `error` when the scene file is bad.
    bool LoadSceneNow(int buildIndex, LoadSceneMode mode, std::string* error = nullptr);
    /// A run-time scene with no file (tests, generated content).
    Scene& CreateScene(std::string name, LoadSceneMode mode = LoadSceneMode::Additive);

    Scene& GetActiveScene() const { return *_active; }

    void SetActiveScene(Scene& scene) { _active = &scene; }

    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* GetSceneByName(std::string_view name) const;

    size_t GetSceneCount() const { return _scenes.size(); }

    Scene& GetSceneAt(size_t index) const { return *_scenes[index]; }

    /// Holds nodes that survive single loads.
    Scene& GetKeepAliveScene() { return *_keepAlive; }

    /// Moves a root node to the keep-alive scene.
    void KeepAlive(Node& node);

    /// Called after a scene was loaded and its nodes woke.
    std::function<void(Scene&, LoadSceneMode)> onSceneLoaded;

    /// Applies the loads and unloads asked for during the frame; returns false after a failed load.
    bool ApplyPending();

    bool HasPending() const { return !_pending.empty(); }

    const std::string& LastError() const { return _lastError; }

private:
    struct Request
    {
        bool load = true;
        int buildIndex = 0;
        LoadSceneMode mode = LoadSceneMode::Single;
    };

    void DestroyScene(Scene& scene);
    void DestroyLoadedScenes();

    Engine& _engine;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _keepAlive;
    Scene* _active = nullptr;
    std::vector<Request> _pending;
    std::string _lastError;
};

} // namespace engine
