// Decoding the tile data of a TMX layer: CSV, or base64 holding plain, zlib or gzip bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class TileEncoding { Csv, Base64 };
enum class TileCompression { None, Zlib, Gzip };

// Any thread (pure functions). Each answers nullopt for text it cannot read whole.

// Global tile ids of a layer of `count` tiles, row by row from the top. Exactly `count` ids must
// come out; anything else (too few, too many, a bad number, a broken stream) is refused.
std::optional<std::vector<uint32_t>> decodeTileData(std::string_view text, TileEncoding encoding,
                                                    TileCompression compression, size_t count);

// The bytes of base64 text; white space between characters is skipped.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);

// The inflated bytes of a zlib or gzip stream that must hold exactly `size` bytes.
std::optional<std::vector<uint8_t>> inflateExactly(const std::vector<uint8_t>& packed,
                                                   TileCompression compression, size_t size);

} // namespace engine
