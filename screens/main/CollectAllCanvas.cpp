/*
 * Registers the component's single field, the open-view tracker reference, with the type builder.
 */
#include "CollectAllCanvas.h"

#include "ManagementViewStatus.h"

namespace game
{

void CollectAllCanvas::Describe(engine::TypeBuilder<CollectAllCanvas>& type)
{
    type.Field("managementViewStatus", &CollectAllCanvas::managementViewStatus);
}

} // namespace game
