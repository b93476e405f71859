#include "GymVisitDump.h"

#include "engine/core/Engine.h"
#include "gym/Vexa_Controller.h"
#include "gym/VisitRecord.h"

namespace app
{

void GymVisitDump::Write(nlohmann::json& dump, engine::Engine& engine)
{
    game::Vexa_Controller* root = game::Vexa_Controller::instance();
    const game::VisitRecord* record = root ? root->visitRecord.Get() : nullptr;
    if (record == nullptr)
    {
        return;
    }
    nlohmann::json& visits = dump["gym"]["visits"];
    visits = record->DumpState();
    visits["timeScale"] = engine.GetTime().TimeScale();
}

} // namespace app
