// File access under the asset root and the writable folder.
#include "engine/file_utils.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace fs = std::filesystem;

// Resolves names against the asset root and reads whole files, through one instance built on the
// first call. isFileExist and getStringFromFile both go through fullPathForFilename, while
// readRegularFile takes its path as given and needs no instance. Failures come back as false or an
// empty string.
FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setAssetRoot(const std::string& folder) {
    assetRoot_ = folder;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/' || assetRoot_.empty()) return name;
    if (assetRoot_.back() == '/') return assetRoot_ + name;
    return assetRoot_ + "/" + name;
}

bool FileUtils::isFileExist(const std::string& name) const {
    // With an error_code the query answers false on failure; the overload without one would throw.
    std::error_code ec;
    std::string path = fullPathForFilename(name);
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    return readRegularFile(fullPathForFilename(name));
}

std::string FileUtils::readRegularFile(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void FileUtils::setWritablePath(const std::string& folder) {
    writablePath_ = folder;
}

std::string FileUtils::getWritablePath() const {
    std::string path = writablePath_;
    if (path.empty()) {
        std::error_code ec;
        path = fs::temp_directory_path(ec).string();
    }
    // Callers can append a file name directly: "/tmp" becomes "/tmp/", and "/tmp/" stays as it is.
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

} // namespace engine
