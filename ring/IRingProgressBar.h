#pragma once

namespace game
{

class VisualState;

/// The ring screen as the battle manager sees it: the in-battle round bar it forces at the boss phase.
class IRingProgressBar
{
public:
    virtual ~IRingProgressBar() = default;

    /// Null while the screen has no bar.
    virtual VisualState* progressInGameBar() = 0;
};

} // namespace game
