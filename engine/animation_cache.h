// Frame animations (frames x delay x loops) and the cache that keeps them by name.
//
// Engine thread only.
#pragma once

#include "engine/ticks.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SpriteFrame;

struct Animation {
    std::vector<const SpriteFrame*> frames; // null entries are skipped when built by create()
    Ticks delay = 0;                        // per frame
    int loops = 1;

    // Frames that are null are left out; the delay is rounded to the nearest tick.
    static std::shared_ptr<Animation> create(const std::vector<const SpriteFrame*>& frames,
                                             float delaySeconds, int loops);
    Ticks getDuration() const {
        return mulTicks(mulTicks(delay, static_cast<Ticks>(frames.size())), loops > 0 ? loops : 0);
    }
};

class AnimationCache {
public:
    static AnimationCache* getInstance();

    // Keeps the animation under the name; a name already present keeps its first animation.
    void addAnimation(std::shared_ptr<Animation> animation, const std::string& name);
    // Null when absent.
    std::shared_ptr<Animation> getAnimation(const std::string& name) const;

    // Tests: forgets every animation.
    void clear();

private:
    AnimationCache() = default;
    std::map<std::string, std::shared_ptr<Animation>> animations_;
};

} // namespace engine
