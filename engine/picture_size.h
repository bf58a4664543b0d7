// Pixel size of a picture file from its PNG or JPEG header.
//
// Any thread.
#pragma once

#include "engine/geometry.h"

#include <string>

namespace engine {

// Size 0 when the bytes are not a PNG or JPEG picture with a readable header, or the header
// gives a width or height of 0 or above 2^31 - 1.
Size pictureSizeFromBytes(const std::string& bytes);
// The same for a file under the asset root; size 0 when missing.
Size pictureSizeOfFile(const std::string& file);

} // namespace engine
