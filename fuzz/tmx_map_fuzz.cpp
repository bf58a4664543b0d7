// Fuzz target: any bytes as a TMX tile-map file. The reader must answer a map or nothing, never
// crash, and never hold more tiles than the map's size.
#include "engine/tmx_map_info.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto map =
        engine::TmxMapInfo::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!map) return 0;
    if (map->width <= 0 || map->height <= 0 || map->tileWidth <= 0 || map->tileHeight <= 0) {
        std::abort();
    }
    for (const auto& layer : map->layers) {
        if (layer.gids.size() != static_cast<size_t>(layer.width) * layer.height) std::abort();
    }
    return 0;
}
