/*
 * Records each attribution call in the log and keeps the listener, the customer id and the started
 * flag in memory behind one mutex. Start looks for the listener stored by Init, so one given only
 * after Start hears nothing until Start runs again. The answer goes through the main-thread
 * dispatcher instead of being delivered inside Start.
 */
#include "LocalAttribution.h"

namespace engine
{

void LocalAttribution::SetIsDebug(bool isDebug)
{
    _log.Write({{"kind", "set_is_debug"}, {"value", isDebug}});
}

void LocalAttribution::Init(
    const std::string& devKey, const std::string& appId, std::shared_ptr<IConversionListener> listener)
{
    {
        std::lock_guard guard(_lock);
        // A null listener clears the earlier one, which also silences an answer that is already
        // queued.
        _listener = listener;
    }
    _log.Write(
        {{"kind", "init"}, {"hasDevKey", !devKey.empty()}, {"appId", appId}, {"hasListener", listener != nullptr}});
}

void LocalAttribution::SetCustomerUserId(const std::string& id)
{
    {
        std::lock_guard guard(_lock);
        _customerUserId = id;
    }
    _log.Write({{"kind", "set_customer_user_id"}, {"value", id}});
}

void LocalAttribution::Start()
{
    // Noted under the lock and used after it, so neither the log write nor the enqueue runs while
    // the mutex is held.
    bool hasListener = false;
    {
        std::lock_guard guard(_lock);
        _started = true;
        hasListener = _listener != nullptr;
    }
    _log.Write({{"kind", "start"}});
    if (hasListener)
    {
        // Read the listener again when the answer arrives: an Init in between may have cleared it.
        _mainThread.Enqueue([this] {
            // The shared_ptr copy keeps the listener alive through the callback. The callback runs
            // after the lock is released, so it may call back into this object without deadlocking
            // on the non-recursive mutex.
            std::shared_ptr<IConversionListener> current;
            {
                std::lock_guard guard(_lock);
                current = _listener;
            }
            if (current != nullptr)
            {
                current->OnConversionDataSuccess(kOrganicConversionData);
            }
        });
    }
}

void LocalAttribution::SendEvent(const std::string& name, const EventParameters& values)
{
    _log.Write({{"kind", "event"}, {"name", name}, {"params", JsonLinesLog::ToObject(values)}});
}

void LocalAttribution::LogAdRevenue(
    const std::string& monetizationNetwork,
    const std::string& mediationNetwork,
    const std::string& currency,
    double revenue,
    const EventParameters& extra)
{
    _log.Write(
        {{"kind", "ad_revenue"},
         {"monetizationNetwork", monetizationNetwork},
         {"mediationNetwork", mediationNetwork},
         {"currency", currency},
         {"revenue", revenue},
         {"params", JsonLinesLog::ToObject(extra)}});
}

void LocalAttribution::UpdateUninstallToken(const std::string& token)
{
    _log.Write({{"kind", "update_uninstall_token"}, {"hasToken", !token.empty()}});
}

void LocalAttribution::Log(const std::string& method, const std::string& text)
{
    _log.Write({{"kind", "log"}, {"method", method}, {"text", text}});
}

bool LocalAttribution::IsStarted() const
{
    std::lock_guard guard(_lock);
    return _started;
}

std::string LocalAttribution::GetCustomerUserId() const
{
    std::lock_guard guard(_lock);
    return _customerUserId;
}

} // namespace engine
