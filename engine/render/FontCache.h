#pragma once

#include "Texture.h"
#include "engine/core/Math.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace engine
{

/// Text through SDL2_ttf with the DejaVu Sans fonts: measures runs and rasterises them into white
/// textures that the UI quads tint. Rasterised runs are kept while they are drawn; EndFrame drops the
/// ones no frame asked for since the last call.
class FontCache
{
public:
    /// Debian's DejaVu folder (fonts-dejavu-core).
    static inline const std::filesystem::path kDefaultFontDir = "/usr/share/fonts/truetype/dejavu";

    explicit FontCache(std::filesystem::path fontDir = kDefaultFontDir);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// False when the fonts could not be opened (logged once); texts are then not drawn.
    bool IsAvailable() const { return _available; }

    /// Width and height in pixels of one line of `text`.
    Vector2 Measure(const std::string& text, int pixelSize, bool bold);
    /// Pixels from one line's top to the next one's.
    int LineHeight(int pixelSize, bool bold);
    /// The run in white on transparent, or null for an empty text or no fonts.
    const Texture* Rasterize(const std::string& text, int pixelSize, bool bold);
    /// Forgets runs not rasterised since the last call.
    void EndFrame();

    size_t CountCachedRuns() const { return _runs.size(); }

private:
    struct Run
    {
        std::unique_ptr<Texture> texture;
        bool used = true;
    };

    /// The opened font at a size (TTF_Font*), or null.
    void* Font(int pixelSize, bool bold);

    std::filesystem::path _fontDir;
    bool _available = true;
    std::map<std::pair<int, bool>, void*> _fonts;
    std::map<std::tuple<std::string, int, bool>, Run> _runs;
};

} // namespace engine
