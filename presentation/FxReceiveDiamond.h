#pragma once

#include "presentation/FxReceiveMoney.h"

namespace game
{

/// The diamond flight: the money flight with its own colour and the diamond counter's flag.
class FxReceiveDiamond : public FxReceiveMoney
{
public:
    static void Describe(engine::TypeBuilder<FxReceiveDiamond>& type) { type.Base<FxReceiveMoney>(); }

protected:
    engine::Color TextColor() const override { return {0.1764706f, 0.93333334f, 1.0f, 1.0f}; }

    BoolAsset* CounterFlag() const override;
};

} // namespace game
