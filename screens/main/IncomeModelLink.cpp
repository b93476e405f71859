#include "IncomeModelLink.h"

namespace game
{

void IncomeModelLink::UpdateInfo()
{
    if (updateInfo)
    {
        updateInfo();
    }
}

ManagementFigures IncomeModelLink::Read()
{
    return read ? read() : ManagementFigures{};
}

} // namespace game
