// Reading a TMX tile-map file with pugixml.
#include "engine/tmx_map_info.h"

#include <cstring>

#include <pugixml.hpp>

#include "engine/tile_data.h"

namespace engine {

namespace {

// Far beyond any battle map, small enough that a hostile size cannot exhaust memory.
constexpr long long kMaxTiles = 1 << 22;

// Parses TMX text into plain data, checking sizes before any tile data is decoded. The map's own
// attributes come first, since a layer may fall back on its size; then the tilesets fill one
// property table keyed by global id, and the layers are decoded in file order. An unreadable layer
// refuses the whole map, whereas a tileset or tile with an unusable id is just skipped.
int positiveAttribute(const pugi::xml_node& node, const char* name) {
    int v = node.attribute(name).as_int(0);
    return v > 0 ? v : 0;
}

// A missing attribute reads as "" and means uncompressed; an unknown name gives nullopt, which
// refuses the layer.
std::optional<TileCompression> compressionOf(const pugi::xml_node& data) {
    const char* c = data.attribute("compression").as_string("");
    if (std::strcmp(c, "") == 0) return TileCompression::None;
    if (std::strcmp(c, "zlib") == 0) return TileCompression::Zlib;
    if (std::strcmp(c, "gzip") == 0) return TileCompression::Gzip;
    return std::nullopt;
}

// Unlike compression, the encoding has no default: data without the attribute is refused.
std::optional<TileEncoding> encodingOf(const pugi::xml_node& data) {
    const char* e = data.attribute("encoding").as_string("");
    if (std::strcmp(e, "csv") == 0) return TileEncoding::Csv;
    if (std::strcmp(e, "base64") == 0) return TileEncoding::Base64;
    return std::nullopt;
}

std::optional<TmxLayerInfo> readLayer(const pugi::xml_node& layer, const TmxMapInfo& map) {
    TmxLayerInfo info;
    info.name = layer.attribute("name").as_string("");
    // Only an absent size falls back on the map's. One that is present but zero, negative or not a
    // number becomes 0 and is refused below.
    info.width = layer.attribute("width") ? positiveAttribute(layer, "width") : map.width;
    info.height = layer.attribute("height") ? positiveAttribute(layer, "height") : map.height;
    if (info.width == 0 || info.height == 0) return std::nullopt;
    // Multiplied as long long, because 65536 x 65536 would already overflow int. A layer may state
    // its own size, so the map's check does not cover it.
    if (static_cast<long long>(info.width) * info.height > kMaxTiles) return std::nullopt;
    pugi::xml_node data = layer.child("data");
    auto encoding = encodingOf(data);
    auto compression = compressionOf(data);
    if (!data || !encoding || !compression) return std::nullopt;
    auto gids = decodeTileData(data.text().get(), *encoding, *compression,
                               static_cast<size_t>(info.width) * info.height);
    if (!gids) return std::nullopt;
    // With the flags cleared an id matches the keys of tileProperties: 0x80000005 becomes 5.
    for (uint32_t& gid : *gids) gid &= ~kTileFlipFlags;
    info.gids = std::move(*gids);
    return info;
}

void readTileset(const pugi::xml_node& tileset, TmxMapInfo& map) {
    // Global ids live below the flip flags; anything beyond names no tile a layer can hold.
    const long long limit = static_cast<long long>(~kTileFlipFlags);
    long long first = tileset.attribute("firstgid").as_llong(0);
    if (first <= 0 || first > limit) return;
    for (pugi::xml_node tile : tileset.children("tile")) {
        long long id = tile.attribute("id").as_llong(-1);
        // Comparing with limit - first keeps the sum within the limit without computing it first.
        // A firstgid of 101 and an id of 4 give global id 105.
        if (id < 0 || id > limit - first) continue;
        long long gid = first + id;
        TileProperties props;
        for (pugi::xml_node p : tile.child("properties").children("property")) {
            props[p.attribute("name").as_string("")] = p.attribute("value").as_string("");
        }
        // Tiles without properties get no entry; if two tiles share a global id, the later one's
        // properties replace the earlier's.
        if (!props.empty()) map.tileProperties[static_cast<uint32_t>(gid)] = std::move(props);
    }
}

} // namespace

std::optional<TmxMapInfo> TmxMapInfo::parse(std::string_view text) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return std::nullopt;
    pugi::xml_node root = doc.child("map");
    if (!root) return std::nullopt;
    TmxMapInfo map;
    map.width = positiveAttribute(root, "width");
    map.height = positiveAttribute(root, "height");
    map.tileWidth = positiveAttribute(root, "tilewidth");
    map.tileHeight = positiveAttribute(root, "tileheight");
    if (map.width == 0 || map.height == 0 || map.tileWidth == 0 || map.tileHeight == 0) {
        return std::nullopt;
    }
    if (static_cast<long long>(map.width) * map.height > kMaxTiles) return std::nullopt;
    for (pugi::xml_node tileset : root.children("tileset")) readTileset(tileset, map);
    for (pugi::xml_node layer : root.children("layer")) {
        auto info = readLayer(layer, map);
        if (!info) return std::nullopt;
        map.layers.push_back(std::move(*info));
    }
    return map;
}

} // namespace engine
