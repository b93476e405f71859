/*
 * Opens fonts on demand and turns strings into textures, with two maps as its memory: opened fonts
 * by clamped size and weight, and finished runs by text, size and weight. Measuring, line spacing
 * and rasterising all go through Font, so one failed open switches every later font request off.
 * Rasterize marks the run it returns as used, and EndFrame sweeps by that mark, so EndFrame
 * belongs once after a frame's texts have been requested.
 */
#include "FontCache.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace engine
{

FontCache::FontCache(std::filesystem::path fontDir) : _fontDir(std::move(fontDir))
{
    if (TTF_Init() != 0)
    {
        Log::Error(std::string("Text: SDL2_ttf does not start: ") + TTF_GetError());
        _available = false;
    }
}

FontCache::~FontCache()
{
    // Fonts have to be closed while SDL2_ttf is still running, so TTF_Quit comes last.
    _runs.clear();
    for (auto& [key, font] : _fonts)
    {
        if (font)
        {
            TTF_CloseFont(static_cast<TTF_Font*>(font));
        }
    }
    if (TTF_WasInit())
    {
        TTF_Quit();
    }
}

void* FontCache::Font(int pixelSize, bool bold)
{
    if (!_available)
    {
        return nullptr;
    }
    // The font key uses the clamped size, so requests for 600 and 512 share one opened font.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = _fonts.find(key); it != _fonts.end())
    {
        return it->second;
    }
    std::filesystem::path file = _fontDir / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font)
    {
        Log::Error(
            "Text: cannot open the font " + file.string() + " (" + TTF_GetError() +
            "); install fonts-dejavu-core. Texts are not drawn.");
        _available = false;
        return nullptr;
    }
    _fonts[key] = font;
    return font;
}

Vector2 FontCache::Measure(const std::string& text, int pixelSize, bool bold)
{
    auto* font = static_cast<TTF_Font*>(Font(pixelSize, bold));
    if (!font)
    {
        return {0.0f, 0.0f};
    }
    int width = 0;
    int height = TTF_FontHeight(font);
    // An empty text keeps width 0 and the font's height, so an empty line still takes up room.
    if (!text.empty())
    {
        TTF_SizeUTF8(font, text.c_str(), &width, &height);
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

int FontCache::LineHeight(int pixelSize, bool bold)
{
    auto* font = static_cast<TTF_Font*>(Font(pixelSize, bold));
    return font ? TTF_FontLineSkip(font) : 0;
}

const Texture* FontCache::Rasterize(const std::string& text, int pixelSize, bool bold)
{
    if (text.empty())
    {
        return nullptr;
    }
    auto key = std::make_tuple(text, pixelSize, bold);
    if (auto it = _runs.find(key); it != _runs.end())
    {
        it->second.used = true;
        return it->second.texture.get();
    }
    auto* font = static_cast<TTF_Font*>(Font(pixelSize, bold));
    if (!font)
    {
        return nullptr;
    }
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered)
    {
        return nullptr;
    }
    // ABGR8888 is R, G, B, A in memory on little-endian machines, which is what textures hold.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba)
    {
        return nullptr;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    // Copied row by row because SDL may pad rows: a width of 3 needs 12 bytes, while pitch may be
    // larger.
    for (int y = 0; y < rgba->h; ++y)
    {
        std::memcpy(
            &pixels[static_cast<size_t>(y) * rgba->w * 4],
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
            static_cast<size_t>(rgba->w) * 4);
    }
    auto texture = std::make_unique<Texture>(text, rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    // Taken before the move below; the pointer holds until EndFrame erases the run.
    const Texture* made = texture.get();
    _runs[key] = Run{std::move(texture), true};
    return made;
}

void FontCache::EndFrame()
{
    // A run made this frame survives this sweep with its mark cleared, and goes at the next one
    // unless Rasterize returns it again.
    for (auto it = _runs.begin(); it != _runs.end();)
    {
        if (!it->second.used)
        {
            it = _runs.erase(it);
            continue;
        }
        it->second.used = false;
        ++it;
    }
}

} // namespace engine
