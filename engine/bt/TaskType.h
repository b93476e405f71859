#pragma once

#include "SharedField.h"
#include "Task.h"
#include "engine/core/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// A task field bound to a shared variable by the graph.
struct SharedFieldInfo
{
    std::string name;
    VariableType type = VariableType::Bool;
    std::function<void(Task&, SharedVariable*)> bind;
    /// Reads an authored literal value into the field.
    std::function<void(Task&, const nlohmann::json&, ReadContext&)> readLiteral;
};

/// What the graph loader knows of a task class: a copy of its entry in the engine's type registry (name and
/// plain fields, read with the task as the object), a factory and its shared fields.
struct TaskType
{
    TypeInfo info;
    std::function<std::unique_ptr<Task>()> create;
    std::vector<SharedFieldInfo> sharedFields;

    const std::string& GetName() const { return info.name; }

    const SharedFieldInfo* FindShared(std::string_view name) const;
};

/// Declares a task's authored fields in its `static void Describe(TaskBuilder<T>&)`:
///     static void Describe(TaskBuilder<Wait>& type) { type.SharedField("waitTime", &Wait::waitTime); }
/// Members of base classes may be named too.
template <class T>
class TaskBuilder
{
public:
    TaskBuilder(TypeInfo& info, TaskType& type) : _info(info), _type(type) {}

    /// A plain field: an authored literal, read through the engine's value codecs.
    template <class C, class M>
    TaskBuilder& Field(std::string name, M C::*member)
    {
        static_assert(std::derived_from<T, C>, "the field is a member of the task or of a base class");
        FieldInfo field;
        field.name = std::move(name);
        field.write = [member](const void* object, WriteContext& context) {
            return WriteValue(static_cast<const T*>(static_cast<const Task*>(object))->*member, context);
        };
        field.read = [member](void* object, const nlohmann::json& value, ReadContext& context) {
            ReadValue(static_cast<T*>(static_cast<Task*>(object))->*member, value, context);
        };
        _info.fields.push_back(std::move(field));
        return *this;
    }

    /// A shared field: bound to a tree or global variable, or holding an authored literal.
    template <class C, class V>
    TaskBuilder& SharedField(std::string name, Shared<V> C::*member)
    {
        static_assert(std::derived_from<T, C>, "the field is a member of the task or of a base class");
        SharedFieldInfo field;
        field.name = std::move(name);
        field.type = VariableTypeOf<V>();
        field.bind = [member](Task& task, SharedVariable* variable) { (static_cast<T&>(task).*member).Bind(variable); };
        field.readLiteral = [member](Task& task, const nlohmann::json& value, ReadContext& context) {
            V literal{};
            size_t errorsBefore = context.errors.size();
            ReadValue(literal, value, context);
            if (context.errors.size() == errorsBefore)
            {
                (static_cast<T&>(task).*member).Set(literal);
            }
        };
        _type.sharedFields.push_back(std::move(field));
        return *this;
    }

private:
    TypeInfo& _info;
    TaskType& _type;
};

} // namespace engine
