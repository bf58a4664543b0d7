// Decoding the tile data of a TMX layer.
#include "engine/tile_data.h"

#include <charconv>
#include <limits>

#include <zlib.h>

namespace engine {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Maps the standard Base64 alphabet to 0 to 63 and answers -1 for other characters. The padding
// sign is among those, so decodeBase64 handles it before calling this.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<std::vector<uint32_t>> decodeCsv(std::string_view text, size_t count) {
    std::vector<uint32_t> gids;
    gids.reserve(count);
    text = trimmed(text);
    while (!text.empty()) {
        size_t comma = text.find(',');
        // For the last field comma is npos, and substr then takes the rest of the text. Trimming
        // each field allows ids spread over several lines.
        std::string_view field = trimmed(text.substr(0, comma));
        uint32_t gid = 0;
        auto [end, err] = std::from_chars(field.data(), field.data() + field.size(), gid);
        // The whole field must be one unsigned 32-bit number: an empty field, "-1", "7x" and
        // 4294967296 all reject the layer.
        if (field.empty() || err != std::errc() || end != field.data() + field.size()) {
            return std::nullopt;
        }
        // Checked before adding, so text with too many ids stops at the first extra one instead of
        // growing the list.
        if (gids.size() == count) return std::nullopt;
        gids.push_back(gid);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
        if (trimmed(text).empty()) return std::nullopt; // a trailing comma promises one more id
    }
    if (gids.size() != count) return std::nullopt;
    return gids;
}

std::vector<uint32_t> littleEndianWords(const std::vector<uint8_t>& bytes) {
    std::vector<uint32_t> words(bytes.size() / 4);
    for (size_t i = 0; i < words.size(); ++i) {
        const uint8_t* b = &bytes[4 * i];
        // Building the word from shifts gives the same result whatever the byte order of the
        // machine: bytes 1, 2, 0, 0 become 513.
        words[i] =
            uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    return words;
}

} // namespace

std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0;
    int padding = 0;
    for (char c : text) {
        if (isBlank(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int v = base64Value(c);
        if (v < 0 || padding > 0) return std::nullopt; // nothing may follow the padding
        // Older bits may run off the top of acc; at most 12 are still needed at this point. For
        // "AQI=" the loop puts out bytes 1 and 2 and ends with two zero bits left over.
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t(acc >> bits));
        }
    }
    // Left-over bits must be the zero fill of the last group, and the padding must complete it.
    if (bits >= 6 || (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
    // Padding may be left out, but if present it must fit: four left-over bits need two signs, two
    // bits need one, and none allow none.
    if (padding > 2 || (padding > 0 && (bits / 2) != padding)) return std::nullopt;
    return out;
}

std::optional<std::vector<uint8_t>> inflateExactly(const std::vector<uint8_t>& packed,
                                                   TileCompression compression, size_t size) {
    if (compression == TileCompression::None) {
        if (packed.size() != size) return std::nullopt;
        return packed;
    }
    // zlib counts its buffers in uInt, so larger sizes would be cut short by the casts below. The
    // size limit is one tighter because the output buffer holds size + 1 bytes.
    if (packed.size() > std::numeric_limits<uInt>::max() ||
        size >= std::numeric_limits<uInt>::max()) {
        return std::nullopt;
    }
    z_stream z{};
    // 15 is zlib's largest window; adding 16 makes it expect a gzip header in place of a zlib one.
    int windowBits = compression == TileCompression::Gzip ? 15 + 16 : 15;
    if (inflateInit2(&z, windowBits) != Z_OK) return std::nullopt;
    // One byte of room beyond the expected size tells a stream that holds too much.
    std::vector<uint8_t> out(size + 1);
    z.next_in = const_cast<Bytef*>(packed.data());
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    // All input and output room is given at once, so a single call must reach the end of the
    // stream. A truncated or damaged stream does not end with Z_STREAM_END, and one that is too
    // long either fills the spare byte or fails to finish.
    int rc = inflate(&z, Z_FINISH);
    size_t produced = z.total_out;
    // Comes before the result is checked, so zlib's state is released on failure too.
    inflateEnd(&z);
    if (rc != Z_STREAM_END || produced != size) return std::nullopt;
    out.resize(size);
    return out;
}

std::optional<std::vector<uint32_t>> decodeTileData(std::string_view text, TileEncoding encoding,
                                                    TileCompression compression, size_t count) {
    // Keeps count * 4 below from wrapping round to a small size that a short layer could match.
    if (count > std::numeric_limits<size_t>::max() / 4) return std::nullopt;
    if (encoding == TileEncoding::Csv) {
        if (compression != TileCompression::None) return std::nullopt;
        return decodeCsv(text, count);
    }
    auto packed = decodeBase64(text);
    if (!packed) return std::nullopt;
    // Each id takes four bytes, so a layer of 100 ids must unpack to exactly 400. This also means
    // littleEndianWords has no left-over bytes to drop.
    auto bytes = inflateExactly(*packed, compression, count * 4);
    if (!bytes) return std::nullopt;
    return littleEndianWords(*bytes);
}

} // namespace engine
