#pragma once

#include "DevButtons.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <vector>

namespace game
{

/// Editor tool: `Search` collects every sprite renderer and UI image below its object (inactive ones too)
/// showing `spriteCompare` ("Done Search"); `Replace` gives them all `spriteReplace` ("Done Replace").
class ChangeRef : public engine::Behaviour
{
public:
    std::string spriteCompare;
    std::string spriteReplace;

    static void Describe(engine::TypeBuilder<ChangeRef>& type);

    void Search();
    void Replace();

    size_t GetFound() const { return _found.size(); }

    void OnEnable() override;

    void OnDisable() override { _buttons.Remove(); }

private:
    std::vector<engine::Ref<engine::Component>> _found;
    DevButtons _buttons;
};

} // namespace game
