/*
 * Holds the parts of a variable asset that do not depend on its value type: the lookup key, the
 * raw setters and the announcement of a change. The setters end in the derived type's SetRawValue,
 * and an announcement raises onChange before it goes up through the parent's OnChildAssetChange.
 */
#include "VAsset.h"

#include "VEvent.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace game
{

const std::string& VAsset::variableName()
{
    if (_variableName.empty())
    {
        std::string name = GetName();
        // Only ASCII capitals are lowered: "Music.Volume" gives "music_volume".
        for (char& c : name)
        {
            if (c == '.')
            {
                c = '_';
            }
            else if (c >= 'A' && c <= 'Z')
            {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        _variableName = std::move(name);
    }
    return _variableName;
}

void VAsset::TriggerChange(bool bubble)
{
    if (onChange != nullptr)
    {
        onChange->Trigger();
    }
    if (bubble && parent != nullptr)
    {
        if (auto* parentAsset = dynamic_cast<IParentAsset*>(parent))
        {
            parentAsset->OnChildAssetChange(this);
        }
    }
}

void VAsset::SetValueRaw(const Dynamic& raw, std::optional<bool> check4Changes, std::optional<bool> bubble)
{
    SetRawValue(raw, check4Changes, bubble, true);
}

void VAsset::FinishEditValueDirectly()
{
    // The value is written over itself, so with change detection on the setter would return before
    // raising the event.
    SetRawValue(GetRawValue(), false, true, true);
}

void VAsset::DebugChange(std::string_view text) const
{
    if (debugChange)
    {
        engine::Log::Info(text);
    }
}

void VAsset::LogWarning(std::string_view message)
{
    engine::Log::Warning(message);
}

} // namespace game
