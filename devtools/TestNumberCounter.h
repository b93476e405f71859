#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "presentation/GameUtilities.h"

namespace game
{

/// Every frame adds `add` x a random value in [0, 1] to `number` and shows it in the short number
/// format in `text`.
class TestNumberCounter : public engine::Behaviour
{
public:
    engine::Ref<engine::ui::Text> text;
    double number = 0.0;
    float add = 1.0f;

    static void Describe(engine::TypeBuilder<TestNumberCounter>& type)
    {
        type.Field("text", &TestNumberCounter::text)
            .Field("number", &TestNumberCounter::number)
            .Field("add", &TestNumberCounter::add);
    }

    void Update() override
    {
        number += static_cast<double>(add * engine::Random::Get().Value());
        if (engine::ui::Text* shown = text.Get())
        {
            shown->SetText(SDK::GameUtilities::CurrenciesBaseOnNumber::ConvertForShort(number));
        }
    }
};

} // namespace game
