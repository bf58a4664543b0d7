// Tile-map nodes built from what a TMX file says.
#include "engine/tile_map.h"

#include "engine/file_utils.h"

#include <charconv>

namespace engine {

// Turns a parsed TMX map into a node tree and answers questions about its tiles. Creation reads
// the file, parses it and builds the map node, whose constructor moves each layer's data into a
// child node. From then on tile ids are read from the layer nodes, while tile properties stay in
// the map and are looked up by the global id that a layer returns.
TileLayer::TileLayer(TmxLayerInfo info, Size tileSize) : info_(std::move(info)) {
    setName(info_.name);
    setContentSize({info_.width * tileSize.width, info_.height * tileSize.height});
}

Size TileLayer::getLayerSize() const {
    return {static_cast<float>(info_.width), static_cast<float>(info_.height)};
}

uint32_t TileLayer::getTileGIDAt(int column, int rowFromTop) const {
    if (column < 0 || rowFromTop < 0 || column >= info_.width || rowFromTop >= info_.height) {
        return 0;
    }
    // The cast makes the product size_t before it can overflow int. With a width of 10, column 3
    // of row 2 is index 2 * 10 + 3 = 23.
    return info_.gids[static_cast<size_t>(rowFromTop) * info_.width + column];
}

RefPtr<TileMap> TileMap::create(const std::string& tmxFile) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(tmxFile)) return nullptr;
    auto info = TmxMapInfo::parse(files->getStringFromFile(tmxFile));
    if (!info) return nullptr;
    return makeNode<TileMap>(std::move(*info), tmxFile);
}

TileMap::TileMap(TmxMapInfo info, std::string file)
    : info_(std::move(info)), file_(std::move(file)) {
    Size tile = getTileSize();
    setContentSize({info_.width * tile.width, info_.height * tile.height});
    int z = 0;
    for (TmxLayerInfo& layer : info_.layers) {
        addChild(makeNode<TileLayer>(std::move(layer), tile), z++);
    }
    // The moves left hollow entries behind, so the vector is emptied; layers are reached through
    // the children from here on.
    info_.layers.clear(); // the layer nodes hold them now
}

Size TileMap::getMapSize() const {
    return {static_cast<float>(info_.width), static_cast<float>(info_.height)};
}

Size TileMap::getTileSize() const {
    return {static_cast<float>(info_.tileWidth), static_cast<float>(info_.tileHeight)};
}

const TileProperties& TileMap::getPropertiesForGID(uint32_t gid) const {
    // Static, so that the reference returned for an id without properties stays valid after the
    // call.
    static const TileProperties none;
    auto it = info_.tileProperties.find(gid);
    return it == info_.tileProperties.end() ? none : it->second;
}

std::string TileMap::getProperty(uint32_t gid, const std::string& name) const {
    const TileProperties& props = getPropertiesForGID(gid);
    auto it = props.find(name);
    return it == props.end() ? std::string() : it->second;
}

int TileMap::getIntProperty(uint32_t gid, const std::string& name) const {
    std::string text = getProperty(gid, name);
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, err] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12" gives 12 and "-3" gives -3, but "12a", " 12", "+12"
    // and a value too large for int give 0.
    return err == std::errc() && ptr == end && !text.empty() ? value : 0;
}

TileLayer* TileMap::getLayer(const std::string& name) const {
    for (const auto& child : getChildren()) {
        // Children that are not tile layers are passed over, even when their name matches.
        auto* layer = dynamic_cast<TileLayer*>(child.get());
        if (layer && layer->getName() == name) return layer;
    }
    return nullptr;
}

std::string TileMap::describe() const {
    return "file=" + file_ + " tiles=" + std::to_string(info_.width) + "x" +
           std::to_string(info_.height);
}

} // namespace engine
