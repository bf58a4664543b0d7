// Tile maps read from TMX files: a node sized map size x tile size whose children are the layers.
#pragma once

#include "engine/node.h"
#include "engine/tmx_map_info.h"

#include <cstdint>
#include <string>

namespace engine {

// One tile layer of a map: content size map size x tile size, anchored at its lower left.
class TileLayer : public Node {
public:
    TileLayer(TmxLayerInfo info, Size tileSize);

    // In tiles.
    Size getLayerSize() const;
    // The global id at a column and a row counted from the top (both from 0); 0 outside the layer.
    uint32_t getTileGIDAt(int column, int rowFromTop) const;

    const char* kind() const override { return "TileLayer"; }

private:
    TmxLayerInfo info_;
};

// Engine thread only. Anchored at its lower left, like every node that is not a picture.
// The layers are children named after the layer, with local z-orders numbered from 0 in file
// order (the game's maps have a handful of layers) and the default tag -1.
class TileMap : public Node {
public:
    // A TMX file under the asset root; null when it is missing or cannot be read as a map.
    static RefPtr<TileMap> create(const std::string& tmxFile);

    explicit TileMap(TmxMapInfo info, std::string file);

    // In tiles, and in map units.
    Size getMapSize() const;
    Size getTileSize() const;

    // The properties of a tile-set tile; empty when it has none.
    const TileProperties& getPropertiesForGID(uint32_t gid) const;
    // One property as text, "" when absent.
    std::string getProperty(uint32_t gid, const std::string& name) const;
    // One property read as a whole number (such as "TERRAIN"); 0 when absent or not a number.
    int getIntProperty(uint32_t gid, const std::string& name) const;

    // The first layer of that name, or null.
    TileLayer* getLayer(const std::string& name) const;

    const char* kind() const override { return "TileMap"; }
    std::string describe() const override;

private:
    TmxMapInfo info_;
    std::string file_;
};

} // namespace engine
