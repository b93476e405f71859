/*
 * Keeps the node tree and derives world placement from local values. Each attached node is owned
 * by one unique_ptr, in its parent's _children or the scene's _roots, while _parent and _scene are
 * plain back pointers that must change along with it. World values are not cached: each query
 * walks up the parents. When a change alters whether a node is effectively active, the engine is
 * told to activate or deactivate the subtree.
 */
#include "Node.h"

#include "Engine.h"
#include "Log.h"
#include "Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine
{

Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() = default;

Engine& Node::GetEngine() const
{
    // Needs a node that is already in a scene; _scene is null after construction until the node is
    // linked.
    return _scene->GetEngine();
}

bool Node::IsActiveInHierarchy() const
{
    for (const Node* node = this; node; node = node->_parent)
    {
        if (!node->_activeSelf)
        {
            return false;
        }
    }
    return true;
}

void Node::SetActive(bool active)
{
    if (_activeSelf == active)
    {
        return;
    }
    // Compares the effective state before and after. Under an inactive parent only the flag
    // changes, and the engine is not called.
    bool wasActive = IsActiveInHierarchy();
    _activeSelf = active;
    bool isActive = IsActiveInHierarchy();
    if (!wasActive && isActive)
    {
        GetEngine().ActivateSubtree(*this);
    }
    else if (wasActive && !isActive)
    {
        GetEngine().DeactivateSubtree(*this);
    }
}

int Node::GetSiblingIndex() const
{
    const auto& siblings = _parent ? _parent->_children : _scene->_roots;
    for (size_t i = 0; i < siblings.size(); ++i)
    {
        if (siblings[i].get() == this)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Node::SetSiblingIndex(int index)
{
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    int current = GetSiblingIndex();
    if (current < 0)
    {
        return;
    }
    // The index is the final position, counted after removal. In [A, B, C], moving A to 2 leaves
    // [B, C] and then inserts at the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + index, std::move(self));
}

std::unique_ptr<Node> Node::DetachFromOwner()
{
    // From the back: teardown goes last to first, which makes this constant time.
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    for (auto it = siblings.rbegin(); it != siblings.rend(); ++it)
    {
        if (it->get() == this)
        {
            std::unique_ptr<Node> self = std::move(*it);
            // A reverse iterator's base() points one element further on, so next(it).base() is the
            // slot of `it` itself. That slot is empty by now, so erasing it does not destroy the
            // node.
            siblings.erase(std::next(it).base());
            return self;
        }
    }
    return nullptr;
}

void Node::SetSceneRecursive(Scene* scene)
{
    _scene = scene;
    // Each node stores its own scene pointer, so a move between scenes has to reach the whole
    // subtree.
    for (auto& child : _children)
    {
        child->SetSceneRecursive(scene);
    }
}

void Node::SetParent(Node* parent, bool keepWorld)
{
    if (parent == _parent)
    {
        return;
    }
    // A cycle would leave the nodes owning each other, cut off from the scene's roots.
    if (parent == this || (parent && parent->IsChildOf(*this)))
    {
        Log::Error("Cannot move node '" + _name + "' under itself or one of its children");
        return;
    }
    // Read before detaching, because these values go through the old parent.
    Vector3 worldPosition = GetPosition();
    Quaternion worldRotation = GetRotation();
    Vector3 worldScale = GetLossyScale();
    bool wasActive = IsActiveInHierarchy();

    std::unique_ptr<Node> self = DetachFromOwner();
    // Without a parent the node stays in its current scene; otherwise it joins the parent's, which
    // may be a different one.
    Scene* scene = parent ? parent->_scene : _scene;
    _parent = parent;
    if (parent)
    {
        parent->_children.push_back(std::move(self));
    }
    else
    {
        scene->_roots.push_back(std::move(self));
    }
    SetSceneRecursive(scene);

    if (keepWorld)
    {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent ? parent->GetLossyScale() : Vector3(1.0f);
        // Divides per axis by the parent's size and puts its sign back: world 6 under parent -2
        // gives 6 / 2 * -1 = -3. The lower bound avoids division by zero, and a zero parent axis
        // yields 0.
        _localScale = worldScale / glm::max(glm::abs(parentScale), Vector3(1e-6f)) * glm::sign(parentScale);
    }
    // Checked last, so that the engine is called with the new links and placement in place.
    bool isActive = IsActiveInHierarchy();
    if (!wasActive && isActive)
    {
        GetEngine().ActivateSubtree(*this);
    }
    else if (wasActive && !isActive)
    {
        GetEngine().DeactivateSubtree(*this);
    }
}

Node& Node::CreateChild(std::string name)
{
    auto child = std::make_unique<Node>(std::move(name));
    child->_scene = _scene;
    child->_parent = this;
    // The reference outlives growth of _children, since the vector moves the pointers and not the
    // nodes.
    Node& created = *child;
    _children.push_back(std::move(child));
    return created;
}

Node* Node::Find(std::string_view path) const
{
    const Node* node = this;
    while (!path.empty() && node)
    {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : node->_children)
        {
            // The first child with a matching name is taken, and later ones of the same name are
            // not tried if the rest of the path fails.
            if (child->_name == part)
            {
                next = child.get();
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never leaves this node and returns null, just as a missing part does.
    return const_cast<Node*>(node == this ? nullptr : node);
}

std::string Node::GetPath() const
{
    return _parent ? _parent->GetPath() + "/" + _name : _name;
}

std::string Node::GetPathFrom(const Node& ancestor) const
{
    if (this == &ancestor || !_parent)
    {
        return {};
    }
    if (_parent == &ancestor)
    {
        return _name;
    }
    std::string upper = _parent->GetPathFrom(ancestor);
    // An empty result from above means the ancestor was not found, and is passed down. For
    // Root/A/B from Root, A yields "A" and B yields "A/B".
    return upper.empty() ? std::string() : upper + "/" + _name;
}

bool Node::IsChildOf(const Node& ancestor) const
{
    // Starts at the parent, so a node is not its own child; SetParent tests that case separately.
    for (const Node* node = _parent; node; node = node->_parent)
    {
        if (node == &ancestor)
        {
            return true;
        }
    }
    return false;
}

Matrix4 Node::GetLocalToWorld() const
{
    // Read right to left: scale, then rotation, then translation. The parent's matrix goes on the
    // left to apply after them.
    Matrix4 local = glm::translate(Matrix4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                    glm::scale(Matrix4(1.0f), _localScale);
    return _parent ? _parent->GetLocalToWorld() * local : local;
}

Vector3 Node::TransformPoint(Vector3 local) const
{
    return Vector3(GetLocalToWorld() * Vector4(local, 1.0f));
}

Vector3 Node::InverseTransformPoint(Vector3 world) const
{
    // Needs non-zero scale on each axis up the chain, or the matrix has no inverse.
    return Vector3(glm::inverse(GetLocalToWorld()) * Vector4(world, 1.0f));
}

Vector3 Node::GetPosition() const
{
    // The local position is in the parent's space, so this node's own rotation and scale play no
    // part.
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Node::SetPosition(Vector3 position)
{
    _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
}

Quaternion Node::GetRotation() const
{
    return _parent ? glm::normalize(_parent->GetRotation() * _localRotation) : _localRotation;
}

void Node::SetRotation(Quaternion rotation)
{
    // Solves parent * local = rotation for local, hence the inverse on the left.
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->GetRotation()) * rotation : rotation);
}

Vector3 Node::GetLossyScale() const
{
    // Multiplies axis by axis and ignores rotation: a child turned 90 degrees about z under scale
    // (2, 1, 1) still reports (2, 1, 1).
    return _parent ? _parent->GetLossyScale() * _localScale : _localScale;
}

Vector3 Node::Forward() const
{
    return GetRotation() * math::kForward;
}

Vector3 Node::Right() const
{
    return GetRotation() * math::kRight;
}

Vector3 Node::Up() const
{
    return GetRotation() * math::kUp;
}

void Node::LookAt(Vector3 target, Vector3 up)
{
    Vector3 direction = target - GetPosition();
    // A target at the node's own position gives no direction, so the rotation is kept.
    if (glm::length(direction) > math::kEpsilon)
    {
        SetRotation(math::LookRotation(direction, up));
    }
}

void Node::Rotate(Vector3 eulerDegrees)
{
    // Multiplying on the right turns about the node's own axes; on the left it would use the
    // parent's. Normalising stops rounding errors from building up over repeated calls.
    _localRotation = glm::normalize(_localRotation * math::FromEulerDegrees(eulerDegrees));
}

Component& Node::AddComponent(std::unique_ptr<Component> component)
{
    component->_node = this;
    Component& added = *component;
    _components.push_back(std::move(component));
    // Called once the component has its node and is in the list, so the engine finds it fully
    // attached.
    GetEngine().OnComponentAdded(added);
    return added;
}

} // namespace engine
