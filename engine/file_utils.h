// File access for the engine and the game: the asset root, full paths, reading, the writable
// folder.
//
// Engine thread; the asset root and the writable folder are set once, before use.
#pragma once

#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // The folder asset names are relative to (set by the program or the test).
    void setAssetRoot(const std::string& folder);
    const std::string& getAssetRoot() const { return assetRoot_; }

    // An absolute name as it is; otherwise the name under the asset root.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // The whole file; empty when missing or unreadable.
    std::string getStringFromFile(const std::string& name) const;
    // The whole file at the path as it is; empty when it is no regular file (missing, a
    // folder) or unreadable.
    static std::string readRegularFile(const std::string& path);

    // The folder of the settings file, ending in '/'. Defaults to the system's temporary folder.
    void setWritablePath(const std::string& folder);
    std::string getWritablePath() const;

private:
    FileUtils() = default;
    std::string assetRoot_;
    std::string writablePath_;
};

} // namespace engine
