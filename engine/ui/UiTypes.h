#pragma once

namespace engine
{
class TypeRegistry;
}

namespace engine::ui
{

/// Registers every UI component and record with the type registry, under its class name, so that
/// layouts and templates can name them. Safe to call more than once.
class UiTypes
{
public:
    static void Register(TypeRegistry& types);
};

} // namespace engine::ui
