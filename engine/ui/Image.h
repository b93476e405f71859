#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine::ui
{

enum class ImageType
{
    Simple = 0,
    Sliced = 1,
    Filled = 2,
};

enum class FillMethod
{
    Horizontal = 0,
    Vertical = 1,
    Radial360 = 2,
};

/// A sprite (by id) tinted with `color`. A filled image draws only `fillAmount` (0..1) of itself,
/// from `fillOrigin` along `fillMethod`: 0 left or bottom, 1 right or top for the straight fills; 0
/// bottom, 1 right, 2 top, 3 left for the radial one, which sweeps clockwise unless `fillClockwise` is
/// off. A sliced image keeps its sprite's borders (authored beside the sprite) at their size.
class Image : public Graphic
{
public:
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    const std::string& GetSprite() const { return _sprite; }

    void SetSprite(std::string sprite);

    float GetFillAmount() const { return _fillAmount; }

    /// Clamped to 0..1.
    void SetFillAmount(float amount);

    static void Describe(TypeBuilder<Image>& type);

private:
    std::string _sprite;
    float _fillAmount = 1.0f;
};

/// A texture (by id, or a run-time render target) drawn over the rectangle.
class RawImage : public Graphic
{
public:
    std::string texture;
    /// A run-time texture such as a camera's render target; wins over `texture` while set.
    Ref<Object> renderTexture;
    /// The part of the texture shown, in 0..1 texture coordinates.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    static void Describe(TypeBuilder<RawImage>& type);
};

} // namespace engine::ui
