#pragma once

#include "Dynamic.h"

#include <functional>

namespace game
{

class PrefabModule;

/// The logic component a template module can carry.
class IPrefabModuleLogic
{
public:
    virtual ~IPrefabModuleLogic() = default;
    virtual void Init(PrefabModule& module, const Dynamic& initData) = 0;
};

/// Logic that holds a data record of type T.
template <class T>
class IPrefabModuleDataLogic : public IPrefabModuleLogic
{
public:
    virtual T GetData() = 0;
    virtual void SetData(T data) = 0;
};

/// Logic that reports changes of its data.
class IDataChangeCallback
{
public:
    using Callback = std::function<void(const Dynamic& data)>;

    virtual ~IDataChangeCallback() = default;
    virtual void SetDataChangeCallback(Callback callback) = 0;
};

/// Logic that redraws its texts when the language changes.
class IPrefabModuleLocalize
{
public:
    virtual ~IPrefabModuleLocalize() = default;
    virtual void OnLocalizeChange() = 0;
};

} // namespace game
