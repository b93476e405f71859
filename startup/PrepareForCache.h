#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// The first scene: fixes the frame rate, fills the framework's type cache and moves on to the
/// service scene in its second frame.
class PrepareForCache : public engine::Behaviour
{
public:
    static constexpr int kServiceScene = 1;

    /// Frames counted before the service scene is loaded.
    int targetWait = 2;
    /// 1 asks for this scene to be unloaded; 2 once asked.
    int statusUnloadThis = 0;
    engine::Ref<engine::Camera> cameraRender;

    static PrepareForCache* instance() { return _instance.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool beginLoad() const { return _beginLoad; }

    static void Describe(engine::TypeBuilder<PrepareForCache>& type);

private:
    engine::Routine Prepare();

    int _counter = 0;
    bool _beginLoad = false;

    static inline engine::Ref<PrepareForCache> _instance;
};

} // namespace game
