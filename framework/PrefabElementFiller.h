#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace game
{

/// The authoring step of template modules: fills the element lists of an authored node tree from its
/// nodes, so that authors list only the element ids. For every PrefabModule in the tree, an element
/// with no components gets every component of the node named like its id (the first such node below
/// the module, depth first; the node itself when it has none), and each element's `componentType`
/// becomes the type of its first entry. The command `prefab_elements <file>...` runs it on template
/// files and writes them back.
class PrefabElementFiller
{
public:
    /// Fills `tree` in place; returns one problem line per element it could not fill.
    static std::vector<std::string> Fill(nlohmann::json& tree);
    /// Fills the template file at `path`. The file is replaced atomically, and only when every element
    /// was filled: with problems (one line each, naming the file) it stays as it was.
    static std::vector<std::string> FillFile(const std::filesystem::path& path);
};

} // namespace game
