/*
 * Hands out copies of node templates and takes them back for reuse, making a new copy only when no
 * live idle one is queued. The static calls find the one instance and work on its dictionary of
 * pools; a shared map records which pool each handed-out copy came from, so a return can find the
 * pool from the copy alone. Start claims the instance and, with autoInit on, sets up the pools,
 * after which prewarming fills the declared ones over several frames. New copies enter through the
 * same queue as returned ones.
 */
#include "EasyPool.h"

#include "Async.h"
#include "PrefabModule.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace game
{

void EasyPool::Pool::Describe(engine::TypeBuilder<Pool>& type)
{
    type.Field("poolId", &Pool::poolId)
        .Field("template", &Pool::templateId)
        .Field("defaultParent", &Pool::defaultParent)
        .Field("prewarm", &Pool::prewarm)
        .Field("autoActive", &Pool::autoActive);
}

engine::Node* EasyPool::Get(std::string_view poolId, engine::Node* parent)
{
    EasyPool* pool = Instance();
    if (pool == nullptr)
    {
        return nullptr;
    }
    engine::Node* copy = pool->GetFromPool(poolId, parent);
    if (copy != nullptr)
    {
        // emplace leaves an existing entry alone, so a reused copy keeps its first record.
        _map.emplace(copy->GetInstanceID(), std::string(poolId));
    }
    return copy;
}

engine::Node* EasyPool::Get(const engine::NodeTemplate& sample, engine::Node* parent)
{
    EasyPool* pool = Instance();
    if (pool == nullptr)
    {
        return nullptr;
    }
    pool->AddPool(sample);
    return Get(GetId(sample), parent);
}

engine::Node* EasyPool::GetOrLoad(const std::string& id, engine::Node* parent, std::string& error)
{
    // True only with a live idle copy, so an existing but drained pool goes through the template
    // load below, where AddPool reuses the pool filed under the template's id.
    if (CheckExistPoolId(id))
    {
        return Get(id, parent);
    }
    EasyPool* pool = Instance();
    if (pool == nullptr)
    {
        return nullptr;
    }
    const engine::NodeTemplate* source = pool->GetEngine().GetAssets().LoadTemplate(id, &error);
    return source ? Get(*source, parent) : nullptr;
}

PrefabModule* EasyPool::GetModule(const std::string& id, engine::Node* parent, std::string& error)
{
    if (Instance() == nullptr)
    {
        PrefabModule* module = PrefabModule::Load(id, parent);
        if (module == nullptr)
        {
            error = "no module template '" + id + "'";
        }
        return module;
    }
    engine::Node* copy = GetOrLoad(id, parent, error);
    // `error` must come in empty: any text in it is taken as a failed load, even when a pooled
    // copy was found.
    if (!error.empty())
    {
        error = "no template '" + id + "': " + error;
        return nullptr;
    }
    PrefabModule* module = copy ? copy->GetComponent<PrefabModule>() : nullptr;
    if (copy != nullptr && module == nullptr)
    {
        error = "template '" + id + "' has no PrefabModule on its root";
        copy->SetActive(false);
        Return(copy);
    }
    return module;
}

void EasyPool::ReturnOrDestroy(engine::Node& copy)
{
    copy.SetActive(false);
    if (Instance() != nullptr && _map.contains(copy.GetInstanceID()))
    {
        Return(&copy);
        return;
    }
    copy.GetEngine().Destroy(&copy);
}

void EasyPool::Return(engine::Node* go, std::optional<float> delaySecs, std::function<void()> callBack)
{
    // These early exits, and the one for an unrecorded copy, also skip `callBack`.
    if (go == nullptr || !go->IsAlive() || Instance() == nullptr)
    {
        return;
    }
    auto recorded = _map.find(go->GetInstanceID());
    if (recorded == _map.end())
    {
        return;
    }
    std::string poolId = recorded->second;
    std::string delayId = std::to_string(go->GetInstanceID());
    // The step may run later, so it holds a reference that reads null once the copy is destroyed,
    // and it looks the instance up again. `callBack` runs even if either is gone by then.
    auto step = [copy = engine::Ref<engine::Node>(go), poolId, callBack = std::move(callBack)] {
        if (EasyPool* pool = Instance())
        {
            pool->ReturnToPool(poolId, copy.Get());
        }
        if (callBack)
        {
            callBack();
        }
    };
    if (!delaySecs)
    {
        // A return scheduled earlier would otherwise take the copy back from its next user.
        Async::Kill(delayId);
        step();
        return;
    }
    Async::Call(std::move(step), *delaySecs, delayId);
}

bool EasyPool::CheckExistPoolId(std::string_view poolId)
{
    EasyPool* instance = Instance();
    Pool* pool = instance ? instance->GetPool(poolId) : nullptr;
    if (pool == nullptr)
    {
        return false;
    }
    // Only dead heads are dropped; the loop stops at the first live copy, so [dead, live, dead]
    // becomes [live, dead].
    while (!pool->lstPrefab.empty() && !pool->lstPrefab.front())
    {
        pool->lstPrefab.pop_front();
    }
    return !pool->lstPrefab.empty();
}

std::map<std::string, int> EasyPool::CountCopies()
{
    std::map<std::string, int> counts;
    if (EasyPool* instance = Instance())
    {
        for (const auto& [id, pool] : instance->_poolDictionary)
        {
            counts[id] = static_cast<int>(
                std::count_if(pool->made.begin(), pool->made.end(), [](const auto& copy) { return bool(copy); }));
        }
    }
    return counts;
}

void EasyPool::Init()
{
    if (EasyPool* pool = Instance(); pool && !pool->_inited)
    {
        pool->InitPool(pool->templates);
    }
}

EasyPool::Pool* EasyPool::AddPool(const engine::NodeTemplate& sample)
{
    std::string id = GetId(sample);
    if (Pool* existing = GetPool(id))
    {
        return existing;
    }
    auto pool = std::make_unique<Pool>();
    pool->poolId = id;
    pool->templateId = id;
    // The pool keeps a pointer to the template, not a copy, so `sample` must outlive the pool.
    pool->source = &sample;
    Pool& added = *pool;
    _poolDictionary.emplace(std::move(id), std::move(pool));
    return &added;
}

void EasyPool::AddObject(std::string_view poolId, int count, engine::Node* parent)
{
    Pool* pool = GetPool(poolId);
    if (pool == nullptr || pool->source == nullptr)
    {
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        engine::Node* copy = GetEngine().Instantiate(*pool->source, parent);
        if (copy == nullptr)
        {
            return; // a bad template; Instantiate logged the file and field
        }
        // Destroyed copies are dropped as new ones are added, which keeps `made` from growing with
        // dead entries.
        std::erase_if(pool->made, [](const engine::Ref<engine::Node>& made) { return !made; });
        pool->made.emplace_back(copy);
        // The new copy is queued as if returned, so it is marked idle and, with autoActive,
        // switched off until GetFromPool takes it.
        ReturnToPool(poolId, copy);
    }
}

engine::Node* EasyPool::GetFromPool(std::string_view poolId, engine::Node* parent)
{
    Pool* pool = GetPool(poolId);
    if (pool == nullptr)
    {
        return nullptr;
    }
    if (parent == nullptr)
    {
        parent = pool->defaultParent.Get();
    }
    engine::Node* copy = nullptr;
    // The first pass searches the queue; the second makes one copy and searches again. With a
    // queue of two destroyed copies, pass 0 pops both, then pass 1 adds one and takes it. If none
    // can be made, the result is null.
    for (int attempt = 0; attempt < 2 && copy == nullptr; ++attempt)
    {
        if (attempt == 1)
        {
            AddObject(poolId, 1, parent);
        }
        while (copy == nullptr && !pool->lstPrefab.empty())
        {
            engine::Ref<engine::Node> head = pool->lstPrefab.front();
            pool->lstPrefab.pop_front();
            copy = head.Get();
            if (copy != nullptr)
            {
                // Must go with the pop: a number left in `idle` would make the copy's next return
                // look like a duplicate.
                pool->idle.erase(copy->GetInstanceID());
            }
        }
    }
    if (copy == nullptr)
    {
        return nullptr;
    }
    if (pool->autoActive)
    {
        copy->SetActive(true);
    }
    copy->SetParent(parent, false);
    return copy;
}

void EasyPool::ReturnToPool(std::string_view poolId, engine::Node* objectToReturn)
{
    Pool* pool = GetPool(poolId);
    if (objectToReturn == nullptr || !objectToReturn->IsAlive() || pool == nullptr)
    {
        return;
    }
    if (!pool->idle.insert(objectToReturn->GetInstanceID()).second)
    {
        engine::Log::Warning(
            "EasyPool: " + objectToReturn->GetName() + " is already back in pool " + std::string(poolId) +
            "; the second return is ignored");
        return;
    }
    if (pool->autoActive)
    {
        objectToReturn->SetActive(false);
    }
    pool->lstPrefab.emplace_back(objectToReturn);
}

EasyPool::Pool* EasyPool::GetPool(std::string_view poolId) const
{
    auto found = _poolDictionary.find(poolId);
    return found == _poolDictionary.end() ? nullptr : found->second.get();
}

// Destroys idle copies only; handed-out ones live on and the pools stay registered.
void EasyPool::CleanPool()
{
    for (auto& [id, pool] : _poolDictionary)
    {
        for (const engine::Ref<engine::Node>& copy : pool->lstPrefab)
        {
            if (copy)
            {
                GetEngine().Destroy(copy.Get());
            }
        }
        pool->lstPrefab.clear();
        pool->idle.clear();
    }
}

void EasyPool::InitPool(const std::vector<std::string>& initPrefabs)
{
    if (_inited)
    {
        return;
    }
    // Set-up runs at most once per component, whether Init or Start asks first.
    _inited = true;
    CleanPool();
    engine::AssetStore& assets = GetEngine().GetAssets();
    for (const Pool& declared : prebuiltPools)
    {
        // Only the authored settings are copied; the queue, the idle numbers and `made` start
        // empty.
        auto pool = std::make_unique<Pool>();
        pool->poolId = declared.poolId;
        pool->templateId = declared.templateId;
        pool->defaultParent = declared.defaultParent;
        pool->prewarm = declared.prewarm;
        pool->autoActive = declared.autoActive;
        std::string error;
        pool->source = declared.templateId.empty() ? nullptr : assets.LoadTemplate(declared.templateId, &error);
        if (pool->source == nullptr)
        {
            engine::Log::Error(
                "EasyPool: pool '" + declared.poolId +
                "': field 'template': " + (error.empty() ? std::string("no template named") : error));
        }
        // A pool whose template failed is still registered, but without a source it can make no
        // copies. A repeated poolId replaces the earlier pool.
        _poolDictionary[declared.poolId] = std::move(pool);
    }
    StartRoutine(Prewarm());
    for (const std::string& id : initPrefabs)
    {
        std::string error;
        if (const engine::NodeTemplate* sample = assets.LoadTemplate(id, &error))
        {
            // Declared pools are in place by now, so an id that already has one keeps that pool's
            // settings.
            AddPool(*sample);
        }
        else
        {
            engine::Log::Error("EasyPool: field 'templates': " + error);
        }
    }
}

engine::Routine EasyPool::Prewarm()
{
    // The ids are copied because the routine is suspended between frames, during which the
    // declared list could change.
    std::vector<std::string> ids;
    for (const Pool& declared : prebuiltPools)
    {
        ids.push_back(declared.poolId);
    }
    for (const std::string& id : ids)
    {
        Pool* pool = GetPool(id);
        int count = pool ? pool->prewarm : 0;
        for (int i = 0; i < count; ++i)
        {
            // Looked up again after each wait, as the pool may have been replaced meanwhile.
            // Prewarm counts of 3 and 2 take five waits in all.
            pool = GetPool(id);
            AddObject(id, 1, pool ? pool->defaultParent.Get() : nullptr);
            co_await engine::NextFrame{};
        }
    }
}

void EasyPool::Start()
{
    // A second component removes itself, so the first one's pools and copies stay in use.
    if (EasyPool* current = Instance(); current != nullptr && current != this)
    {
        GetEngine().Destroy(this);
        return;
    }
    _instance = engine::Ref<EasyPool>(this);
    // The component may sit deep in a tree, so the climb finds the top node and the whole tree is
    // kept alive.
    engine::Node* root = &GetNode();
    while (root->GetParent() != nullptr)
    {
        root = root->GetParent();
    }
    GetEngine().GetScenes().KeepAlive(*root);
    if (autoInit && !_inited)
    {
        InitPool(templates);
    }
}

void EasyPool::Describe(engine::TypeBuilder<EasyPool>& type)
{
    type.Field("autoInit", &EasyPool::autoInit)
        .Field("templates", &EasyPool::templates)
        .Field("prebuiltPools", &EasyPool::prebuiltPools);
}

} // namespace game
