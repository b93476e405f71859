#pragma once

#include "ActionList.h"
#include "Dynamic.h"
#include "IPrefabModuleLogic.h"
#include "SerializableType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace game
{

class PrefabModule;

/// A named part of a template module: its components (or its node, for a part used as a transform),
/// the first being the part's main one.
struct ElementInfo
{
    std::string id;
    std::vector<engine::Ref<engine::Object>> component;
    /// Type name of the first entry, filled by the authoring tool.
    std::string componentType;

    /// Drops missing entries and repeats (the first occurrence stays, in order).
    void CleanUp();

    static void Describe(engine::TypeBuilder<ElementInfo>& type);
};

/// The logic class a module attaches, and how.
struct PrefabModuleScript
{
    bool autoAttach = false;
    bool autoRef = false;
    bool autoInit = false;
    SerializableType classType;

    /// Adds a component of `classType` to the module's node (it must be a module logic, else
    /// InvalidCastException); none when the name resolves to no class.
    IPrefabModuleLogic* AttachLogic(PrefabModule& module);

    static void Describe(engine::TypeBuilder<PrefabModuleScript>& type);
};

/// Watches the texts of modules for language changes. The framework installs none.
class PrefabModuleLocalizeHook
{
public:
    virtual ~PrefabModuleLocalizeHook() = default;

    ActionList onLocalizeChange;

    virtual void StartWatch(engine::Component* /*target*/, const std::string& /*id*/) {}

    virtual void StopWatch(engine::Component* /*target*/) {}
};

/// A template module: the root component of an authored node tree that lists the tree's named parts, so
/// that code fetches them by id and type instead of walking the hierarchy.
///
///     PrefabModule* view = PrefabModule::Load("ViewMain", &canvas);
///     auto* money = view->GetElementT<engine::ui::Text>("valueTxt");
class PrefabModule : public engine::Behaviour
{
public:
    enum class ConfigKType
    {
        Boolean = 0,
        Float = 1,
        Integer = 2,
        String = 3,
    };

    /// One typed configuration entry.
    struct ConfigKV
    {
        std::string key;
        std::string value;
        ConfigKType type = ConfigKType::Boolean;

        /// Boolean: false for an empty text, "0" and "false" (any case), true otherwise; Float and
        /// Integer: the invariant number, 0 when it does not parse; String: the text.
        Dynamic GetData() const;

        static void Describe(engine::TypeBuilder<ConfigKV>& type);
    };

    /// A text of the module to localise.
    struct LocInfo
    {
        std::string locId;
        engine::Ref<engine::Component> target;

        /// "-", "+", "$", "x", "X": a text made of one of these and a number is no word.
        static const std::set<char> NUMERIC_PREFIX;

        /// The T components under `root` (inactive included) not yet targets of `reuse`, appended to it.
        template <class T>
        static std::vector<LocInfo>
        Scan(engine::Node* root, std::vector<LocInfo> reuse = {}, const std::function<bool(T*)>& validator = nullptr);
        /// "ID_PREFAB_" and the normalised names from `root` (or the top) down to the target; none
        /// without a target.
        std::optional<std::string> GetAutoId(engine::Node* root) const;
        /// Blanks for "-" and "_", upper case, words already in `elementHash` dropped (the others added),
        /// joined without separator.
        static std::string Normalize(const std::string& locId, std::unordered_set<std::string>& elementHash);
        /// False for none, blank, "-", numbers and a numeric prefix followed by a number.
        static bool ShouldLocalized(const std::optional<std::string>& text);

        static void Describe(engine::TypeBuilder<LocInfo>& type);
    };

    using DataChangeCallback = IDataChangeCallback::Callback;

    // --- Authored ---
    std::vector<ConfigKV> config;
    std::vector<ElementInfo> lstElement;
    std::vector<LocInfo> localize;
    PrefabModuleScript script;
    bool logicAttached = false;

    // --- Run time ---
    /// Decoded `config`, built on first use.
    std::optional<std::map<std::string, Dynamic>> cacheConfig;
    /// None unless game code installs one.
    static inline PrefabModuleLocalizeHook* localizeHook = nullptr;

    /// A new copy of the module stored as template `id`, under `parent` (its local placement kept); none
    /// with a warning for an empty id or no such module.
    static PrefabModule* Load(std::string_view id, engine::Node* parent);

    /// The main component of element `id` as T; none for an absent element (warned when `debugLog`), an
    /// element without components (silently) or another type (an error when `debugLog`).
    template <class T>
    T* GetElementT(std::string_view id, bool debugLog = true) const
    {
        const ElementInfo* element = FindElement(id);
        if (element == nullptr)
        {
            if (debugLog)
            {
                LogNotFound(id);
            }
            return nullptr;
        }
        engine::Object* first = element->component.empty() ? nullptr : element->component.front().Get();
        if (first == nullptr)
        {
            return nullptr;
        }
        if (T* typed = dynamic_cast<T*>(first))
        {
            return typed;
        }
        if (debugLog)
        {
            LogCantCast(id, *first, typeid(T));
        }
        return nullptr;
    }

    /// Every entry of element `id` as T, in order (a missing entry stays null); none for an absent
    /// element. An entry of another type throws InvalidCastException.
    template <class T>
    std::optional<std::vector<T*>> GetElementsT(std::string_view id, bool debugLog = true) const
    {
        const ElementInfo* element = FindElement(id);
        if (element == nullptr)
        {
            if (debugLog)
            {
                LogNotFound(id);
            }
            return std::nullopt;
        }
        std::vector<T*> result;
        result.reserve(element->component.size());
        for (const auto& entry : element->component)
        {
            engine::Object* object = entry.Get();
            T* typed = object ? dynamic_cast<T*>(object) : nullptr;
            if (object != nullptr && typed == nullptr)
            {
                ThrowCantCast(*object, typeid(T));
            }
            result.push_back(typed);
        }
        if (debugLog)
        {
            LogEmptyEntries(id, *element);
        }
        return result;
    }

    /// GetElementT with logging for each (out, id) pair, in order.
    template <class T, class... Rest>
    void GetElements(T*& out, std::string_view id, Rest&&... rest) const
    {
        out = GetElementT<T>(id, true);
        if constexpr (sizeof...(Rest) > 0)
        {
            GetElements(std::forward<Rest>(rest)...);
        }
    }

    // --- Configuration ---
    const std::map<std::string, Dynamic>& GetConfig();

    template <class T>
    T GetConfig(const std::string& key, T defaultValue)
    {
        const auto& values = GetConfig();
        auto found = values.find(key);
        return found != values.end() && found->second.Is<T>() ? found->second.Cast<T>() : defaultValue;
    }

    /// Alternating key (text) and value; a trailing key without a value is ignored.
    void OverwriteConfig(const std::vector<Dynamic>& keyValues);

    // --- Logic ---
    IPrefabModuleLogic* AttachLogic(DataChangeCallback onDataChangeCallback = nullptr);

    template <class T>
    T* AttachLogic(DataChangeCallback onDataChangeCallback = nullptr)
    {
        return CastLogic<T>(AttachLogic(std::move(onDataChangeCallback)));
    }

    void AttachLogicAndInit(PrefabModule& module, const Dynamic& initData, DataChangeCallback onDataChangeCallback);
    void SetDataChangeCallback(DataChangeCallback callback);

    IPrefabModuleLogic* GetLogic() const;

    template <class T>
    T* GetLogicT() const
    {
        return CastLogic<T>(GetLogic());
    }

    template <class T>
    T GetLogicData() const
    {
        return DataLogic<T>().GetData();
    }

    template <class T>
    void SetLogicData(T data)
    {
        DataLogic<T>().SetData(std::move(data));
    }

    /// Binds each element to the field of `targetScript` named like its id (registered fields only).
    void AttachRef(engine::Component& targetScript);

    // --- Localisation (does nothing while no hook is installed) ---
    void RefreshLocalize();

    // --- Diagnostics ---
    void DebugGetAllElement() const;

    /// Nothing at run time (an authoring step).
    void CleanUp() {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<PrefabModule>& type);

private:
    const ElementInfo* FindElement(std::string_view id) const;
    /// "name (Node)", the module's node in messages.
    std::string NodeText() const;
    void LogNotFound(std::string_view id) const;
    void LogCantCast(std::string_view id, const engine::Object& found, const std::type_info& wanted) const;
    void LogEmptyEntries(std::string_view id, const ElementInfo& element) const;
    [[noreturn]] static void ThrowCantCast(const engine::Object& found, const std::type_info& wanted);
    void SubscribeLocalize(IPrefabModuleLocalize& localizable);

    template <class T>
    static T* CastLogic(IPrefabModuleLogic* logic)
    {
        if (logic == nullptr)
        {
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(logic);
        if (typed == nullptr)
        {
            throw InvalidCastException("The module's logic is not a " + TypeNameOf(typeid(T)));
        }
        return typed;
    }

    template <class T>
    IPrefabModuleDataLogic<T>& DataLogic() const
    {
        auto* logic = dynamic_cast<IPrefabModuleDataLogic<T>*>(GetLogic());
        if (logic == nullptr)
        {
            throw InvalidCastException("The module has no logic holding " + TypeNameOf(typeid(T)));
        }
        return *logic;
    }

    engine::Ref<engine::Component> _logic;
};

template <class T>
std::vector<PrefabModule::LocInfo>
PrefabModule::LocInfo::Scan(engine::Node* root, std::vector<LocInfo> reuse, const std::function<bool(T*)>& validator)
{
    std::vector<T*> found;
    if (root != nullptr)
    {
        found = root->GetComponentsInChildren<T>(true);
    }
    for (T* component : found)
    {
        if (component == nullptr)
        {
            continue;
        }
        bool listed = false;
        for (const LocInfo& info : reuse)
        {
            listed = listed || info.target.Get() == component;
        }
        if (!listed && (!validator || validator(component)))
        {
            reuse.push_back(LocInfo{.locId = {}, .target = engine::Ref<engine::Component>(component)});
        }
    }
    return reuse;
}

/// Loads template module `id` under its own node when it starts.
class PrefabLoader : public engine::Behaviour
{
public:
    std::string id;
    engine::Ref<PrefabModule> view;

    void Start() override;

    static void Describe(engine::TypeBuilder<PrefabLoader>& type);
};

} // namespace game
