// The pictures widgets show: a sprite frame of the loaded sheets or a picture file, by name.
//
// Engine thread only.
#pragma once

#include "engine/geometry.h"

#include <string>

namespace engine {

enum class PictureSource {
    File,  // a picture file under the asset root
    Frame, // a frame of the sprite-frame cache
};

struct Picture {
    std::string name; // "" for no picture
    PictureSource source = PictureSource::File;
    Size size; // the frame's or the file's size; 0 when it is missing

    bool isEmpty() const { return name.empty(); }
};

// Looks the picture up now. A missing frame or file keeps its name with size 0.
Picture loadPicture(const std::string& name, PictureSource source);

// For dump(): `key="name"`, or "" for no picture.
std::string describePicture(const char* key, const Picture& picture);

} // namespace engine
