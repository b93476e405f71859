/*
 * Swaps one sprite for another below a node in two steps, each run from a developer button. Search
 * fills the list of matches and Replace writes to that list without comparing again, so Search has
 * to come first.
 */
#include "ChangeRef.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace game
{

void ChangeRef::Describe(engine::TypeBuilder<ChangeRef>& type)
{
    type.Field("spriteCompare", &ChangeRef::spriteCompare).Field("spriteReplace", &ChangeRef::spriteReplace);
}

void ChangeRef::OnEnable()
{
    _buttons.Add(*this, "ChangeRef", {{"Search", [this] { Search(); }}, {"Replace", [this] { Replace(); }}});
}

void ChangeRef::Search()
{
    // Each search starts afresh instead of adding to the last one.
    _found.clear();
    for (engine::SpriteRenderer* sprite : GetNode().GetComponentsInChildren<engine::SpriteRenderer>(true))
    {
        if (sprite->sprite == spriteCompare)
        {
            _found.emplace_back(sprite);
        }
    }
    for (engine::ui::Image* image : GetNode().GetComponentsInChildren<engine::ui::Image>(true))
    {
        if (image->GetSprite() == spriteCompare)
        {
            _found.emplace_back(image);
        }
    }
    engine::Log::Info("Done Search");
}

void ChangeRef::Replace()
{
    for (const engine::Ref<engine::Component>& found : _found)
    {
        // A component destroyed since the search gives null in both casts and is skipped. The list
        // is kept, so a second Replace reaches the same components.
        if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(found.Get()))
        {
            sprite->sprite = spriteReplace;
        }
        else if (auto* image = dynamic_cast<engine::ui::Image*>(found.Get()))
        {
            image->SetSprite(spriteReplace);
        }
    }
    engine::Log::Info("Done Replace");
}

} // namespace game
