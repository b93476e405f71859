/*
 * Gives code one shared set of integer animator hashes, plus a table for going through them by
 * name. The fields are only declared here; their values are computed in the source file during
 * static initialization. Most code would use a field directly, while kAll serves code that has to
 * link a hash back to its text or visit the whole set. The fields are const and nothing is created
 * per object, so no instance of the class is needed.
 */
#pragma once

#include <array>
#include <string_view>

namespace game
{

/// The animator hashes of every state and parameter name that code uses, computed once with the
/// animator's own string-to-hash. Where the field name differs from the hashed name, the hashed name
/// is the one the animator data holds (misspellings included).
class AnimHash
{
public:
    // No value is given in the header, so the compiler cannot treat these fields as constant
    // expressions: they do not work as switch case labels or template arguments, and comparisons
    // need `==`. Each one needs exactly one definition in the source file. Since kAll takes its
    // address, a missing definition shows up as a link error.
    static const int CrossLeft;
    static const int CrossRight;
    static const int CrossHitTrigger;
    static const int Hook;
    static const int HookHitTrigger;
    static const int Jab;
    static const int JabHitTrigger;
    static const int VictoryTrigger;
    static const int KnockedOutTrigger;
    static const int defeat;
    static const int taunt;
    static const int talking;
    static const int victory;
    static const int JabTrigger;
    static const int CrossRightTrigger;
    static const int CrossLeftTrigger;
    static const int HookTrigger;
    static const int IdleTrigger;
    static const int WalkTrigger;
    static const int Walk;
    static const int Jumping_2;
    static const int Jump2;
    static const int Big_Jump;
    static const int Jumping_Over_Into_Combat;
    static const int Jumping;
    static const int Jumping_1;
    static const int Show;
    static const int Work;
    static const int Idle;
    static const int running;
    static const int Hide;
    static const int Hide_Function;
    static const int _isShow;
    static const int _isHide;
    // Not interchangeable with _isOpen on the next line, which is the hash of another string.
    static const int IsOpen;
    static const int _isOpen;
    static const int Run;
    static const int trigger_male_idle;
    static const int trigger_male_walk;
    static const int trigger_female_idle;
    static const int trigger_female_walk;
    static const int trigger_idle_happy;
    // In pose_rGG_NN, GG selects one of six groups and NN runs from 01 to 10 within it. The
    // group's word appears only in the hashed name.
    static const int pose_r01_01;
    static const int pose_r01_02;
    static const int pose_r01_03;
    static const int pose_r01_04;
    static const int pose_r01_05;
    static const int pose_r01_06;
    static const int pose_r01_07;
    static const int pose_r01_08;
    static const int pose_r01_09;
    static const int pose_r01_10;
    static const int pose_r02_01;
    static const int pose_r02_02;
    static const int pose_r02_03;
    static const int pose_r02_04;
    static const int pose_r02_05;
    static const int pose_r02_06;
    static const int pose_r02_07;
    static const int pose_r02_08;
    static const int pose_r02_09;
    static const int pose_r02_10;
    static const int pose_r03_01;
    static const int pose_r03_02;
    static const int pose_r03_03;
    static const int pose_r03_04;
    static const int pose_r03_05;
    static const int pose_r03_06;
    static const int pose_r03_07;
    static const int pose_r03_08;
    static const int pose_r03_09;
    static const int pose_r03_10;
    static const int pose_r04_01;
    static const int pose_r04_02;
    static const int pose_r04_03;
    static const int pose_r04_04;
    static const int pose_r04_05;
    static const int pose_r04_06;
    static const int pose_r04_07;
    static const int pose_r04_08;
    static const int pose_r04_09;
    static const int pose_r04_10;
    static const int pose_r05_01;
    static const int pose_r05_02;
    static const int pose_r05_03;
    static const int pose_r05_04;
    static const int pose_r05_05;
    static const int pose_r05_06;
    static const int pose_r05_07;
    static const int pose_r05_08;
    static const int pose_r05_09;
    static const int pose_r05_10;
    static const int pose_r06_01;
    static const int pose_r06_02;
    static const int pose_r06_03;
    static const int pose_r06_04;
    static const int pose_r06_05;
    static const int pose_r06_06;
    static const int pose_r06_07;
    static const int pose_r06_08;
    static const int pose_r06_09;
    static const int pose_r06_10;
    static const int _cusSpeedFactor;
    static const int emojiShow;
    static const int emojiHide;
    static const int HandSwipeRight;
    static const int HandSwipeUp;
    static const int HandSwipeLeft;
    static const int HandTap;
    static const int EffectKO;
    static const int EffectLose;
    static const int EffectResultLoseHide;
    static const int EffectResultKOHide;
    static const int ShowIntro;
    static const int HideIntro;
    static const int TutorialHandDefault;
    static const int ShowTopBar;
    static const int Close;
    static const int scroll;
    static const int defaultState;
    static const int TutorialHand;
    static const int Pressed;
    static const int Normal;
    static const int Disabled;
    static const int Highlight;
    static const int Select_On;
    static const int Select_Off;
    static const int Idle_On;
    static const int Idle_Off;
    static const int _showing;
    static const int Countdown;
    static const int Hide_Countdown;
    static const int ShowHightling;
    static const int ShowIdle;

    // One row of kAll, tying a field's C++ name to its animator name and its hash. It owns
    // nothing: the views point at string literals and the pointer at a static field, all of which
    // last as long as the program.
    struct Entry
    {
        // The C++ identifier as text, typed by hand in the table, so renaming a field does not
        // update it.
        std::string_view field;
        // The exact text given to the hash, for example "Big Jump" for Big_Jump.
        std::string_view hashedName;
        // Points to the field instead of copying it, so the row is valid even before the hash has
        // been computed. Until then the target reads as 0.
        const int* value;
    };

    /// Every field with the name it hashes, in declaration order.
    static const std::array<Entry, 134> kAll;
};

} // namespace game
