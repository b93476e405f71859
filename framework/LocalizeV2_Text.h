#pragma once

#include "LocalizeV2.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace game
{

/// A localised UI text: shows its id's value in `target`, or its default text without a table.
class LocalizeV2_Text : public LocalizeV2::LocalizedText
{
public:
    engine::Ref<engine::ui::Text> target;
    /// Upper-cases what it shows (ASCII letters).
    bool toUpper = false;

    static void Describe(engine::TypeBuilder<LocalizeV2_Text>& type);

    /// The target's text; empty without a target.
    std::string GetText() const override;
    /// Writes to the target, upper-cased when `toUpper`.
    void SetText(const std::string& value) override;

    /// Authoring action: binds the node's UI text as `target`, keeps its text as `defaultText` and
    /// makes `locID` from its words.
    void Add();
};

} // namespace game
