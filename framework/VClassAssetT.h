#pragma once

#include "VAsset.h"
#include "VClass.h"
#include "VContainer.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace game
{

/// A marker for class assets.
class IClassAssetT : public virtual ISupportJson
{};

/// A variable asset whose value is one record of TClass (a type with a Describe field table). Chosen
/// fields can be mirrored by child assets in `container`. The record is shared by every holder until
/// FromJson replaces it with a new one; holders of the old record keep the old one.
template <class TClass>
class VClassAssetT : public VAssetT<std::shared_ptr<TClass>>, public IParentAsset, public IClassAssetT
{
public:
    using Record = std::shared_ptr<TClass>;

    VClassAssetT() { this->_value = std::make_shared<TClass>(); }

    /// Editor layout value; no effect at run time.
    float labelWPercent = 0.5f;
    VContainer container;

    void Init()
    {
        if (!_classInfo)
        {
            _classInfo.emplace();
        }
    }

    VClass<TClass>& classInfo()
    {
        Init();
        return *_classInfo;
    }

    VContainer& GetContainer() { return container; }

    VContainer* ChildContainer() override { return &container; }

    template <class T>
    static void Describe(engine::TypeBuilder<T>& type)
    {
        VAsset::Describe(type);
        type.template Field<float>("labelWPercent", &T::labelWPercent);
    }

    /// Same record object.
    bool IsEqualT(const Record& first, const Record& second) const override { return first == second; }

    /// Replaces the record by a new one read from `json`: absent fields keep their defaults, unknown
    /// names are ignored. The new record is always stored, pushed to the children and announced by the
    /// change event, without telling the parent. Invalid text logs a warning and keeps the old record.
    bool FromJson(const std::string& json) override
    {
        auto record = std::make_shared<TClass>();
        std::string error;
        try
        {
            ReadRecord(*record, nlohmann::json::parse(json), error);
        }
        catch (const nlohmann::json::exception& parseError)
        {
            error = parseError.what();
        }
        if (!error.empty())
        {
            VAsset::LogWarning("Invalid json for: " + this->variableName() + "\n" + error + "\n\n" + json);
            return false;
        }
        this->SetValue(std::move(record), false, false, true);
        return true;
    }

    /// The record in compact JSON, one key per field.
    std::string ToJson() override
    {
        if (!this->_value)
        {
            return "null";
        }
        engine::WriteContext context;
        return classInfo().Table().WriteFields(this->_value.get(), context).dump();
    }

    /// A child changed: its value goes into the record field it mirrors, then this asset raises its
    /// own change event and tells its own parent.
    void OnChildAssetChange(VAsset* child) override
    {
        if (this->_value && child != nullptr)
        {
            classInfo().SetFieldValue(child->idFromParent, *this->_value, child->GetRawValue());
            this->TriggerChange(true);
        }
    }

    void CopyChangesToChildren() override { CopyClassValue2Asset(); }

    /// Pushes each mirrored field into its child; a child raises its event only on a real change and
    /// does not bubble back.
    void CopyClassValue2Asset()
    {
        VClass<TClass>& info = classInfo();
        if (!this->_value)
        {
            return;
        }
        for (const std::string& id : info.fieldIds)
        {
            if (VAsset* child = container.GetChild(id))
            {
                child->SetRawValue(info.GetFieldValue(id, *this->_value), true, false, true);
            }
        }
    }

    /// Pulls every child's value into the record field it mirrors.
    void CopyAssetValue2Class()
    {
        if (!this->_value)
        {
            return;
        }
        for (VAsset* child : container.children)
        {
            if (child != nullptr)
            {
                classInfo().SetFieldValue(child->idFromParent, *this->_value, child->GetRawValue());
            }
        }
    }

    bool DestroyChild(VAsset* child)
    {
        engine::Log::Info(child->GetName() + " : being destroyed!");
        return true;
    }

    bool LoadValue(const nlohmann::json& value, std::string& error) override
    {
        auto record = std::make_shared<TClass>();
        ReadRecord(*record, value, error);
        if (!error.empty())
        {
            return false;
        }
        this->_value = std::move(record);
        return true;
    }

private:
    void ReadRecord(TClass& record, const nlohmann::json& json, std::string& error)
    {
        if (!json.is_object())
        {
            error = "expected an object of the fields of " + TypeNameOf(typeid(TClass));
            return;
        }
        const engine::TypeInfo& table = classInfo().Table();
        engine::ReadContext context;
        context.file = this->GetName();
        for (auto it = json.begin(); it != json.end(); ++it)
        {
            // Names the record does not have are ignored, so older and newer files both load.
            if (const engine::FieldInfo* field = table.FindField(it.key()))
            {
                context.field = it.key();
                field->read(&record, it.value(), context);
            }
        }
        context.ResolveFixups();
        if (!context.errors.empty())
        {
            error = context.errors.front();
        }
    }

    std::optional<VClass<TClass>> _classInfo;
};

} // namespace game
