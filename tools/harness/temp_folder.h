// A fresh temporary folder, removed with everything in it when the object goes: for the tests'
// files and the engine driver's settings folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace harness {

class TempFolder {
public:
    // Throws std::runtime_error when no folder can be made.
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "varnhold-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    // Writes the file at the relative name, making the folders on its way.
    void write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = file(name);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

private:
    std::string path_;
};

} // namespace harness
