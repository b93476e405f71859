/*
 * Passes the screen size to and from the current engine's camera system and stores nothing itself.
 */
#include "Screen.h"

#include "CameraSystem.h"

namespace engine
{

int Screen::Width()
{
    return CameraSystem::Get().GetScreenWidth();
}

int Screen::Height()
{
    return CameraSystem::Get().GetScreenHeight();
}

void Screen::SetSize(int width, int height)
{
    CameraSystem::Get().SetScreenSize(width, height);
}

} // namespace engine
