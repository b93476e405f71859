#include "GymDeptDump.h"

#include "gym/DeptManager.h"
#include "gym/Vexa_Controller.h"

namespace app
{

void GymDeptDump::Write(nlohmann::json& dump)
{
    game::Vexa_Controller* root = game::Vexa_Controller::instance();
    game::DeptManager* departments = root ? root->deptManager.Get() : nullptr;
    if (departments != nullptr)
    {
        dump["gym"]["departments"] = departments->DumpState();
    }
}

} // namespace app
