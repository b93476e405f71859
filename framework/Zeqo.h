#pragma once

#include "engine/core/Node.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game
{

/// Static helpers: paths in the app's folders, a seconds time stamp, component searches.
class Zeqo
{
public:
    /// "<persistent data folder>/<path>/<fileName>", creating the folder (with parents) when
    /// `createDir`; creation failures throw std::filesystem::filesystem_error to the caller.
    static std::string GetPersistentPath(const std::string& path, const std::string& fileName, bool createDir);

    static std::string GetPersistent(const std::string& path, const std::string& fileName, bool createDir)
    {
        return GetPersistentPath(path, fileName, createDir);
    }

    /// The same under the app's temporary cache folder.
    static std::string GetTempPath(const std::string& path, const std::string& fileName, bool createDir);

    static std::string GetTemp(const std::string& path, const std::string& fileName, bool createDir)
    {
        return GetTempPath(path, fileName, createDir);
    }

    /// Whole seconds from 2010-01-01 00:00 to the current local date-time, truncated toward zero. Local
    /// time, so it jumps with time zone and daylight-saving changes.
    static int32_t SecondsTS();

    /// The chain from the top down to `child`: `root` (or the topmost node) first, `child` last when
    /// `includeMe`, else its parent.
    static std::vector<engine::Node*> GetParents(engine::Node* child, bool includeMe, engine::Node* root);

    /// The first component of `node` itself that is a T.
    template <class T>
    static T* GetComponent(const engine::Node* node)
    {
        return node ? node->GetComponent<T>() : nullptr;
    }

    /// Every T on `node` and its descendants, inactive ones included, depth first: the node's own
    /// components in order, then each child's subtree in child order.
    template <class T>
    static std::vector<T*> GetComponentsInChildren(const engine::Node* node)
    {
        std::vector<T*> result;
        AppendComponents(node, result);
        return result;
    }

    template <class T>
    static void AppendComponents(const engine::Node* node, std::vector<T*>& result)
    {
        if (node == nullptr)
        {
            return;
        }
        for (const auto& component : node->GetAllComponents())
        {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && component->IsAlive())
            {
                result.push_back(typed);
            }
        }
        for (const auto& child : node->GetChildren())
        {
            AppendComponents(child.get(), result);
        }
    }

    /// Interfaces are searched the same way (dynamic_cast serves both).
    template <class T>
    static void AppendInterface(const engine::Node* node, std::vector<T*>& result)
    {
        AppendComponents(node, result);
    }

    /// Items keyed by `keyOf(item, index)`; missing items and items without a key or with a key seen
    /// before are skipped (the first wins).
    template <class TKey, class TValue>
    static std::map<TKey, TValue>
    ToDictionary(const std::vector<TValue>& list, const std::function<std::optional<TKey>(const TValue&, int)>& keyOf)
    {
        std::map<TKey, TValue> result;
        for (size_t i = 0; i < list.size(); ++i)
        {
            const TValue& item = list[i];
            if constexpr (requires { item == nullptr; })
            {
                if (item == nullptr)
                {
                    continue;
                }
            }
            if (std::optional<TKey> key = keyOf(item, static_cast<int>(i)))
            {
                result.emplace(std::move(*key), item);
            }
        }
        return result;
    }
};

} // namespace game
