#pragma once

#include <string>

namespace game
{

/// The carried values of the design tables' carried columns: a blank cell takes the last non-blank
/// value of its column. The slots are shared by every table of a kind and never reset between
/// imports, so author the first row of every table in full.
class Vexa_Static
{
public:
    static std::string current_sku_coeficient;
    static std::string current_prefab_id;
    static std::string current_name;
    static std::string current_description;
    static std::string current_tool_id;
};

} // namespace game
