/*
 * Turns animator names into integer hashes once, during static initialization, so that other code
 * can pass ints instead of strings. Each field is defined by sending one literal through Hash,
 * which hands it to the engine's Animator. The table at the end lists the same fields again, with
 * the C++ name, the hashed literal and the address of the field. Each literal is therefore written
 * twice, and nothing here checks that the two copies agree, so a changed name has to be edited in
 * both places. Static initializers in other source files may run before these and would then read
 * 0 from a field.
 */
#include "AnimHash.h"

#include "engine/anim/Animator.h"

namespace game
{

namespace
{

// The one route from text to hash for all the fields below. Using the animator's own function
// keeps these ints equal to what it computes for the same name. The text goes in exactly as
// written: nothing here trims it, changes its case or swaps spaces and underscores. Because this
// function is not constexpr, the fields are filled at run time and are not compile-time constants.
int Hash(std::string_view name)
{
    return engine::Animator::StringToHash(name);
}

} // namespace

// Within one source file, such definitions are initialized from top to bottom. No field uses
// another, so the values do not depend on the order, but it matches the header and kAll, which
// lets positions be compared: CrossLeft is entry 0 and ShowIdle is entry 133. A new name needs a
// declaration in the header, a definition here, a row in kAll, and the array size raised in both
// files.
const int AnimHash::CrossLeft = Hash("CrossLeft");
const int AnimHash::CrossRight = Hash("CrossRight");
// One hit name serves the cross, while the punch itself has separate left and right names, both
// with and without the Trigger suffix.
const int AnimHash::CrossHitTrigger = Hash("CrossHitTrigger");
const int AnimHash::Hook = Hash("Hook");
const int AnimHash::HookHitTrigger = Hash("HookHitTrigger");
// Jab, JabHitTrigger and JabTrigger are three separate strings with three separate fields. The int
// does not show which one it came from, nor whether it names a state or a parameter, so the caller
// has to pick the field that suits the animator call.
const int AnimHash::Jab = Hash("Jab");
const int AnimHash::JabHitTrigger = Hash("JabHitTrigger");
const int AnimHash::VictoryTrigger = Hash("VictoryTrigger");
const int AnimHash::KnockedOutTrigger = Hash("KnockedOutTrigger");
// This and the next three names are hashed in lower case, unlike most of their neighbours.
// `victory` and VictoryTrigger come from different strings and cannot stand in for each other.
const int AnimHash::defeat = Hash("defeat");
const int AnimHash::taunt = Hash("taunt");
const int AnimHash::talking = Hash("talking");
const int AnimHash::victory = Hash("victory");
const int AnimHash::JabTrigger = Hash("JabTrigger");
const int AnimHash::CrossRightTrigger = Hash("CrossRightTrigger");
const int AnimHash::CrossLeftTrigger = Hash("CrossLeftTrigger");
const int AnimHash::HookTrigger = Hash("HookTrigger");
const int AnimHash::IdleTrigger = Hash("IdleTrigger");
const int AnimHash::WalkTrigger = Hash("WalkTrigger");
const int AnimHash::Walk = Hash("Walk");
// The digit is part of the hashed text, not an index that code adds. Jumping_2, Jump2, Jumping and
// Jumping_1 are four independent names, so none of them can be worked out from another.
const int AnimHash::Jumping_2 = Hash("Jumping_2");
const int AnimHash::Jump2 = Hash("Jump2");
// The hashed name has a space where the field has an underscore, since a C++ identifier cannot
// hold a space. The rule is not general: Jumping_2 just above keeps its underscore in the text, so
// look at the literal rather than deriving it from the field.
const int AnimHash::Big_Jump = Hash("Big Jump");
const int AnimHash::Jumping_Over_Into_Combat = Hash("Jumping Over Into Combat");
const int AnimHash::Jumping = Hash("Jumping");
const int AnimHash::Jumping_1 = Hash("Jumping_1");
const int AnimHash::Show = Hash("Show");
const int AnimHash::Work = Hash("Work");
const int AnimHash::Idle = Hash("Idle");
const int AnimHash::running = Hash("running");
const int AnimHash::Hide = Hash("Hide");
// The literal differs from the field name in its spelling as well as in the space. The spelling is
// part of the key, so correcting it here alone would produce the hash of another name.
const int AnimHash::Hide_Function = Hash("Hide Funtion");
// The leading underscore belongs to the hashed text here and in _isHide, and again in _isOpen and
// _showing further down.
const int AnimHash::_isShow = Hash("_isShow");
const int AnimHash::_isHide = Hash("_isHide");
// Hashes "isOpen" with a small i, while the next field hashes "_isOpen". The two fields differ by
// little more than an underscore and are easily mixed up, but they stand for different names.
const int AnimHash::IsOpen = Hash("isOpen");
const int AnimHash::_isOpen = Hash("_isOpen");
const int AnimHash::Run = Hash("Run");
// The `trigger_` prefix exists only in the field name. For this field and the four after it the
// hashed text starts after the prefix, so trigger_male_idle hashes "male_idle".
const int AnimHash::trigger_male_idle = Hash("male_idle");
const int AnimHash::trigger_male_walk = Hash("male_walk");
const int AnimHash::trigger_female_idle = Hash("female_idle");
const int AnimHash::trigger_female_walk = Hash("female_walk");
const int AnimHash::trigger_idle_happy = Hash("idle_happy");
// Sixty pose fields start here, in six groups of ten. The group number after `r` stands for a word
// in the hashed name, and the last two digits are carried over unchanged, with their leading zero.
// In kAll, group g and pose n, both counted from 1, sit at index 42 + (g - 1) * 10 + (n - 1):
// pose_r01_01 is entry 42, and pose_r03_07 is 42 + 20 + 6 = 68.
const int AnimHash::pose_r01_01 = Hash("CharPose_Skipping_01");
const int AnimHash::pose_r01_02 = Hash("CharPose_Skipping_02");
const int AnimHash::pose_r01_03 = Hash("CharPose_Skipping_03");
const int AnimHash::pose_r01_04 = Hash("CharPose_Skipping_04");
const int AnimHash::pose_r01_05 = Hash("CharPose_Skipping_05");
const int AnimHash::pose_r01_06 = Hash("CharPose_Skipping_06");
const int AnimHash::pose_r01_07 = Hash("CharPose_Skipping_07");
const int AnimHash::pose_r01_08 = Hash("CharPose_Skipping_08");
const int AnimHash::pose_r01_09 = Hash("CharPose_Skipping_09");
const int AnimHash::pose_r01_10 = Hash("CharPose_Skipping_10");
// Group r02 maps to "Treadmill" and covers entries 52 to 61 of kAll.
const int AnimHash::pose_r02_01 = Hash("CharPose_Treadmill_01");
const int AnimHash::pose_r02_02 = Hash("CharPose_Treadmill_02");
const int AnimHash::pose_r02_03 = Hash("CharPose_Treadmill_03");
const int AnimHash::pose_r02_04 = Hash("CharPose_Treadmill_04");
const int AnimHash::pose_r02_05 = Hash("CharPose_Treadmill_05");
const int AnimHash::pose_r02_06 = Hash("CharPose_Treadmill_06");
const int AnimHash::pose_r02_07 = Hash("CharPose_Treadmill_07");
const int AnimHash::pose_r02_08 = Hash("CharPose_Treadmill_08");
const int AnimHash::pose_r02_09 = Hash("CharPose_Treadmill_09");
const int AnimHash::pose_r02_10 = Hash("CharPose_Treadmill_10");
// Group r03 maps to "BasicPunching". It pairs with r05, which uses "AdvancePunching" for the same
// ten numbers.
const int AnimHash::pose_r03_01 = Hash("CharPose_BasicPunching_01");
const int AnimHash::pose_r03_02 = Hash("CharPose_BasicPunching_02");
const int AnimHash::pose_r03_03 = Hash("CharPose_BasicPunching_03");
const int AnimHash::pose_r03_04 = Hash("CharPose_BasicPunching_04");
const int AnimHash::pose_r03_05 = Hash("CharPose_BasicPunching_05");
const int AnimHash::pose_r03_06 = Hash("CharPose_BasicPunching_06");
const int AnimHash::pose_r03_07 = Hash("CharPose_BasicPunching_07");
const int AnimHash::pose_r03_08 = Hash("CharPose_BasicPunching_08");
const int AnimHash::pose_r03_09 = Hash("CharPose_BasicPunching_09");
const int AnimHash::pose_r03_10 = Hash("CharPose_BasicPunching_10");
// Group r04 maps to "BasicDefense", with r06 as its "AdvanceDefense" counterpart.
const int AnimHash::pose_r04_01 = Hash("CharPose_BasicDefense_01");
const int AnimHash::pose_r04_02 = Hash("CharPose_BasicDefense_02");
const int AnimHash::pose_r04_03 = Hash("CharPose_BasicDefense_03");
const int AnimHash::pose_r04_04 = Hash("CharPose_BasicDefense_04");
const int AnimHash::pose_r04_05 = Hash("CharPose_BasicDefense_05");
const int AnimHash::pose_r04_06 = Hash("CharPose_BasicDefense_06");
const int AnimHash::pose_r04_07 = Hash("CharPose_BasicDefense_07");
const int AnimHash::pose_r04_08 = Hash("CharPose_BasicDefense_08");
const int AnimHash::pose_r04_09 = Hash("CharPose_BasicDefense_09");
const int AnimHash::pose_r04_10 = Hash("CharPose_BasicDefense_10");
// Group r05 maps to "AdvancePunching". The word is "Advance", without a final d, both here and in
// group r06, and the hash depends on that exact form.
const int AnimHash::pose_r05_01 = Hash("CharPose_AdvancePunching_01");
const int AnimHash::pose_r05_02 = Hash("CharPose_AdvancePunching_02");
const int AnimHash::pose_r05_03 = Hash("CharPose_AdvancePunching_03");
const int AnimHash::pose_r05_04 = Hash("CharPose_AdvancePunching_04");
const int AnimHash::pose_r05_05 = Hash("CharPose_AdvancePunching_05");
const int AnimHash::pose_r05_06 = Hash("CharPose_AdvancePunching_06");
const int AnimHash::pose_r05_07 = Hash("CharPose_AdvancePunching_07");
const int AnimHash::pose_r05_08 = Hash("CharPose_AdvancePunching_08");
const int AnimHash::pose_r05_09 = Hash("CharPose_AdvancePunching_09");
const int AnimHash::pose_r05_10 = Hash("CharPose_AdvancePunching_10");
// Group r06 maps to "AdvanceDefense" and ends the poses at entry 101 of kAll.
const int AnimHash::pose_r06_01 = Hash("CharPose_AdvanceDefense_01");
const int AnimHash::pose_r06_02 = Hash("CharPose_AdvanceDefense_02");
const int AnimHash::pose_r06_03 = Hash("CharPose_AdvanceDefense_03");
const int AnimHash::pose_r06_04 = Hash("CharPose_AdvanceDefense_04");
const int AnimHash::pose_r06_05 = Hash("CharPose_AdvanceDefense_05");
const int AnimHash::pose_r06_06 = Hash("CharPose_AdvanceDefense_06");
const int AnimHash::pose_r06_07 = Hash("CharPose_AdvanceDefense_07");
const int AnimHash::pose_r06_08 = Hash("CharPose_AdvanceDefense_08");
const int AnimHash::pose_r06_09 = Hash("CharPose_AdvanceDefense_09");
const int AnimHash::pose_r06_10 = Hash("CharPose_AdvanceDefense_10");
// The reverse of _isShow: here the underscore is only in the field name, and the hashed text
// starts at "cus".
const int AnimHash::_cusSpeedFactor = Hash("cusSpeedFactor");
// The emoji pair keeps an underscore in the hashed text and has a capital E, neither of which the
// field name shows.
const int AnimHash::emojiShow = Hash("Emoji_Show");
const int AnimHash::emojiHide = Hash("Emoji_Hide");
// The hand names are hashed with spaces between the words. There are fields for right, up and left
// swipes and for a tap, but none for a downward swipe.
const int AnimHash::HandSwipeRight = Hash("Hand Swipe Right");
const int AnimHash::HandSwipeUp = Hash("Hand Swipe Up");
const int AnimHash::HandSwipeLeft = Hash("Hand Swipe Left");
const int AnimHash::HandTap = Hash("Hand Tap");
const int AnimHash::EffectKO = Hash("EffectKO");
const int AnimHash::EffectLose = Hash("EffectLose");
// The two Hide names contain "Result", which EffectKO and EffectLose do not, so a hide name cannot
// be formed by adding "Hide" to the matching effect name.
const int AnimHash::EffectResultLoseHide = Hash("EffectResultLoseHide");
const int AnimHash::EffectResultKOHide = Hash("EffectResultKOHide");
const int AnimHash::ShowIntro = Hash("ShowIntro");
const int AnimHash::HideIntro = Hash("HideIntro");
const int AnimHash::TutorialHandDefault = Hash("TutorialHandDefault");
const int AnimHash::ShowTopBar = Hash("ShowTopBar");
const int AnimHash::Close = Hash("Close");
const int AnimHash::scroll = Hash("scroll");
// The field is called defaultState but hashes just "Default". TutorialHandDefault above is a
// separate name.
const int AnimHash::defaultState = Hash("Default");
const int AnimHash::TutorialHand = Hash("TutorialHand");
const int AnimHash::Pressed = Hash("Pressed");
const int AnimHash::Normal = Hash("Normal");
const int AnimHash::Disabled = Hash("Disabled");
const int AnimHash::Highlight = Hash("Highlight");
// From here to Idle_Off, the underscore in the field stands for a space in the hashed text.
const int AnimHash::Select_On = Hash("Select On");
// The text is "Selet Off", although its partner is "Select On". Both the literal here and the one
// in kAll carry this spelling, and they have to stay the same.
const int AnimHash::Select_Off = Hash("Selet Off");
const int AnimHash::Idle_On = Hash("Idle On");
const int AnimHash::Idle_Off = Hash("Idle Off");
const int AnimHash::_showing = Hash("_showing");
// Countdown and "Hide Countdown" are the only pair here in which the showing side has no verb of
// its own.
const int AnimHash::Countdown = Hash("Countdown");
const int AnimHash::Hide_Countdown = Hash("Hide Countdown");
// The field and the literal share the same spelling and differ only by the space. Highlight above
// is a separate name.
const int AnimHash::ShowHightling = Hash("Show Hightling");
const int AnimHash::ShowIdle = Hash("Show Idle");

// Holds addresses rather than hash values, so the table can be constant-initialized before any
// Hash call has run; a reader gets the hash by dereferencing at the time of use. The outer braces
// are for std::array and the inner ones for the array inside it. Too many rows for the stated size
// fail to compile, but too few compile and leave trailing entries with empty names and a null
// pointer. Rows follow declaration order and are not sorted by name, so finding one by text takes
// a scan from the start.
const std::array<AnimHash::Entry, 134> AnimHash::kAll = {{
    {"CrossLeft", "CrossLeft", &AnimHash::CrossLeft},
    {"CrossRight", "CrossRight", &AnimHash::CrossRight},
    {"CrossHitTrigger", "CrossHitTrigger", &AnimHash::CrossHitTrigger},
    {"Hook", "Hook", &AnimHash::Hook},
    {"HookHitTrigger", "HookHitTrigger", &AnimHash::HookHitTrigger},
    {"Jab", "Jab", &AnimHash::Jab},
    {"JabHitTrigger", "JabHitTrigger", &AnimHash::JabHitTrigger},
    {"VictoryTrigger", "VictoryTrigger", &AnimHash::VictoryTrigger},
    {"KnockedOutTrigger", "KnockedOutTrigger", &AnimHash::KnockedOutTrigger},
    {"defeat", "defeat", &AnimHash::defeat},
    {"taunt", "taunt", &AnimHash::taunt},
    {"talking", "talking", &AnimHash::talking},
    {"victory", "victory", &AnimHash::victory},
    {"JabTrigger", "JabTrigger", &AnimHash::JabTrigger},
    {"CrossRightTrigger", "CrossRightTrigger", &AnimHash::CrossRightTrigger},
    {"CrossLeftTrigger", "CrossLeftTrigger", &AnimHash::CrossLeftTrigger},
    {"HookTrigger", "HookTrigger", &AnimHash::HookTrigger},
    {"IdleTrigger", "IdleTrigger", &AnimHash::IdleTrigger},
    {"WalkTrigger", "WalkTrigger", &AnimHash::WalkTrigger},
    {"Walk", "Walk", &AnimHash::Walk},
    {"Jumping_2", "Jumping_2", &AnimHash::Jumping_2},
    {"Jump2", "Jump2", &AnimHash::Jump2},
    {"Big_Jump", "Big Jump", &AnimHash::Big_Jump},
    {"Jumping_Over_Into_Combat", "Jumping Over Into Combat", &AnimHash::Jumping_Over_Into_Combat},
    {"Jumping", "Jumping", &AnimHash::Jumping},
    {"Jumping_1", "Jumping_1", &AnimHash::Jumping_1},
    {"Show", "Show", &AnimHash::Show},
    {"Work", "Work", &AnimHash::Work},
    {"Idle", "Idle", &AnimHash::Idle},
    {"running", "running", &AnimHash::running},
    {"Hide", "Hide", &AnimHash::Hide},
    {"Hide_Function", "Hide Funtion", &AnimHash::Hide_Function},
    {"_isShow", "_isShow", &AnimHash::_isShow},
    {"_isHide", "_isHide", &AnimHash::_isHide},
    {"IsOpen", "isOpen", &AnimHash::IsOpen},
    {"_isOpen", "_isOpen", &AnimHash::_isOpen},
    {"Run", "Run", &AnimHash::Run},
    {"trigger_male_idle", "male_idle", &AnimHash::trigger_male_idle},
    {"trigger_male_walk", "male_walk", &AnimHash::trigger_male_walk},
    {"trigger_female_idle", "female_idle", &AnimHash::trigger_female_idle},
    {"trigger_female_walk", "female_walk", &AnimHash::trigger_female_walk},
    {"trigger_idle_happy", "idle_happy", &AnimHash::trigger_idle_happy},
    {"pose_r01_01", "CharPose_Skipping_01", &AnimHash::pose_r01_01},
    {"pose_r01_02", "CharPose_Skipping_02", &AnimHash::pose_r01_02},
    {"pose_r01_03", "CharPose_Skipping_03", &AnimHash::pose_r01_03},
    {"pose_r01_04", "CharPose_Skipping_04", &AnimHash::pose_r01_04},
    {"pose_r01_05", "CharPose_Skipping_05", &AnimHash::pose_r01_05},
    {"pose_r01_06", "CharPose_Skipping_06", &AnimHash::pose_r01_06},
    {"pose_r01_07", "CharPose_Skipping_07", &AnimHash::pose_r01_07},
    {"pose_r01_08", "CharPose_Skipping_08", &AnimHash::pose_r01_08},
    {"pose_r01_09", "CharPose_Skipping_09", &AnimHash::pose_r01_09},
    {"pose_r01_10", "CharPose_Skipping_10", &AnimHash::pose_r01_10},
    {"pose_r02_01", "CharPose_Treadmill_01", &AnimHash::pose_r02_01},
    {"pose_r02_02", "CharPose_Treadmill_02", &AnimHash::pose_r02_02},
    {"pose_r02_03", "CharPose_Treadmill_03", &AnimHash::pose_r02_03},
    {"pose_r02_04", "CharPose_Treadmill_04", &AnimHash::pose_r02_04},
    {"pose_r02_05", "CharPose_Treadmill_05", &AnimHash::pose_r02_05},
    {"pose_r02_06", "CharPose_Treadmill_06", &AnimHash::pose_r02_06},
    {"pose_r02_07", "CharPose_Treadmill_07", &AnimHash::pose_r02_07},
    {"pose_r02_08", "CharPose_Treadmill_08", &AnimHash::pose_r02_08},
    {"pose_r02_09", "CharPose_Treadmill_09", &AnimHash::pose_r02_09},
    {"pose_r02_10", "CharPose_Treadmill_10", &AnimHash::pose_r02_10},
    {"pose_r03_01", "CharPose_BasicPunching_01", &AnimHash::pose_r03_01},
    {"pose_r03_02", "CharPose_BasicPunching_02", &AnimHash::pose_r03_02},
    {"pose_r03_03", "CharPose_BasicPunching_03", &AnimHash::pose_r03_03},
    {"pose_r03_04", "CharPose_BasicPunching_04", &AnimHash::pose_r03_04},
    {"pose_r03_05", "CharPose_BasicPunching_05", &AnimHash::pose_r03_05},
    {"pose_r03_06", "CharPose_BasicPunching_06", &AnimHash::pose_r03_06},
    {"pose_r03_07", "CharPose_BasicPunching_07", &AnimHash::pose_r03_07},
    {"pose_r03_08", "CharPose_BasicPunching_08", &AnimHash::pose_r03_08},
    {"pose_r03_09", "CharPose_BasicPunching_09", &AnimHash::pose_r03_09},
    {"pose_r03_10", "CharPose_BasicPunching_10", &AnimHash::pose_r03_10},
    {"pose_r04_01", "CharPose_BasicDefense_01", &AnimHash::pose_r04_01},
    {"pose_r04_02", "CharPose_BasicDefense_02", &AnimHash::pose_r04_02},
    {"pose_r04_03", "CharPose_BasicDefense_03", &AnimHash::pose_r04_03},
    {"pose_r04_04", "CharPose_BasicDefense_04", &AnimHash::pose_r04_04},
    {"pose_r04_05", "CharPose_BasicDefense_05", &AnimHash::pose_r04_05},
    {"pose_r04_06", "CharPose_BasicDefense_06", &AnimHash::pose_r04_06},
    {"pose_r04_07", "CharPose_BasicDefense_07", &AnimHash::pose_r04_07},
    {"pose_r04_08", "CharPose_BasicDefense_08", &AnimHash::pose_r04_08},
    {"pose_r04_09", "CharPose_BasicDefense_09", &AnimHash::pose_r04_09},
    {"pose_r04_10", "CharPose_BasicDefense_10", &AnimHash::pose_r04_10},
    {"pose_r05_01", "CharPose_AdvancePunching_01", &AnimHash::pose_r05_01},
    {"pose_r05_02", "CharPose_AdvancePunching_02", &AnimHash::pose_r05_02},
    {"pose_r05_03", "CharPose_AdvancePunching_03", &AnimHash::pose_r05_03},
    {"pose_r05_04", "CharPose_AdvancePunching_04", &AnimHash::pose_r05_04},
    {"pose_r05_05", "CharPose_AdvancePunching_05", &AnimHash::pose_r05_05},
    {"pose_r05_06", "CharPose_AdvancePunching_06", &AnimHash::pose_r05_06},
    {"pose_r05_07", "CharPose_AdvancePunching_07", &AnimHash::pose_r05_07},
    {"pose_r05_08", "CharPose_AdvancePunching_08", &AnimHash::pose_r05_08},
    {"pose_r05_09", "CharPose_AdvancePunching_09", &AnimHash::pose_r05_09},
    {"pose_r05_10", "CharPose_AdvancePunching_10", &AnimHash::pose_r05_10},
    {"pose_r06_01", "CharPose_AdvanceDefense_01", &AnimHash::pose_r06_01},
    {"pose_r06_02", "CharPose_AdvanceDefense_02", &AnimHash::pose_r06_02},
    {"pose_r06_03", "CharPose_AdvanceDefense_03", &AnimHash::pose_r06_03},
    {"pose_r06_04", "CharPose_AdvanceDefense_04", &AnimHash::pose_r06_04},
    {"pose_r06_05", "CharPose_AdvanceDefense_05", &AnimHash::pose_r06_05},
    {"pose_r06_06", "CharPose_AdvanceDefense_06", &AnimHash::pose_r06_06},
    {"pose_r06_07", "CharPose_AdvanceDefense_07", &AnimHash::pose_r06_07},
    {"pose_r06_08", "CharPose_AdvanceDefense_08", &AnimHash::pose_r06_08},
    {"pose_r06_09", "CharPose_AdvanceDefense_09", &AnimHash::pose_r06_09},
    {"pose_r06_10", "CharPose_AdvanceDefense_10", &AnimHash::pose_r06_10},
    {"_cusSpeedFactor", "cusSpeedFactor", &AnimHash::_cusSpeedFactor},
    {"emojiShow", "Emoji_Show", &AnimHash::emojiShow},
    {"emojiHide", "Emoji_Hide", &AnimHash::emojiHide},
    {"HandSwipeRight", "Hand Swipe Right", &AnimHash::HandSwipeRight},
    {"HandSwipeUp", "Hand Swipe Up", &AnimHash::HandSwipeUp},
    {"HandSwipeLeft", "Hand Swipe Left", &AnimHash::HandSwipeLeft},
    {"HandTap", "Hand Tap", &AnimHash::HandTap},
    {"EffectKO", "EffectKO", &AnimHash::EffectKO},
    {"EffectLose", "EffectLose", &AnimHash::EffectLose},
    {"EffectResultLoseHide", "EffectResultLoseHide", &AnimHash::EffectResultLoseHide},
    {"EffectResultKOHide", "EffectResultKOHide", &AnimHash::EffectResultKOHide},
    {"ShowIntro", "ShowIntro", &AnimHash::ShowIntro},
    {"HideIntro", "HideIntro", &AnimHash::HideIntro},
    {"TutorialHandDefault", "TutorialHandDefault", &AnimHash::TutorialHandDefault},
    {"ShowTopBar", "ShowTopBar", &AnimHash::ShowTopBar},
    {"Close", "Close", &AnimHash::Close},
    {"scroll", "scroll", &AnimHash::scroll},
    {"defaultState", "Default", &AnimHash::defaultState},
    {"TutorialHand", "TutorialHand", &AnimHash::TutorialHand},
    {"Pressed", "Pressed", &AnimHash::Pressed},
    {"Normal", "Normal", &AnimHash::Normal},
    {"Disabled", "Disabled", &AnimHash::Disabled},
    {"Highlight", "Highlight", &AnimHash::Highlight},
    {"Select_On", "Select On", &AnimHash::Select_On},
    {"Select_Off", "Selet Off", &AnimHash::Select_Off},
    {"Idle_On", "Idle On", &AnimHash::Idle_On},
    {"Idle_Off", "Idle Off", &AnimHash::Idle_Off},
    {"_showing", "_showing", &AnimHash::_showing},
    {"Countdown", "Countdown", &AnimHash::Countdown},
    {"Hide_Countdown", "Hide Countdown", &AnimHash::Hide_Countdown},
    {"ShowHightling", "Show Hightling", &AnimHash::ShowHightling},
    {"ShowIdle", "Show Idle", &AnimHash::ShowIdle},
}};

} // namespace game
