/*
 * Keeps titled groups of named options and runs their callbacks on request, behind an optional
 * entry-code prompt. Press and SetValue find an option by name and refuse while the prompt is up,
 * whereas GetValue still reads. Show, Hide, Toggle and EnterCode move the panel between hidden,
 * asking and open through two shared flags.
 */
#include "DebugPanel.h"

#include <algorithm>

namespace engine
{

void DebugPanel::AddOptions(const std::string& title, std::vector<DebugOption> options)
{
    for (Group& group : _groups)
    {
        if (group.title == title)
        {
            // Replaced in place, so the group keeps its position and Find's choice between equal
            // names in different groups stays the same.
            group.options = std::move(options);
            return;
        }
    }
    _groups.push_back({title, std::move(options)});
}

void DebugPanel::RemoveOptions(const std::string& title)
{
    std::erase_if(_groups, [&title](const Group& group) { return group.title == title; });
}

const DebugOption* DebugPanel::Find(const std::string& name) const
{
    for (const Group& group : _groups)
    {
        for (const DebugOption& option : group.options)
        {
            if (option.name == name)
            {
                return &option;
            }
        }
    }
    return nullptr;
}

bool DebugPanel::Press(const std::string& name)
{
    const DebugOption* option = Find(name);
    if (option == nullptr || !option->press || IsAwaitingCode())
    {
        return false;
    }
    // A copy: the press may replace the group that holds the option.
    std::function<void()> press = option->press;
    press();
    return true;
}

std::optional<float> DebugPanel::GetValue(const std::string& name) const
{
    const DebugOption* option = Find(name);
    if (option == nullptr || !option->get)
    {
        return std::nullopt;
    }
    return option->get();
}

bool DebugPanel::SetValue(const std::string& name, float value)
{
    const DebugOption* option = Find(name);
    if (option == nullptr || !option->set || IsAwaitingCode())
    {
        return false;
    }
    // Copied for the same reason as in Press: the setter may replace the group that stores it.
    std::function<void(float)> set = option->set;
    set(value);
    return true;
}

void DebugPanel::Show(bool requireEntryCode)
{
    // A repeated call leaves a prompt as it is; without this, Show(false) would dismiss it.
    if (_visible)
    {
        return;
    }
    _visible = true;
    _awaitingCode = requireEntryCode && HasEntryCode();
}

void DebugPanel::Hide()
{
    _visible = false;
    _awaitingCode = false;
}

void DebugPanel::Toggle()
{
    if (_visible)
    {
        Hide();
    }
    else
    {
        Show(true);
    }
}

bool DebugPanel::EnterCode(const std::string& code)
{
    if (!IsAwaitingCode() || code != _entryCode)
    {
        return false;
    }
    _awaitingCode = false;
    return true;
}

} // namespace engine
