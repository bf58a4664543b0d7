// The settings file's form and its atomic replacement.
#include "engine/settings_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

// Encodes a string map as a header and length-prefixed entries, decodes it again, and replaces a
// file in one step. The encoder and decoder must agree on this header byte for byte, since a
// mismatch reads as no settings at all. Replacement writes and syncs a temporary file, renames it
// over the target, then syncs the folder.
constexpr std::string_view kHeader = "varnhold-settings 1\n";

void putLength(std::string& out, size_t n) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
}

bool takeLength(std::string_view& in, size_t& n) {
    if (in.size() < 4) return false;
    n = 0;
    // Goes through uint8_t because a plain char may be signed, and a byte of 0x80 or more would
    // then set all the higher bits.
    for (int i = 0; i < 4; ++i) n |= size_t(static_cast<uint8_t>(in[i])) << (8 * i);
    in.remove_prefix(4);
    return true;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // For "/a" the part before the slash is empty, so the root is named outright.
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is only durable once the folder's entry is on disk too.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::string encodeSettings(const std::map<std::string, std::string>& values) {
    std::string out(kHeader);
    for (const auto& [key, value] : values) {
        putLength(out, key.size());
        putLength(out, value.size());
        out += key;
        out += value;
    }
    return out;
}

std::map<std::string, std::string> decodeSettings(std::string_view bytes) {
    std::map<std::string, std::string> values;
    if (bytes.substr(0, kHeader.size()) != kHeader) return values;
    bytes.remove_prefix(kHeader.size());
    size_t keySize = 0;
    size_t valueSize = 0;
    while (takeLength(bytes, keySize) && takeLength(bytes, valueSize)) {
        // Compares by subtraction, so two huge lengths cannot overflow a sum; the first test keeps
        // the subtraction from wrapping.
        if (keySize > bytes.size() || valueSize > bytes.size() - keySize) break;
        values[std::string(bytes.substr(0, keySize))] =
            std::string(bytes.substr(keySize, valueSize));
        bytes.remove_prefix(keySize + valueSize);
    }
    return values;
}

bool replaceFileAtomically(const std::string& path, std::string_view bytes) {
    std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The sync comes before the rename, so path does not come to name a file whose bytes have not
    // reached the disk.
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even when writing failed.
    written = (::close(fd) == 0) && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    syncFolder(folderOf(path));
    return true;
}

} // namespace engine
