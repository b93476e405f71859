/*
 * Maps command ids to handlers in one process-wide table and calls them by id. Execute wraps
 * ExecuteOrThrow and turns a handler's exception into a logged warning and a null result, while
 * ExecuteOrThrow lets it pass to the caller. An unknown id gives null from both, and warnings
 * appear only while isLog is set.
 */
#include "ApiSystem.h"

#include "VUtils.h"
#include "engine/core/Log.h"

#include <exception>

namespace game
{

ApiSystem::Map& ApiSystem::_map()
{
    // Built on first use, so commands can be added even while other static objects are being
    // initialised.
    static Map map;
    return map;
}

ArgList ApiSystem::NO_PARAMS()
{
    return ArgList();
}

void ApiSystem::LogWarning(std::string_view message)
{
    if (isLog)
    {
        engine::Log::Warning(message);
    }
}

bool ApiSystem::HasCommand(std::string_view commandId)
{
    return _map().find(commandId) != _map().end();
}

void ApiSystem::AddCommand(const std::string& commandId, CommandHandler cmd, bool rewrite)
{
    Map& map = _map();
    auto found = map.find(commandId);
    if (found != map.end())
    {
        if (rewrite)
        {
            found->second = std::make_shared<const CommandHandler>(std::move(cmd));
        }
        else
        {
            LogWarning("CommandId " + commandId + " registered before!");
        }
        return;
    }
    if (!cmd)
    {
        LogWarning("Can not register a null cmd, commandId = " + commandId);
        return;
    }
    map.emplace(commandId, std::make_shared<const CommandHandler>(std::move(cmd)));
}

int ApiSystem::RemoveCommandsOf(const engine::Object& owner)
{
    // Erases every command whose handler is bound to the owner and returns how many went.
    return static_cast<int>(std::erase_if(_map(), [&](const auto& entry) { return entry.second->IsBoundTo(owner); }));
}

Dynamic ApiSystem::Execute(std::string_view commandId, ArgList args)
{
    try
    {
        return ExecuteOrThrow(commandId, args);
    }
    catch (...)
    {
        // Must stay inside the catch block, since the message is built from the exception being
        // handled.
        LogHandlerFailure(commandId);
        return nullptr;
    }
}

void ApiSystem::LogHandlerFailure(std::string_view commandId)
{
    LogWarning(
        "Exception when executing command " + std::string(commandId) + " \n " + VUtils::DescribeCurrentException());
}

Dynamic ApiSystem::ExecuteOrThrow(std::string_view commandId, ArgList args)
{
    Map& map = _map();
    auto found = map.find(commandId);
    if (found == map.end())
    {
        LogWarning("Command " + std::string(commandId) + " can not be found!");
        return nullptr;
    }
    // A rewrite in AddCommand stores its handler without a null test, so an id can be present with
    // an empty handler.
    if (!*found->second)
    {
        LogWarning("Command is null!!! " + std::string(commandId));
        return nullptr;
    }
    // This copy shares ownership for the length of the call, so a handler that removes or rewrites
    // its own command is not destroyed while it runs.
    std::shared_ptr<const CommandHandler> handler = found->second;
    return (*handler)(args);
}

} // namespace game
