#pragma once

#include "VAsset.h"
#include "VEvent.h"

#include <map>
#include <type_traits>

namespace game
{

/// An enumeration asset that can also raise one event per value after its change event.
template <class T>
requires std::is_enum_v<T>

class EnumAssetT : public VAssetT<T>, public IInt
{
public:
    bool IsEqualT(const T& first, const T& second) const override { return first == second; }

    int intValue() const override { return static_cast<int>(this->_value); }

    void TriggerChange(bool bubble) override
    {
        VAsset::TriggerChange(bubble);
        auto found = enumDict.find(this->_value);
        if (found != enumDict.end() && found->second != nullptr)
        {
            found->second->Trigger();
        }
    }

    /// Remembers `evt` for `enumValue` unless one is remembered already (the first wins).
    void AttachHandler(T enumValue, VEvent* evt)
    {
        if (evt != nullptr)
        {
            enumDict.emplace(enumValue, evt);
        }
    }

    void TriggerHandler(T enumValue)
    {
        auto found = enumDict.find(enumValue);
        if (found != enumDict.end() && found->second != nullptr)
        {
            found->second->Trigger();
        }
    }

    /// Adds (or removes) `handler` on `evt`; a missing event is logged with its name.
    void SetupListener(VEvent* evt, const std::string& eventName, T /*enumValue*/, const Action& handler, bool isAdd)
    {
        if (evt == nullptr)
        {
            VAsset::LogWarning(this->ToString() + " Event <" + eventName + "> not yet enabled! ");
            return;
        }
        if (isAdd)
        {
            evt->AddListener(handler, false);
        }
        else
        {
            evt->RemoveListener(handler);
        }
    }

    bool LoadValue(const nlohmann::json& value, std::string& error) override
    {
        if (!value.is_number_integer())
        {
            error = "expected the value's number";
            return false;
        }
        this->_value = static_cast<T>(value.get<int>());
        return true;
    }

    std::map<T, VEvent*> enumDict;
};

} // namespace game
