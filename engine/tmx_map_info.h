// What a TMX tile-map file says: map and tile size, tile layers and tile-set tile properties.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TmxLayerInfo {
    std::string name;
    int width = 0;
    int height = 0;
    // Global tile ids row by row from the top, the flip flags cleared; 0 is an empty cell.
    std::vector<uint32_t> gids;
};

using TileProperties = std::map<std::string, std::string>;

struct TmxMapInfo {
    int width = 0; // in tiles
    int height = 0;
    int tileWidth = 0; // in map units
    int tileHeight = 0;
    std::vector<TmxLayerInfo> layers;                  // in file order
    std::map<uint32_t, TileProperties> tileProperties; // by global id

    // Any thread (pure). The map a TMX text describes; nullopt when the text is not a map this
    // engine can show: no map element, a size that is not positive, or a layer whose tile data
    // does not decode to exactly its width x height ids.
    static std::optional<TmxMapInfo> parse(std::string_view text);
};

// The flip and rotation flags in the top bits of a stored global id.
constexpr uint32_t kTileFlipFlags = 0xE0000000u;

} // namespace engine
