#pragma once

#include "Component.h"
#include "Math.h"
#include "Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Scene;

/// A scene object: name, tag, layer, active flag, transform, children and components.
/// A node owns its children and components; a scene owns its root nodes. Create nodes through
/// Scene::CreateNode or Node::CreateChild; destroy them through Engine::Destroy (applied at frame end).
class Node : public Object
{
public:
    explicit Node(std::string name);
    ~Node() override;

    // --- Identity ---
    const std::string& GetName() const override { return _name; }

    void SetName(std::string name) { _name = std::move(name); }

    const std::string& GetTag() const { return _tag; }

    void SetTag(std::string tag) { _tag = std::move(tag); }

    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    int GetLayer() const { return _layer; }

    void SetLayer(int layer) { _layer = layer; }

    Scene* GetScene() const { return _scene; }

    Engine& GetEngine() const;

    // --- Activity ---
    bool IsActiveSelf() const { return _activeSelf; }

    bool IsActiveInHierarchy() const;
    /// Runs Awake/OnEnable or OnDisable of the subtree at once, as the platform does.
    void SetActive(bool active);

    // --- Hierarchy ---
    Node* GetParent() const { return _parent; }

    size_t GetChildCount() const { return _children.size(); }

    Node* GetChild(size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }

    const std::vector<std::unique_ptr<Node>>& GetChildren() const { return _children; }

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    /// Moves this node under `parent` (null: to the root of its scene). With keepWorld the world
    /// placement is kept; otherwise the local placement is.
    void SetParent(Node* parent, bool keepWorld = false);
    Node& CreateChild(std::string name);
    /// A direct child by name, or a descendant by a "a/b/c" path; includes inactive nodes.
    Node* Find(std::string_view path) const;
    /// The path from the scene root, "Root/Child".
    std::string GetPath() const;
    /// The path from `ancestor` (exclusive), or empty when this node is not below it.
    std::string GetPathFrom(const Node& ancestor) const;
    bool IsChildOf(const Node& ancestor) const;

    // --- Transform ---
    Vector3 GetLocalPosition() const { return _localPosition; }

    void SetLocalPosition(Vector3 position) { _localPosition = position; }

    Quaternion GetLocalRotation() const { return _localRotation; }

    void SetLocalRotation(Quaternion rotation) { _localRotation = glm::normalize(rotation); }

    Vector3 GetLocalScale() const { return _localScale; }

    void SetLocalScale(Vector3 scale) { _localScale = scale; }

    Vector3 GetLocalEulerAngles() const { return math::ToEulerDegrees(_localRotation); }

    void SetLocalEulerAngles(Vector3 degrees) { _localRotation = math::FromEulerDegrees(degrees); }

    Vector3 GetPosition() const;
    void SetPosition(Vector3 position);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion rotation);

    Vector3 GetEulerAngles() const { return math::ToEulerDegrees(GetRotation()); }

    void SetEulerAngles(Vector3 degrees) { SetRotation(math::FromEulerDegrees(degrees)); }

    Vector3 GetLossyScale() const;
    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;
    void LookAt(Vector3 target, Vector3 up = math::kUp);
    /// Rotates by Euler degrees about the local axes.
    void Rotate(Vector3 eulerDegrees);
    Matrix4 GetLocalToWorld() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // --- Components ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args)
    {
        auto component = Component::Make<T>(std::forward<Args>(args)...);
        T& added = *component;
        AddComponent(std::move(component));
        return added;
    }

    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const
    {
        for (const auto& component : _components)
        {
            if (component->IsAlive())
            {
                if (auto* typed = dynamic_cast<T*>(component.get()))
                {
                    return typed;
                }
            }
        }
        return nullptr;
    }

    template <class T>
    T& GetOrAddComponent()
    {
        if (T* found = GetComponent<T>())
        {
            return *found;
        }
        return AddComponent<T>();
    }

    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        for (const auto& component : _components)
        {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && component->IsAlive())
            {
                found.push_back(typed);
            }
        }
        return found;
    }

    /// Depth first, this node included.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !IsActiveInHierarchy())
        {
            return nullptr;
        }
        if (T* own = GetComponent<T>())
        {
            return own;
        }
        for (const auto& child : _children)
        {
            if (T* found = child->GetComponentInChildren<T>(includeInactive))
            {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    template <class T>
    T* GetComponentInParent() const
    {
        for (const Node* node = this; node; node = node->_parent)
        {
            if (T* found = node->GetComponent<T>())
            {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return _components; }

private:
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    friend class NodeLoader;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const
    {
        if (!includeInactive && !IsActiveInHierarchy())
        {
            return;
        }
        for (T* own : GetComponents<T>())
        {
            found.push_back(own);
        }
        for (const auto& child : _children)
        {
            child->CollectInChildren(found, includeInactive);
        }
    }

    void SetSceneRecursive(Scene* scene);
    std::unique_ptr<Node> DetachFromOwner();

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroyPending = false;
    Scene* _scene = nullptr;
    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Vector3 _localPosition{0.0f};
    Quaternion _localRotation = math::Identity();
    Vector3 _localScale{1.0f};
};

} // namespace engine
