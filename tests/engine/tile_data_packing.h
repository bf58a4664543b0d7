// Test helper: tile ids packed as a TMX file stores them (little endian, optionally compressed,
// then base64), made with zlib itself rather than our decoder's counterpart.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <zlib.h>

#include "engine/tile_data.h"

namespace engine {

// Builds the text of a TMX data element from tile ids, so that decoder tests have input from an
// independent encoder. Ids become bytes, the bytes are deflated if asked, and the result is
// written as base64 with padding.
inline std::string base64Text(const std::vector<uint8_t>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t group = uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= bytes[i + 2];
        out += digits[(group >> 18) & 63];
        out += digits[(group >> 12) & 63];
        // Missing bytes count as zero bits and their digits become "=": the bytes 0, 1 give the
        // group 0x000100 and so "AAE=".
        out += i + 1 < bytes.size() ? digits[(group >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[group & 63] : '=';
    }
    return out;
}

inline std::string packTileData(const std::vector<uint32_t>& gids, TileCompression compression) {
    std::vector<uint8_t> raw;
    for (uint32_t g : gids) {
        // The lowest byte goes first: 0x80000003 is stored as 03 00 00 80.
        for (int i = 0; i < 4; ++i) raw.push_back(uint8_t(g >> (8 * i)));
    }
    if (compression == TileCompression::None) return base64Text(raw);
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own.
    int windowBits = compression == TileCompression::Gzip ? 15 + 16 : 15;
    if (deflateInit2(&z, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2");
    }
    // deflateBound gives the worst-case size for this stream's settings, so one deflate call with
    // Z_FINISH has room to end the stream.
    std::vector<uint8_t> packed(deflateBound(&z, raw.size()));
    z.next_in = raw.data();
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    int rc = deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    // The stream is released before the result is checked, so a failure does not leak it.
    deflateEnd(&z);
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate");
    return base64Text(packed);
}

} // namespace engine
