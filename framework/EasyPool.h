#pragma once

#include "engine/core/AssetStore.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace game
{

class PrefabModule;

/// Pools of reusable copies of node templates, keyed by the template's id. Pools are declared on the
/// component (made ahead of time, one copy per frame) or made on first use by Get(sample). A copy handed
/// out is remembered with its pool, so it can be returned by itself, at once or after a delay.
///
///     engine::Node* car = EasyPool::CheckExistPoolId("Car") ? EasyPool::Get("Car", lot)
///                                                            : EasyPool::Get(*carTemplate, lot);
///     EasyPool::Return(car, 2.0f);
///
/// Every static operation does nothing (none, false) while there is no instance.
class EasyPool : public engine::Behaviour
{
public:
    /// Declared only; the pool never calls it.
    class IPoolable
    {
    public:
        virtual ~IPoolable() = default;
        virtual void OnBeforeGet() = 0;
        virtual void OnAfterReturn() = 0;
    };

    struct Pool
    {
        std::string poolId;
        /// Authored as "template": the template id new copies are made from.
        std::string templateId;
        engine::Ref<engine::Node> defaultParent;
        int prewarm = 0;
        /// Handed-out copies are switched on and returned ones off by the pool.
        bool autoActive = false;

        /// The parsed template; set up from `templateId` or by Get(sample).
        const engine::NodeTemplate* source = nullptr;
        /// Idle copies, oldest first.
        std::deque<engine::Ref<engine::Node>> lstPrefab;
        /// Instance numbers of the copies in `lstPrefab`, so that a copy is never queued twice.
        std::unordered_set<int> idle;
        /// Every copy the pool made, idle or handed out; destroyed ones read null.
        std::vector<engine::Ref<engine::Node>> made;

        static void Describe(engine::TypeBuilder<Pool>& type);
    };

    // --- Authored ---
    bool autoInit = true;
    /// Template ids that get a pool at set-up.
    std::vector<std::string> templates;
    std::vector<Pool> prebuiltPools;

    static EasyPool* Instance() { return _instance.Get(); }

    static engine::Node* Get(std::string_view poolId, engine::Node* parent = nullptr);
    /// Makes the pool of `sample` (not switching copies on or off) when there is none yet.
    static engine::Node* Get(const engine::NodeTemplate& sample, engine::Node* parent = nullptr);
    /// A copy from the pool named `id`, else from the template `id` (its pool made on first use). Null
    /// with `error` saying why when the template cannot be loaded; null with no error without a pool.
    static engine::Node* GetOrLoad(const std::string& id, engine::Node* parent, std::string& error);
    /// A copy of the module template `id`: from its pool as GetOrLoad, or loaded straight when there is
    /// no pool. Null with `error` saying why when the template does not load or its root has no
    /// PrefabModule (such a copy goes back to its pool).
    static PrefabModule* GetModule(const std::string& id, engine::Node* parent, std::string& error);
    /// Switches `copy` off and gives it back to its pool; a copy no pool handed out is destroyed.
    static void ReturnOrDestroy(engine::Node& copy);

    template <class T>
    static T* Get(std::string_view poolId, engine::Node* parent = nullptr)
    {
        engine::Node* copy = Get(poolId, parent);
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    template <class T>
    static T* Get(const engine::NodeTemplate& sample, engine::Node* parent = nullptr)
    {
        engine::Node* copy = Get(sample, parent);
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    /// Puts a handed-out copy back into its pool, then calls `callBack`: at once, or after `delaySecs` real
    /// seconds (a later delayed return of the same copy replaces an earlier one; an immediate return
    /// cancels it). Objects that never came from a pool are left alone. A copy already back in its pool
    /// stays queued once (the second return is ignored with a warning).
    static void
    Return(engine::Node* go, std::optional<float> delaySecs = std::nullopt, std::function<void()> callBack = nullptr);

    /// True when the pool exists and a live idle copy heads its queue (destroyed heads are dropped).
    static bool CheckExistPoolId(std::string_view poolId);

    static std::string GetId(const engine::NodeTemplate& sample) { return sample.id; }

    /// The live copies of each pool, idle or handed out, by pool id (empty while there is no instance).
    static std::map<std::string, int> CountCopies();

    /// Sets up the pools now (for an instance whose `autoInit` is off).
    static void Init();

    /// The pool of every copy ever handed out, by instance number; entries stay for the run.
    static const std::unordered_map<int, std::string>& Map() { return _map; }

    // --- Internal operations ---
    Pool* AddPool(const engine::NodeTemplate& sample);
    void AddObject(std::string_view poolId, int count, engine::Node* parent);
    engine::Node* GetFromPool(std::string_view poolId, engine::Node* parent);
    void ReturnToPool(std::string_view poolId, engine::Node* objectToReturn);

    bool CheckExistPool(std::string_view poolId) const { return GetPool(poolId) != nullptr; }

    Pool* GetPool(std::string_view poolId) const;

    std::deque<engine::Ref<engine::Node>>* GetListPrefab(Pool& pool) { return &pool.lstPrefab; }

    void CleanPool();
    void InitPool(const std::vector<std::string>& initPrefabs);

    bool IsInited() const { return _inited; }

    void Start() override;

    static void Describe(engine::TypeBuilder<EasyPool>& type);

private:
    engine::Routine Prewarm();

    static inline engine::Ref<EasyPool> _instance;
    static inline std::unordered_map<int, std::string> _map;

    bool _inited = false;
    std::map<std::string, std::unique_ptr<Pool>, std::less<>> _poolDictionary;
};

} // namespace game
