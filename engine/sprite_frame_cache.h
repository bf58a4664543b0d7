// Sprite frames (named rectangles of a sheet) and the cache that loads sheets by their .plist.
//
// Engine thread only. A sheet's frame list is an XML property list:
//   <dict>
//     <key>frames</key>
//     <dict>
//       <key>unit.png</key>
//       <dict>
//         <key>frame</key><string>{{x,y},{w,h}}</string>
//         <key>rotated</key><false/>                      (optional)
//         <key>sourceSize</key><string>{w,h}</string>     (optional: the frame's size)
//       </dict>
//       ...
//     </dict>
//     <key>metadata</key>
//     <dict><key>textureFileName</key><string>sheet.png</string></dict>   (optional)
//   </dict>
// A frame may also give "x", "y", "width", "height" (and "originalWidth", "originalHeight")
// as numbers in place of "frame". Without a texture file name the sheet's picture is the
// .plist name with ".png".
#pragma once

#include "engine/geometry.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {

struct SpriteFrame {
    std::string name;
    std::string textureFile; // the sheet's picture, under the asset root
    Rect rect;               // in the sheet's picture
    bool rotated = false;
    Size originalSize; // the size a sprite of this frame has
};

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Loads the frames of a sheet (a name under the asset root). A missing or unreadable file
    // adds nothing and does not count as loaded. A frame name already present keeps its
    // first definition.
    void addSpriteFramesWithFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    // Adds one frame under its name, unless the name is taken.
    const SpriteFrame* addSpriteFrame(const SpriteFrame& frame);

    // Null when absent. Frames live as long as the cache.
    const SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    // Tests: forgets every frame and sheet.
    void clear();

private:
    SpriteFrameCache() = default;

    std::map<std::string, std::unique_ptr<SpriteFrame>> frames_;
    std::set<std::string> sheets_;
};

} // namespace engine
