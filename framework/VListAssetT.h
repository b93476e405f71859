#pragma once

#include "VAsset.h"
#include "engine/core/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace game
{

/// A marker for list assets.
class IListAssetT
{
public:
    virtual ~IListAssetT() = default;
};

/// A variable asset whose value is a list of T. Writing an element through the indexer raises no
/// change event; callers that need one call FinishEditValueDirectly.
template <class T>
class VListAssetT : public VAssetT<std::shared_ptr<std::vector<T>>>, public IListAssetT
{
public:
    using List = std::vector<T>;

    /// Capacity of the list created when the asset has none.
    int defaultListSize = 128;

    template <class U>
    static void Describe(engine::TypeBuilder<U>& type)
    {
        VAsset::Describe(type);
        type.template Field<int>("defaultListSize", &U::defaultListSize);
    }

    /// Same list object.
    bool IsEqualT(const std::shared_ptr<List>& first, const std::shared_ptr<List>& second) const override
    {
        return first == second;
    }

    /// The list, created empty on first use.
    Dynamic GetRawValue() override { return Dynamic(GetList()); }

    const std::shared_ptr<List>& GetList()
    {
        if (!this->_value)
        {
            this->_value = std::make_shared<List>();
            this->_value->reserve(static_cast<size_t>(std::max(defaultListSize, 0)));
        }
        return this->_value;
    }

    T& operator[](size_t index) { return GetList()->at(index); }

    size_t Count() { return GetList()->size(); }

    /// The bare JSON array of the elements, compact.
    virtual std::string ToJson()
    {
        engine::WriteContext context;
        return engine::WriteValue(*GetList(), context).dump();
    }

    /// Replaces the list by the one read from the JSON array `data`, stored directly (a read-only asset
    /// too) and announced with FinishEditValueDirectly. Text that is no array logs a warning and keeps
    /// the old list.
    virtual bool FromJson(const std::string& data)
    {
        std::string wrapped = "{\"data\":" + data + "}";
        std::string error;
        auto list = std::make_shared<List>();
        try
        {
            nlohmann::json parsed = nlohmann::json::parse(wrapped);
            ReadList(*list, parsed["data"], error);
        }
        catch (const nlohmann::json::exception& parseError)
        {
            error = parseError.what();
        }
        if (!error.empty())
        {
            VAsset::LogWarning(
                "Invalid Json Array format for: " + this->variableName() + "\n" + error + "\n\n" + wrapped);
            return false;
        }
        this->_value = std::move(list);
        this->FinishEditValueDirectly();
        return true;
    }

    bool LoadValue(const nlohmann::json& value, std::string& error) override
    {
        auto list = std::make_shared<List>();
        ReadList(*list, value, error);
        if (!error.empty())
        {
            return false;
        }
        this->_value = std::move(list);
        return true;
    }

protected:
    virtual void ReadList(List& list, const nlohmann::json& json, std::string& error)
    {
        if (!json.is_array())
        {
            error = "expected an array";
            return;
        }
        engine::ReadContext context;
        context.file = this->GetName();
        engine::ReadValue(list, json, context);
        context.ResolveFixups();
        if (!context.errors.empty())
        {
            error = context.errors.front();
        }
    }
};

/// A list asset with a JSON text form, so configuration assets can hold it.
template <class T>
class VListAssetJson : public VListAssetT<T>, public ISupportJson
{
public:
    bool FromJson(const std::string& json) override { return VListAssetT<T>::FromJson(json); }

    std::string ToJson() override { return VListAssetT<T>::ToJson(); }
};

} // namespace game
