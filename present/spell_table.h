// What each spell is and does, one row a spell (spell_table.inc): what its results do to the
// units, how the player aims it, the two waits of its cast and the show it puts on.
//
// Any thread: the table is made on first use and only read after.
#pragma once

#include <vector>

namespace spells {

// The teleport: aimed at a tile first, then at one of the destinations the server offers.
constexpr int kTeleport = 9;

// What a cast's results do to the units it hits.
enum Effect {
    NoEffect,
    Heal,   // the HP counters run toward the new HP
    Status, // the status badges and tints are redrawn
    Damage, // each kind of unit hit screams once; the HP counters run toward the new HP
};

// How the player aims the spell once it is picked from the spell list.
enum Aim {
    AtTile,     // a tap on a tile of the range aims there; "confirm" casts
    AtArea,     // as AtTile, and the tap shows the area the spell covers around the tile
    AtUnit,     // a tap on a unit in the range casts at once
    Instant,    // cast where the caster stands as soon as it is picked
    AtTeleport, // "confirm" asks for the destinations; the cast names the unit it moves
};

// Yes-or-no facts of a spell, combined in a row.
enum Fact : unsigned {
    StatusResults = 1u << 0,  // the results carry the units' faction and status counters
    ChangesTerrain = 1u << 1, // the cast marks the tiles whose terrain it changed
    NoButton = 1u << 2,       // the spell panel has no button for it
};

// What a show plays besides its sounds and animations.
enum Extra {
    NoExtra,
    BlessSpirals,  // two Bless sprites, kept on the map between casts
    ShieldSpirals, // two MagicShield sprites, kept likewise
    RageSpirals,   // two one-shot fists
    WrathSpirals,  // three one-shot fists
    Totem,         // the spell's totem spins over the darkened map
    Explosions,    // an explosion or none on each target at random, and the stage shakes
};

// One sound: `count` times from `at`, `interval` apart.
struct Cue {
    int sound;
    float at;
    int count = 1;
    float interval = 0;
};

// One animation sprite on a tile, with the values most spells share.
struct Anim {
    const char* name = nullptr;
    int frames = 0;
    float start = 0;
    float frameDelay = 0.12f;
    int loops = 1;
    float scale = 0.5f;
    int z = 600;
    // Moved from the tile's centre, right and up.
    float dx = 0;
    float dy = 0;

    Anim delay(float perFrame) const;
    Anim times(int n) const;
    Anim scaled(float s) const;
    Anim atZ(int order) const;
    Anim moved(float right, float up) const;
};

Anim anim(const char* name, int frames, float start = 0);

// Map shakes: `count` equal shakes from `start`, each down and up over `length` by `height` of
// the map's height, `gap` apart.
struct Shakes {
    int count = 0;
    float start = 0;
    float length = 0;
    float height = 0;
    float gap = 0;
};

// A device vibration of two seconds `at` seconds into the show; none when `at` is below 0.
struct Vibration {
    float at = -1;
};

struct Row {
    int spell;
    Effect effect;
    unsigned facts; // Fact values
    Aim aim;
    // The cast's waits: from the show's start to the results, and from the results on.
    float landing;
    float settle;
    Extra extra;
    Shakes shakes;
    Vibration vibration;
    std::vector<Cue> sounds;
    std::vector<Anim> centre; // on the tile the spell is aimed at
    std::vector<Anim> each;   // on every target tile

    bool has(Fact fact) const { return (facts & fact) != 0; }
};

// The rows in spell order, from spell 0.
const std::vector<Row>& table();

// The spell's row; a number without one (below 0, above the last) answers a row that does
// nothing: no effect, aimed at a tile, no button, waits 0 and 0.45 s, no show.
const Row& row(int spell);

} // namespace spells
