/*
 * Completes the element lists of PrefabModule components in a JSON node tree. Fill starts Walk at
 * the root; Walk visits the nodes top down and hands the fields of each module it meets to
 * FillModule, which uses FindNamed to turn an element id into a node path and component
 * references. Problems gather in one vector passed down the whole walk, so one bad element does
 * not stop the others. FillFile wraps this with reading, parsing and writing.
 */
#include "PrefabElementFiller.h"

#include "engine/core/AtomicFile.h"

#include <map>

namespace game
{
namespace
{

/// The first node named `name` at or below `node`, depth first, with its path from the tree's root.
const nlohmann::json*
FindNamed(const nlohmann::json& node, const std::string& path, const std::string& name, std::string& found)
{
    if (node.value("name", "") == name)
    {
        found = path;
        return &node;
    }
    if (!node.contains("children") || !node["children"].is_array())
    {
        return nullptr;
    }
    for (const nlohmann::json& child : node["children"])
    {
        std::string childName = child.value("name", "");
        // The root's own name is not part of a path: a "Title" under "Panel" under the root is
        // "Panel/Title".
        std::string childPath = path.empty() ? childName : path + "/" + childName;
        if (const nlohmann::json* hit = FindNamed(child, childPath, name, found))
        {
            return hit;
        }
    }
    return nullptr;
}

void FillModule(
    nlohmann::json& node, const std::string& path, nlohmann::json& fields, std::vector<std::string>& problems)
{
    if (!fields.contains("lstElement") || !fields["lstElement"].is_array())
    {
        return;
    }
    for (nlohmann::json& element : fields["lstElement"])
    {
        std::string id = element.value("id", "");
        // Indexing adds a null "component" when the key is missing, so missing, null and empty
        // lists are all filled here. A list that has entries is kept, and only its componentType
        // is set again.
        nlohmann::json& entries = element["component"];
        if (!entries.is_array() || entries.empty())
        {
            std::string targetPath;
            // The search starts at the module's own node, so an id equal to that node's name finds
            // it first.
            const nlohmann::json* target = FindNamed(node, path, id, targetPath);
            if (target == nullptr)
            {
                problems.push_back(
                    "node '" + path + "': element '" + id + "': no node named '" + id + "' below the module");
                continue;
            }
            entries = nlohmann::json::array();
            const nlohmann::json components = target->value("components", nlohmann::json::array());
            std::map<std::string, int> seen;
            // Types are counted in a first pass, because the first of two equal components must
            // already be written by index.
            for (const nlohmann::json& component : components)
            {
                ++seen[component.value("type", "")];
            }
            for (size_t i = 0; i < components.size(); ++i)
            {
                std::string type = components[i].value("type", "");
                nlohmann::json ref = {{"node", targetPath}};
                // Two components of one type on a node are told apart by position.
                if (seen[type] > 1)
                {
                    // The index runs over the node's whole component list, not within one type:
                    // Image, Text, Text gives component "Image", then indexes 1 and 2.
                    ref["componentIndex"] = i;
                }
                else
                {
                    ref["component"] = type;
                }
                entries.push_back(ref);
            }
            if (entries.empty())
            {
                entries.push_back({{"node", targetPath}});
            }
        }
        const nlohmann::json& first = entries.front();
        // A bare node reference has no "component" and gives "Node"; an entry that is not an
        // object gives an empty type.
        element["componentType"] = first.is_object() ? first.value("component", "Node") : "";
    }
}

void Walk(nlohmann::json& node, const std::string& path, std::vector<std::string>& problems)
{
    if (!node.is_object())
    {
        return;
    }
    if (node.contains("components") && node["components"].is_array())
    {
        for (nlohmann::json& component : node["components"])
        {
            if (component.value("type", "") == "PrefabModule" && component.contains("fields"))
            {
                FillModule(node, path, component["fields"], problems);
            }
        }
    }
    if (node.contains("children") && node["children"].is_array())
    {
        for (nlohmann::json& child : node["children"])
        {
            std::string name = child.value("name", "");
            // Children are visited below a module too, so nested modules are filled as well.
            Walk(child, path.empty() ? name : path + "/" + name, problems);
        }
    }
}

} // namespace

std::vector<std::string> PrefabElementFiller::Fill(nlohmann::json& tree)
{
    std::vector<std::string> problems;
    Walk(tree, "", problems);
    return problems;
}

std::vector<std::string> PrefabElementFiller::FillFile(const std::filesystem::path& path)
{
    const std::string name = path.string();
    const std::optional<std::string> text = engine::AtomicFile::Read(path);
    if (!text)
    {
        return {name + ": cannot be read"};
    }
    nlohmann::json tree;
    try
    {
        tree = nlohmann::json::parse(*text);
    }
    catch (const nlohmann::json::exception& error)
    {
        return {name + ": not JSON: " + error.what()};
    }
    std::vector<std::string> problems = Fill(tree);
    for (std::string& problem : problems)
    {
        problem = name + ": " + problem;
    }
    std::string error;
    // Writing dumps the whole tree again with an indent of 2, so the file's own layout is not
    // kept.
    if (problems.empty() && !engine::AtomicFile::Write(path, tree.dump(2) + "\n", &error))
    {
        problems.push_back(name + ": cannot be written: " + error);
    }
    return problems;
}

} // namespace game
