/*
 * Registers the suggestion's single field, dept, with the type registry.
 */
#include "SuggestInfo.h"

namespace game
{

void SuggestInfo::Describe(engine::TypeBuilder<SuggestInfo>& type)
{
    type.Field("dept", &SuggestInfo::dept);
}

} // namespace game
