#include "DevToolsTypes.h"

#include "CameraCapture.h"
#include "DebugPanelControl.h"
#include "DemoSDKControl.h"
#include "DemoServiceStart.h"
#include "FPSDisplay.h"
#include "MultiTapButton.h"
#include "SRDebugExtend.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

void RegisterDevToolsTypes(engine::TypeRegistry& types)
{
    types.Register<MultiTapButton>("MultiTapButton");
    types.Register<SRDebugExtend>("SRDebugExtend");
    types.Register<DebugPanelControl>("DebugPanelControl");
    types.Register<DemoSDKControl>("DemoSDKControl");
    types.Register<DemoServiceStart>("DemoServiceStart");
    types.Register<quenfold::FPSDisplay>("Quenfold.FPSDisplay");
    types.Register<CameraCapture>("CameraCapture");
}

} // namespace game
