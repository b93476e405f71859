/*
 * Gives a node a list of named elements, text config and an optional logic component, and loads
 * such nodes from templates. Load instantiates a template and returns its module; Awake may then
 * attach the logic, which the script creates, binds to the elements through AttachRef and
 * initializes. The logic is remembered in `_logic`, and the parsed config in `cacheConfig`.
 * Localization runs through `localizeHook`: enabling the module watches its targets and subscribes
 * the logic, disabling undoes both, and without a hook these steps are skipped.
 */
#include "PrefabModule.h"

#include "NumberStyles.h"
#include "Zeqo.h"
#include "engine/core/Engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace game
{
namespace
{

// Names a type for cast errors: "Node" for nodes, the registered name for components while an
// engine is current, otherwise the C++ name of the object's dynamic type.
std::string TypeTextOf(const engine::Object& object)
{
    if (dynamic_cast<const engine::Node*>(&object) != nullptr)
    {
        return "Node";
    }
    if (auto* component = dynamic_cast<const engine::Component*>(&object); component && engine::Engine::HasCurrent())
    {
        if (const engine::TypeInfo* info = engine::Engine::Current().GetTypes().TypeOf(*component))
        {
            return info->name;
        }
    }
    return TypeNameOf(typeid(object));
}

std::string Demangle(const char* name)
{
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer that the caller must release with free, hence the
    // deleter. If it fails, the raw name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

std::string CastErrorText(const std::string& from, const std::string& to)
{
    return "Unable to cast object of type '" + from + "' to type '" + to + "'.";
}

std::string Trimmed(std::string_view text)
{
    const char* blanks = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
    {
        return {};
    }
    // A first non-blank exists here, so a last one does too; for " ab " they are 1 and 2, a length
    // of 2.
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

std::string Lower(std::string text)
{
    for (char& c : text)
    {
        // tolower is undefined for most negative values, which a plain char can hold for bytes
        // above 127, hence the unsigned cast.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

/// Whether the template's root lists a PrefabModule (or a registered subclass).
bool RootHasModule(const engine::NodeTemplate& source, const engine::TypeRegistry& types)
{
    const engine::TypeInfo* module = types.Find<PrefabModule>();
    const nlohmann::json& components = source.root.is_object() && source.root.contains("components")
                                           ? source.root["components"]
                                           : nlohmann::json::array();
    if (module == nullptr || !components.is_array())
    {
        return false;
    }
    for (const nlohmann::json& component : components)
    {
        if (component.is_object() && component.contains("type") && component["type"].is_string())
        {
            // The name is resolved through the registry rather than compared as text, so that IsA
            // can accept subclasses. Unknown names are passed over.
            const engine::TypeInfo* info = types.Find(component["type"].get<std::string>());
            if (info != nullptr && info->IsA(*module))
            {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// --- ElementInfo ---

void ElementInfo::CleanUp()
{
    // Drops empty references and keeps the first of equal ones, in order: A, null, B, A becomes A,
    // B.
    std::vector<engine::Ref<engine::Object>> kept;
    for (const auto& entry : component)
    {
        if (!entry)
        {
            continue;
        }
        bool seen = std::any_of(kept.begin(), kept.end(), [&](const auto& other) { return other == entry; });
        if (!seen)
        {
            kept.push_back(entry);
        }
    }
    component = std::move(kept);
}

void ElementInfo::Describe(engine::TypeBuilder<ElementInfo>& type)
{
    type.Field("id", &ElementInfo::id)
        .Field("component", &ElementInfo::component)
        .Field("componentType", &ElementInfo::componentType);
}

// --- PrefabModuleScript ---

IPrefabModuleLogic* PrefabModuleScript::AttachLogic(PrefabModule& module)
{
    const engine::TypeInfo* type = classType.Type();
    if (type == nullptr)
    {
        return nullptr;
    }
    std::unique_ptr<engine::Component> created = type->createComponent ? type->createComponent() : nullptr;
    auto* logic = dynamic_cast<IPrefabModuleLogic*>(created.get());
    // A type without a factory ends here too, since casting null gives null. Throwing before
    // AddComponent leaves the node without a new component, and `created` frees the object.
    if (logic == nullptr)
    {
        throw InvalidCastException("'" + type->name + "' is not a module logic");
    }
    engine::Component& added = module.GetNode().AddComponent(std::move(created));
    // References are bound before Init, so that the logic can already use its fields there.
    if (autoRef)
    {
        module.AttachRef(added);
    }
    if (autoInit)
    {
        logic->Init(module, Dynamic());
    }
    return logic;
}

void PrefabModuleScript::Describe(engine::TypeBuilder<PrefabModuleScript>& type)
{
    type.Field("autoAttach", &PrefabModuleScript::autoAttach)
        .Field("autoRef", &PrefabModuleScript::autoRef)
        .Field("autoInit", &PrefabModuleScript::autoInit)
        .Field("classType", &PrefabModuleScript::classType);
}

// --- ConfigKV ---

Dynamic PrefabModule::ConfigKV::GetData() const
{
    // A number that does not parse gives 0, not an error. A type outside these cases falls out of
    // the switch to the warning and an empty Dynamic.
    switch (type)
    {
    case ConfigKType::Boolean:
    {
        // "false" and "0" read false: the text says so.
        std::string text = Lower(Trimmed(value));
        return !(text.empty() || text == "false" || text == "0");
    }
    case ConfigKType::Float:
    {
        float parsed = 0.0f;
        return NumberStyles::TryParseFloat(value, parsed) ? parsed : 0.0f;
    }
    case ConfigKType::Integer:
    {
        int parsed = 0;
        return NumberStyles::TryParseInt(value, parsed) ? parsed : 0;
    }
    case ConfigKType::String:
        return value;
    }
    engine::Log::Warning("Unsupported data type: " + std::to_string(static_cast<int>(type)));
    return Dynamic();
}

void PrefabModule::ConfigKV::Describe(engine::TypeBuilder<ConfigKV>& type)
{
    type.Field("key", &ConfigKV::key).Field("value", &ConfigKV::value).Field("type", &ConfigKV::type);
}

// --- LocInfo ---

const std::set<char> PrefabModule::LocInfo::NUMERIC_PREFIX = {'-', '+', '$', 'x', 'X'};

std::optional<std::string> PrefabModule::LocInfo::GetAutoId(engine::Node* root) const
{
    engine::Component* component = target.Get();
    if (component == nullptr)
    {
        return std::nullopt;
    }
    // Seeded with the words of the prefix so that node names do not repeat them; Normalize adds
    // the words it uses, so later names skip them. If GetParents yields "ID_Shop-Panel" and then
    // "Shop Title", the parts are SHOPPANEL and TITLE, and the id is ID_PREFAB_SHOPPANEL_TITLE.
    std::unordered_set<std::string> used = {"ID", "PREFAB"};
    std::string id = "ID_PREFAB_";
    bool first = true;
    for (engine::Node* node : Zeqo::GetParents(&component->GetNode(), true, root))
    {
        std::string part = Normalize(node->GetName(), used);
        // A name whose words were all used before adds nothing, not even an underscore.
        if (part.empty())
        {
            continue;
        }
        id += (first ? "" : "_") + part;
        first = false;
    }
    return id;
}

std::string PrefabModule::LocInfo::Normalize(const std::string& locId, std::unordered_set<std::string>& elementHash)
{
    std::string spaced = locId;
    for (char& c : spaced)
    {
        c = (c == '-' || c == '_') ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    std::istringstream words(spaced);
    std::string word;
    std::string joined;
    while (words >> word)
    {
        if (elementHash.insert(word).second)
        {
            joined += word;
        }
    }
    return joined;
}

// Blank texts, a lone dash and numbers are not localized, nor is a number behind one prefix
// character: "x12" does not parse, but "12" does, so the result is false. "Level 3" gives true.
bool PrefabModule::LocInfo::ShouldLocalized(const std::optional<std::string>& text)
{
    if (!text)
    {
        return false;
    }
    std::string trimmed = Trimmed(*text);
    float number = 0.0f;
    if (trimmed.empty() || trimmed == "-" || NumberStyles::TryParseFloat(trimmed, number))
    {
        return false;
    }
    if (NUMERIC_PREFIX.contains(trimmed.front()) && NumberStyles::TryParseFloat(trimmed.substr(1), number))
    {
        return false;
    }
    return true;
}

void PrefabModule::LocInfo::Describe(engine::TypeBuilder<LocInfo>& type)
{
    type.Field("locId", &LocInfo::locId).Field("target", &LocInfo::target);
}

// --- PrefabModule ---

PrefabModule* PrefabModule::Load(std::string_view id, engine::Node* parent)
{
    if (id.empty())
    {
        engine::Log::Warning("PrefabModule:: Id shouldn't be null or empty!");
        return nullptr;
    }
    if (!engine::Engine::HasCurrent())
    {
        return nullptr;
    }
    engine::Engine& engine = engine::Engine::Current();
    const engine::NodeTemplate* source = nullptr;
    // The asset store refuses ids with separators or "..", so an id never leaves the templates folder.
    if (engine::AssetStore::IsSafeId(id))
    {
        std::string error;
        source = engine.GetAssets().LoadTemplate(id, &error);
        std::error_code ignored;
        // A null template has two causes, told apart by the file: one that exists but does not
        // load is an error, while an absent one falls through to the warning below. The error_code
        // overload reports failures without throwing.
        if (source == nullptr && std::filesystem::exists(engine.GetAssets().PathOf("templates", id, ".json"), ignored))
        {
            engine::Log::Error(error);
            return nullptr;
        }
    }
    // Checked before Instantiate, so that a template without a module leaves no stray copy under
    // the parent.
    if (source == nullptr || !RootHasModule(*source, engine.GetTypes()))
    {
        engine::Log::Warning("Prefab module not found: " + std::string(id));
        return nullptr;
    }
    engine::Node* copy = engine.Instantiate(*source, parent);
    return copy ? copy->GetComponent<PrefabModule>() : nullptr;
}

const ElementInfo* PrefabModule::FindElement(std::string_view id) const
{
    for (const ElementInfo& element : lstElement)
    {
        if (element.id == id)
        {
            return &element;
        }
    }
    return nullptr;
}

std::string PrefabModule::NodeText() const
{
    return GetNode().GetName() + " (Node)";
}

void PrefabModule::LogNotFound(std::string_view id) const
{
    engine::Log::Warning(NodeText() + " : elementId " + std::string(id) + " not found!");
}

void PrefabModule::LogCantCast(std::string_view id, const engine::Object& found, const std::type_info& wanted) const
{
    std::string from = TypeTextOf(found);
    std::string to = TypeNameOf(wanted);
    engine::Log::Error(
        GetNode().GetName() + " Can't Cast _ Element Name " + std::string(id) + " from type " + from + " to " + to +
        "\n " + CastErrorText(from, to));
}

void PrefabModule::LogEmptyEntries(std::string_view id, const ElementInfo& element) const
{
    // An empty list gets one warning for the element; a filled list gets one for each null entry,
    // with its index.
    if (element.component.empty())
    {
        engine::Log::Warning(NodeText() + " with elementId: " + std::string(id) + " should not be empty []");
        return;
    }
    for (size_t i = 0; i < element.component.size(); ++i)
    {
        if (!element.component[i])
        {
            engine::Log::Warning(
                NodeText() + " with elementId " + std::string(id) + " has null element at index: " + std::to_string(i));
        }
    }
}

void PrefabModule::ThrowCantCast(const engine::Object& found, const std::type_info& wanted)
{
    throw InvalidCastException(CastErrorText(TypeTextOf(found), TypeNameOf(wanted)));
}

const std::map<std::string, Dynamic>& PrefabModule::GetConfig()
{
    // Built on the first call and then kept, so later changes to `config` do not show in the map.
    if (!cacheConfig)
    {
        cacheConfig.emplace();
        for (const ConfigKV& entry : config)
        {
            // Keys are unique within a module; should one repeat, the first entry counts.
            cacheConfig->emplace(entry.key, entry.GetData());
        }
    }
    return *cacheConfig;
}

void PrefabModule::OverwriteConfig(const std::vector<Dynamic>& keyValues)
{
    // Makes sure the cache exists before it is dereferenced below. Overwrites go into the cache
    // alone; `config` keeps its authored texts.
    GetConfig();
    // Items are taken in pairs. A trailing key without a value is ignored, and a pair whose key is
    // not a string is skipped, so five items set at most two keys.
    for (size_t i = 0; i + 1 < keyValues.size(); i += 2)
    {
        if (keyValues[i].Is<std::string>())
        {
            (*cacheConfig)[keyValues[i].Cast<std::string>()] = keyValues[i + 1];
        }
    }
}

IPrefabModuleLogic* PrefabModule::GetLogic() const
{
    return dynamic_cast<IPrefabModuleLogic*>(_logic.Get());
}

// Looks for the logic already referenced, then for one carried by the node, and creates one when
// neither is found, so that repeated calls do not add a second component.
IPrefabModuleLogic* PrefabModule::AttachLogic(DataChangeCallback onDataChangeCallback)
{
    if (script.classType.fullTypeName.empty())
    {
        return nullptr;
    }
    if (IPrefabModuleLogic* existing = GetLogic())
    {
        return existing;
    }
    IPrefabModuleLogic* logic = nullptr;
    if (logicAttached)
    {
        // A copy of a module whose logic was attached before carries the logic component already.
        for (const auto& component : GetNode().GetAllComponents())
        {
            // IsAlive is tested first so that a dead component is not picked. Without a match
            // `logic` ends up null, and a new one is created below.
            if (component->IsAlive() && (logic = dynamic_cast<IPrefabModuleLogic*>(component.get())) != nullptr)
            {
                break;
            }
        }
        if (logic == nullptr)
        {
            engine::Log::Warning("Something wrong - attached logic is null?");
        }
    }
    if (logic == nullptr)
    {
        logic = script.AttachLogic(*this);
        if (logic == nullptr)
        {
            return nullptr;
        }
    }
    // Set before the callback step, because SetDataChangeCallback finds the logic through
    // `_logic`.
    _logic = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(logic));
    logicAttached = true;
    if (localizeHook != nullptr)
    {
        if (auto* localizable = dynamic_cast<IPrefabModuleLocalize*>(logic))
        {
            SubscribeLocalize(*localizable);
            RefreshLocalize();
            // Called directly so that a newly attached logic is brought up to date without waiting
            // for the next change.
            localizable->OnLocalizeChange();
        }
    }
    if (onDataChangeCallback)
    {
        SetDataChangeCallback(std::move(onDataChangeCallback));
    }
    return logic;
}

void PrefabModule::AttachLogicAndInit(
    PrefabModule& module, const Dynamic& initData, DataChangeCallback onDataChangeCallback)
{
    // Attached without the callback, which is handed on after Init. With autoInit on, a newly
    // created logic has already had an Init with empty data by then.
    IPrefabModuleLogic* logic = AttachLogic();
    if (logic == nullptr)
    {
        return;
    }
    logic->Init(module, initData);
    if (onDataChangeCallback)
    {
        SetDataChangeCallback(std::move(onDataChangeCallback));
    }
}

void PrefabModule::SetDataChangeCallback(DataChangeCallback callback)
{
    IPrefabModuleLogic* logic = GetLogic();
    if (logic == nullptr)
    {
        engine::Log::Warning("SetDataChange Callback only works after attach logic!");
        return;
    }
    // A logic that takes no callbacks is passed over silently. An empty callback is ignored too,
    // so it does not clear an earlier one.
    if (auto* receiver = dynamic_cast<IDataChangeCallback*>(logic); receiver && callback)
    {
        receiver->SetDataChangeCallback(std::move(callback));
    }
}

// Binds elements to the fields of `targetScript` named like their ids, by trial. The first entry
// is read into the field as one reference, then the field is written out and its objects are
// compared with what was meant. If that does not match, the list of all entries is tried the same
// way; if that fails too, the old value is put back. A read without errors is not enough, because
// the comparison must also show that the field holds the entries.
void PrefabModule::AttachRef(engine::Component& targetScript)
{
    engine::Engine& engine = GetEngine();
    const engine::TypeInfo* info = engine.GetTypes().TypeOf(targetScript);
    if (info == nullptr)
    {
        return;
    }
    void* object = info->fromComponent(&targetScript);
    // What the field refers to now, as the objects of its written form.
    auto heldObjects = [object](const engine::FieldInfo& field, nlohmann::json& written) {
        std::vector<engine::Object*> externals;
        engine::WriteContext context{.root = nullptr, .externals = &externals};
        written = field.write(object, context);
        return externals;
    };
    std::unordered_set<std::string> bound;
    for (const ElementInfo& element : lstElement)
    {
        const engine::FieldInfo* field = info->FindField(element.id);
        // The first element of an id answers, as for lookups.
        if (field == nullptr || element.component.empty() || !bound.insert(element.id).second)
        {
            continue;
        }
        nlohmann::json before;
        std::vector<engine::Object*> beforeObjects = heldObjects(*field, before);

        // As one reference (a node field takes the entry's node), then as a list of all entries.
        engine::Object* first = element.component.front().Get();
        if (field->type == std::type_index(typeid(engine::Ref<engine::Node>)))
        {
            auto* component = dynamic_cast<engine::Component*>(first);
            // An entry that is itself a node fails the component cast and is used as it is.
            first = component ? &component->GetNode() : first;
        }
        std::vector<engine::Object*> single = {first};
        engine::ReadContext singleContext;
        singleContext.externals = &single;
        field->read(object, {{"external", 0}}, singleContext);
        nlohmann::json written;
        // The object test tells a single reference from a list holding the same one object; a list
        // field goes on to the second attempt.
        if (singleContext.errors.empty() && heldObjects(*field, written) == single && written.is_object())
        {
            continue;
        }
        std::vector<engine::Object*> all;
        nlohmann::json list = nlohmann::json::array();
        for (const auto& entry : element.component)
        {
            // The index is taken before the entry is pushed, so it names the slot the entry is
            // about to fill: three entries get 0, 1 and 2.
            list.push_back({{"external", all.size()}});
            all.push_back(entry.Get());
        }
        engine::ReadContext listContext;
        listContext.externals = &all;
        field->read(object, list, listContext);
        if (listContext.errors.empty() && heldObjects(*field, written) == all)
        {
            continue;
        }
        // Either attempt may have changed the field. The external indexes in `before` refer to
        // `beforeObjects`, so the two must be used together.
        engine::ReadContext restore;
        restore.externals = &beforeObjects;
        field->read(object, before, restore);
        engine::Log::Warning("Not yet supported: " + Demangle(field->type.name()) + " --> " + element.id);
    }
}

void PrefabModule::SubscribeLocalize(IPrefabModuleLocalize& localizable)
{
    Action changed(&localizable, &IPrefabModuleLocalize::OnLocalizeChange);
    // AttachLogic and OnEnable can both subscribe the same logic; removing first keeps it to one
    // subscription. `localizeHook` is dereferenced unchecked, so callers must test it first.
    localizeHook->onLocalizeChange.Remove(changed);
    localizeHook->onLocalizeChange.Add(changed);
}

void PrefabModule::RefreshLocalize()
{
    if (localizeHook == nullptr)
    {
        return;
    }
    for (const LocInfo& info : localize)
    {
        if (engine::Component* target = info.target.Get())
        {
            localizeHook->StartWatch(target, info.locId);
        }
    }
}

void PrefabModule::DebugGetAllElement() const
{
    engine::Log::Info("DebugGetAllElement----------------------->");
    for (const ElementInfo& element : lstElement)
    {
        engine::Log::Info(element.id + " ___ " + element.componentType);
    }
}

void PrefabModule::Awake()
{
    if (script.autoAttach)
    {
        AttachLogic();
    }
}

void PrefabModule::OnEnable()
{
    if (localizeHook == nullptr)
    {
        return;
    }
    RefreshLocalize();
    // GetLogic may give null and the cast passes it on, so a module without logic still has its
    // targets watched.
    if (auto* localizable = dynamic_cast<IPrefabModuleLocalize*>(GetLogic()))
    {
        SubscribeLocalize(*localizable);
        localizable->OnLocalizeChange();
    }
}

void PrefabModule::OnDisable()
{
    if (localizeHook == nullptr)
    {
        return;
    }
    for (const LocInfo& info : localize)
    {
        if (engine::Component* target = info.target.Get())
        {
            localizeHook->StopWatch(target);
        }
    }
    if (auto* localizable = dynamic_cast<IPrefabModuleLocalize*>(GetLogic()))
    {
        // The Action is built from the same object and method as in SubscribeLocalize, so that it
        // matches the one added there; change both together.
        localizeHook->onLocalizeChange.Remove(Action(localizable, &IPrefabModuleLocalize::OnLocalizeChange));
    }
}

void PrefabModule::Describe(engine::TypeBuilder<PrefabModule>& type)
{
    // `logicAttached` is described but `_logic` is not, so the flag can be set while the reference
    // is empty. AttachLogic handles that case by searching the node's components.
    type.Field("config", &PrefabModule::config)
        .Field("lstElement", &PrefabModule::lstElement)
        .Field("localize", &PrefabModule::localize)
        .Field("script", &PrefabModule::script)
        .Field("logicAttached", &PrefabModule::logicAttached);
}

// --- PrefabLoader ---

void PrefabLoader::Start()
{
    // The loaded copy goes under this loader's own node. When Load fails, `view` is built from
    // null.
    view = engine::Ref<PrefabModule>(PrefabModule::Load(id, &GetNode()));
}

void PrefabLoader::Describe(engine::TypeBuilder<PrefabLoader>& type)
{
    type.Field("id", &PrefabLoader::id);
}

} // namespace game
