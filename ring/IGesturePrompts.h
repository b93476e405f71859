#pragma once

namespace game
{

/// The tutorial dialog's gesture prompts as the main character reaches them: each made gesture marks its
/// step done.
class IGesturePrompts
{
public:
    virtual ~IGesturePrompts() = default;

    virtual void ShowTutorialTap(bool done) = 0;
    virtual void ShowTutorialSwipeLeft(bool done) = 0;
    virtual void ShowTutorialSwipeRight(bool done) = 0;
    virtual void ShowTutorialSwipeUp(bool done) = 0;
};

} // namespace game
