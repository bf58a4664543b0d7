// The spell table and the builders its rows are written with.
#include "present/spell_table.h"

#include <cstddef>

namespace spells {

// Each builder copies the animation, changes the copy and returns it, so calls chain in any order
// and the value they start from stays as it was.
Anim Anim::delay(float perFrame) const {
    Anim a = *this;
    a.frameDelay = perFrame;
    return a;
}

Anim Anim::times(int n) const {
    Anim a = *this;
    a.loops = n;
    return a;
}

Anim Anim::scaled(float s) const {
    Anim a = *this;
    a.scale = s;
    return a;
}

Anim Anim::atZ(int order) const {
    Anim a = *this;
    a.z = order;
    return a;
}

Anim Anim::moved(float right, float up) const {
    Anim a = *this;
    a.dx = right;
    a.dy = up;
    return a;
}

Anim anim(const char* name, int frames, float start) {
    Anim a;
    a.name = name;
    a.frames = frames;
    a.start = start;
    return a;
}

namespace {

constexpr int kMeteors = 7;

std::vector<Anim> meteorShower() {
    std::vector<Anim> list;
    for (int k = 0; k < kMeteors; ++k) {
        // Starts run 0.05, 0.37, 0.69 and on to 0.05 + 6 x 0.32 = 1.97 s. A meteor lasts 15 x 0.08
        // = 1.2 s, so it overlaps the next ones.
        list.push_back(anim("Meteor", 15, 0.05f + 0.32f * static_cast<float>(k))
                           .delay(0.08f)
                           .scaled(0.8f)
                           .moved(0, 19.2f));
    }
    return list;
}

} // namespace

const std::vector<Row>& table() {
    static const std::vector<Row> rows = {
#include "present/spell_table.inc"
    };
    return rows;
}

const Row& row(int spell) {
    static const Row none{-1, NoEffect, NoButton, AtTile, 0, 0.45f, NoExtra, {}, {}, {}, {}, {}};
    const std::vector<Row>& rows = table();
    // The lookup goes by position and does not compare the row's own spell number, so the rows
    // must stay in spell order without gaps.
    if (spell < 0 || static_cast<std::size_t>(spell) >= rows.size()) return none;
    return rows[static_cast<std::size_t>(spell)];
}

} // namespace spells
