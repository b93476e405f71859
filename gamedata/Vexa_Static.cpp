/*
 * Gives the carried column values their single storage, each starting as an empty string.
 */
#include "Vexa_Static.h"

namespace game
{

std::string Vexa_Static::current_sku_coeficient;
std::string Vexa_Static::current_prefab_id;
std::string Vexa_Static::current_name;
std::string Vexa_Static::current_description;
std::string Vexa_Static::current_tool_id;

} // namespace game
