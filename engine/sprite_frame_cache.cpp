// Loading sprite sheets' frame lists into the sprite-frame cache.
#include "engine/sprite_frame_cache.h"

#include "engine/plist.h"

#include <cstdlib>
#include <vector>

namespace engine {

namespace {

// The numbers of a text such as "{{1,2},{3,4}}", in order.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        char* end = nullptr;
        // strtof leaves end at p when no number starts there. The loop then steps over one
        // character, which is how braces and commas are passed; "{{1,2},{3,4}}" gives 1, 2, 3, 4.
        float v = std::strtof(p, &end);
        if (end != p) {
            numbers.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    // The slash is kept so that a file name can be appended directly: "ui/units.plist" gives
    // "ui/", and a bare name gives an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string pictureOfSheet(const std::string& plist, const PlistValue& top) {
    const std::string& named = top.get("metadata").get("textureFileName").asString();
    // The named picture is taken relative to the sheet's own folder: "ui/units.plist" naming
    // "sheet.png" gives "ui/sheet.png". Without a name the result is "ui/units.png".
    if (!named.empty()) return folderOf(plist) + named;
    auto dot = plist.rfind('.');
    return (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
}

SpriteFrame readFrame(const std::string& name, const PlistValue& d, const std::string& picture) {
    SpriteFrame f;
    f.name = name;
    f.textureFile = picture;
    // "textureRect" is consulted when "frame" is absent. Fewer than four numbers in the chosen
    // text lead to the separate x, y, width and height entries.
    const PlistValue& rectText = d.get("frame").isNone() ? d.get("textureRect") : d.get("frame");
    std::vector<float> r = numbersIn(rectText.asString());
    if (r.size() >= 4) {
        f.rect = {r[0], r[1], r[2], r[3]};
    } else {
        f.rect = {static_cast<float>(d.get("x").asDouble()),
                  static_cast<float>(d.get("y").asDouble()),
                  static_cast<float>(d.get("width").asDouble()),
                  static_cast<float>(d.get("height").asDouble())};
    }
    // "textureRotated" serves as the default for "rotated".
    f.rotated = d.get("rotated").asBool(d.get("textureRotated").asBool());
    // A rotated frame lies on its side in the sheet, so a 20 by 30 rectangle gives a 30 by 20
    // sprite. This is the starting value; an explicit size below replaces it and is taken as
    // written, without a swap.
    f.originalSize = f.rotated ? Size(f.rect.size.height, f.rect.size.width) : f.rect.size;
    const PlistValue& sizeText =
        d.get("sourceSize").isNone() ? d.get("spriteSourceSize") : d.get("sourceSize");
    std::vector<float> s = numbersIn(sizeText.asString());
    if (s.size() >= 2) {
        f.originalSize = {s[0], s[1]};
    } else if (!d.get("originalWidth").isNone()) {
        f.originalSize = {static_cast<float>(d.get("originalWidth").asDouble()),
                          static_cast<float>(d.get("originalHeight").asDouble())};
    }
    return f;
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (isSpriteFramesWithFileLoaded(plist)) return;
    PlistValue top = readPlistFile(plist);
    const PlistValue& frames = top.get("frames");
    // Returning before the sheet is recorded lets a later call try the file again.
    if (!frames.isDict()) return;
    std::string picture = pictureOfSheet(plist, top);
    // The members belong to top, which must stay alive through this loop. Entries that are not
    // dictionaries are skipped.
    for (const auto& [name, d] : frames.members())
        if (d.isDict()) addSpriteFrame(readFrame(name, d, picture));
    sheets_.insert(plist);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return sheets_.count(plist) != 0;
}

const SpriteFrame* SpriteFrameCache::addSpriteFrame(const SpriteFrame& frame) {
    auto it = frames_.find(frame.name);
    // When the name is taken the caller gets the stored frame, whose values may differ from the
    // argument's.
    if (it != frames_.end()) return it->second.get();
    // Each frame has its own allocation, so pointers handed out earlier, such as those sprites
    // hold, survive later additions.
    return frames_.emplace(frame.name, std::make_unique<SpriteFrame>(frame)).first->second.get();
}

const SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::clear() {
    frames_.clear();
    // Both containers must go together: a sheet still listed here would make
    // addSpriteFramesWithFile return early and its frames would stay missing.
    sheets_.clear();
}

} // namespace engine
