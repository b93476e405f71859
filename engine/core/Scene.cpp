/*
 * Owns a scene's root nodes and finds nodes by path.
 */
#include "Scene.h"

namespace engine
{

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : _engine(engine)
    , _name(std::move(name))
    , _buildIndex(buildIndex)
{}

Scene::~Scene() = default;

Node& Scene::CreateNode(std::string name)
{
    auto node = std::make_unique<Node>(std::move(name));
    // Lets the node know its scene before anyone receives it.
    node->_scene = this;
    Node& created = *node;
    _roots.push_back(std::move(node));
    return created;
}

Node* Scene::Find(std::string_view path) const
{
    // "Root/Arm/Hand" splits into "Root" and "Arm/Hand". The first root with a matching name
    // decides; later roots of that name are not tried.
    std::string_view first = path.substr(0, path.find('/'));
    for (const auto& root : _roots)
    {
        if (root->GetName() == first)
        {
            return first.size() == path.size() ? root.get() : root->Find(path.substr(first.size() + 1));
        }
    }
    return nullptr;
}

} // namespace engine
