/*
 * Setters for the image state that must raise the graphic's version when it changes, and the type
 * descriptions of both image kinds. Setting an equal value leaves the version alone.
 */
#include "engine/ui/Image.h"

namespace engine::ui
{

void Image::SetSprite(std::string sprite)
{
    if (sprite != _sprite)
    {
        _sprite = std::move(sprite);
        SetAllDirty();
    }
}

void Image::SetFillAmount(float amount)
{
    // Clamping before comparing means that 1.5 on a full image is no change.
    float clamped = math::Clamp01(amount);
    if (clamped != _fillAmount)
    {
        _fillAmount = clamped;
        SetAllDirty();
    }
}

void Image::Describe(TypeBuilder<Image>& type)
{
    // The sprite and fill amount are properties so that writes through the type description also
    // clamp and raise the version; the plain fields do neither.
    type.Base<Graphic>()
        .Property<std::string>(
            "sprite",
            [](const Image& image) { return image.GetSprite(); },
            [](Image& image, std::string sprite) { image.SetSprite(std::move(sprite)); })
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Property<float>(
            "fillAmount",
            [](const Image& image) { return image.GetFillAmount(); },
            [](Image& image, float amount) { image.SetFillAmount(amount); })
        .Field("preserveAspect", &Image::preserveAspect);
}

void RawImage::Describe(TypeBuilder<RawImage>& type)
{
    type.Base<Graphic>()
        .Field("texture", &RawImage::texture)
        .Field("renderTexture", &RawImage::renderTexture)
        .Property<Vector4>(
            "uvRect",
            [](const RawImage& image) {
                // The rectangle travels as a vector: z is the width and w the height.
                return Vector4(image.uvRect.x, image.uvRect.y, image.uvRect.width, image.uvRect.height);
            },
            [](RawImage& image, Vector4 uv) {
                image.uvRect = {uv.x, uv.y, uv.z, uv.w};
            });
}

} // namespace engine::ui
