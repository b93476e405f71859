/*
 * Sets the frame rate, hands a fixed list of component types to the framework's cache, and moves
 * on to the next scene after a short count of frames. Start launches Prepare, which fills the
 * cache one frame later, while Update counts frames by itself and requests the service scene when
 * the count reaches targetWait. The two share the counter and the load flag.
 */
#include "PrepareForCache.h"

#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/SerializableType.h"
#include "framework/VisualState.h"
#include "presentation/AnimEvents.h"

#include <array>

namespace game
{

void PrepareForCache::Awake()
{
    GetEngine().SetTargetFrameRate(60);
    // The first instance to wake keeps the slot; a duplicate leaves it alone.
    if (!_instance.Get())
    {
        _instance = engine::Ref<PrepareForCache>(this);
    }
}

void PrepareForCache::Start()
{
    StartRoutine(Prepare());
}

engine::Routine PrepareForCache::Prepare()
{
    co_await engine::NextFrame{};
    // Node transforms are not components here, so the cache has no transform entry.
    const engine::TypeRegistry& types = GetEngine().GetTypes();
    const std::array<const engine::TypeInfo*, 10> cached = {
        types.Find<engine::Animator>(),
        types.Find<VisualState>(),
        types.Find<engine::ui::Button>(),
        types.Find<engine::LegacyAnimation>(),
        types.Find<engine::ui::Text>(),
        types.Find<engine::ParticleSystemRenderer>(),
        types.Find<AnimEvents>(),
        types.Find<engine::ui::Canvas>(),
        types.Find<engine::ui::Image>(),
        types.Find<engine::NavMeshAgent>(),
    };
    std::vector<const engine::TypeInfo*> known;
    for (const engine::TypeInfo* type : cached)
    {
        // A type the registry does not know comes back null and is dropped, so the cache receives
        // only valid entries.
        if (type)
        {
            known.push_back(type);
        }
    }
    SerializableType::RegisterCacheTypes(known);
    _counter = 0;
    statusUnloadThis = 0;
    _beginLoad = false;
}

void PrepareForCache::Update()
{
    ++_counter;
    // Counting from 0 with targetWait at 2, the second Update makes the request. While the flag is
    // set, higher counts do not ask again.
    if (!_beginLoad && _counter >= targetWait)
    {
        _beginLoad = true;
        GetEngine().GetScenes().LoadScene(kServiceScene, engine::LoadSceneMode::Single);
    }
    if (statusUnloadThis == 1)
    {
        GetEngine().GetScenes().UnloadScene(0);
        // Moving on to 2 makes each 1 good for a single unload request.
        statusUnloadThis = 2;
    }
}

void PrepareForCache::OnDestroy()
{
    // The check keeps a destroyed duplicate from clearing the slot of the instance that holds it.
    if (_instance.Get() == this)
    {
        _instance.Reset();
    }
}

void PrepareForCache::Describe(engine::TypeBuilder<PrepareForCache>& type)
{
    type.Field("targetWait", &PrepareForCache::targetWait).Field("cameraRender", &PrepareForCache::cameraRender);
}

} // namespace game
