// The rules object: the compiled-in master tables and the rule functions over them.
#pragma once

#include "rules/unit_props.h"

#include <json/value.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// The one rules object is GameLogic::instance_, built when the library is loaded and only read
// afterwards. Every operation but the constructor and destructor is class-level and reaches it
// through getInstance(). Callers run on the engine's thread; the tables never change after
// construction, so nothing locks. The tile-geometry and message-text operations touch no table
// and may run on any thread.
//
// Lookups never insert: a miss answers -1, 0, false or "" and leaves the tables as they were;
// an operation that fills a caller's container leaves it untouched when the id is missing.
class GameLogic {
public:
    // Commander class ids.
    // clang-format off
    enum COMMANDERS {
        CMD_100 = 100, CMD_101 = 101, CMD_102 = 102, CMD_103 = 103, CMD_104 = 104,
        CMD_105 = 105, CMD_106 = 106, CMD_107 = 107, CMD_108 = 108, CMD_109 = 109,
        CMD_110 = 110, CMD_111 = 111, CMD_112 = 112, CMD_113 = 113, CMD_114 = 114,
        CMD_115 = 115, CMD_116 = 116, CMD_117 = 117, CMD_118 = 118, CMD_119 = 119,
        CMD_120 = 120, CMD_121 = 121, CMD_122 = 122, CMD_123 = 123, CMD_124 = 124,
        CMD_125 = 125, CMD_126 = 126, CMD_127 = 127, CMD_128 = 128, CMD_129 = 129,
        CMD_130 = 130, CMD_131 = 131, CMD_132 = 132, CMD_133 = 133, CMD_134 = 134,
        CMD_135 = 135, CMD_136 = 136, CMD_137 = 137, CMD_138 = 138, CMD_139 = 139,
        CMD_140 = 140, CMD_141 = 141, CMD_142 = 142, CMD_143 = 143, CMD_144 = 144,
        CMD_145 = 145, CMD_146 = 146, CMD_147 = 147, CMD_148 = 148, CMD_149 = 149,
        CMD_150 = 150, CMD_151 = 151, CMD_152 = 152, CMD_153 = 153, CMD_154 = 154,
        CMD_155 = 155, CMD_156 = 156, CMD_157 = 157, CMD_158 = 158, CMD_159 = 159,
        CMD_160 = 160, CMD_161 = 161, CMD_162 = 162, CMD_163 = 163, CMD_164 = 164,
        CMD_165 = 165, CMD_166 = 166, CMD_167 = 167, CMD_168 = 168, CMD_169 = 169,
        CMD_170 = 170, CMD_171 = 171, CMD_172 = 172, CMD_173 = 173, CMD_174 = 174,
        CMD_175 = 175, CMD_176 = 176, CMD_177 = 177, CMD_178 = 178, CMD_179 = 179,
        CMD_180 = 180, CMD_181 = 181, CMD_182 = 182, CMD_183 = 183, CMD_184 = 184,
        CMD_185 = 185, CMD_186 = 186, CMD_187 = 187, CMD_188 = 188, CMD_189 = 189,
        CMD_190 = 190, CMD_191 = 191, CMD_192 = 192, CMD_193 = 193, CMD_194 = 194,
        CMD_195 = 195, CMD_196 = 196, CMD_197 = 197, CMD_198 = 198, CMD_199 = 199,
        CMD_200 = 200, CMD_201 = 201, CMD_202 = 202, CMD_203 = 203, CMD_204 = 204,
        CMD_205 = 205, CMD_206 = 206, CMD_207 = 207, CMD_208 = 208, CMD_209 = 209,
        CMD_210 = 210, CMD_211 = 211, CMD_212 = 212, CMD_213 = 213, CMD_214 = 214,
        COMMANDERS_FIRST = CMD_100, COMMANDERS_LAST = CMD_214,
    };

    // Hero ids; 500 or less names no hero.
    enum ROLE {
        ROLE_501 = 501, ROLE_502 = 502, ROLE_503 = 503, ROLE_504 = 504, ROLE_505 = 505,
        ROLE_506 = 506, ROLE_507 = 507, ROLE_508 = 508, ROLE_509 = 509, ROLE_510 = 510,
        ROLE_511 = 511, ROLE_512 = 512, ROLE_513 = 513, ROLE_514 = 514, ROLE_515 = 515,
        ROLE_516 = 516, ROLE_517 = 517, ROLE_518 = 518, ROLE_519 = 519, ROLE_520 = 520,
        ROLE_521 = 521, ROLE_522 = 522, ROLE_523 = 523, ROLE_524 = 524, ROLE_525 = 525,
        ROLE_526 = 526, ROLE_527 = 527, ROLE_528 = 528, ROLE_529 = 529, ROLE_530 = 530,
        ROLE_531 = 531, ROLE_532 = 532, ROLE_533 = 533, ROLE_534 = 534, ROLE_535 = 535,
        ROLE_536 = 536, ROLE_537 = 537, ROLE_538 = 538, ROLE_539 = 539, ROLE_540 = 540,
        ROLE_541 = 541, ROLE_542 = 542,
        ROLE_FIRST = ROLE_501, ROLE_LAST = ROLE_542,
    };
    // clang-format on

    // Builds every table. Public so that a benchmark can build a second object; the system
    // itself uses only instance_.
    GameLogic();
    ~GameLogic();
    GameLogic(const GameLogic&) = delete;
    GameLogic& operator=(const GameLogic&) = delete;

    static GameLogic* getInstance();

    // Master records -----------------------------------------------------------------------
    // The value under key in the class's / troop type's master record; -1 when either is
    // missing (keys match exactly, case-sensitively).
    static int cmdBasePty(int id, std::string key);
    static int trpBasePty(int id, std::string key);
    // Replace record with a copy of the whole master record; leave it as it was on a miss.
    static void cmdBasePty(int id, UnitProps& record);
    static void trpBasePty(int id, UnitProps& record);
    // The class one step below in its line of promotion, or -1.
    static int getJuniorPro(int id);

    // Spells --------------------------------------------------------------------------------
    // The spell's field as text; "" when the spell or the field is absent.
    static std::string getMagicInfo(int id, std::string key);
    // "mp", "pow" (plus x / 5, truncated) and "round" as numbers; 0 when absent.
    static int getMagicCost(int id);
    static int getMagicPow(int x, int id);
    static int getMagicRound(int id);
    // The troop type's one spell, or -1; its cost, or 0.
    static int getTroopMagic(int troop);
    static int getTroopMagicCost(int troop);
    // The level from which the class casts the spell through its own list, or -1.
    static int getProMagic(int cls, int spell);
    // Replace spells with the class's own list (spell id to level); untouched when it has none.
    static void getProMagic(int cls, std::map<int, int>& spells);
    // Whether a unit can cast the spell: troop 0 checks class num at level lv with its two
    // nearest junior classes; a nonzero troop checks troop type num's own spell. Weapon wp and
    // ornament om grant spells at any level in both modes.
    static bool haveMagic(int num, int lv, int wp, int om, int troop, int spell);
    // Appends, in ascending id order, every spell a commander of the class can cast.
    static void getMagicList(int cls, int lv, int wp, int om, std::vector<int>& spells);
    static int matchEnumM(int code);
    // The troop type an ornament summons.
    static int getSummonEnum(int om);

    // Unit records --------------------------------------------------------------------------
    // Replace unit with a fresh commander / troop record: the master record plus a current
    // value "<key>_c" for each stat that changes in play; a troop also gets "ar" and "om" 99.
    static void createCMD(int id, UnitProps& unit);
    static void createTRP(int id, UnitProps& unit);
    // Append the unit's 47-slot row to row. The unit is only read.
    static void createCMD(std::vector<int>& row, UnitProps& unit);
    static void createTRP(std::vector<int>& row, UnitProps& unit);

    // Equipment permissions -----------------------------------------------------------------
    static bool canUseWP(int cls, int wp);
    static bool canUseAR(int cls, int ar);
    static bool canUseOM(int cls, int om);
    static int getWeaponType(int wp);

    // Stat corrections ----------------------------------------------------------------------
    // troop: nonzero reads the troop table (getMM: only exactly 1 does).
    static int getWeaponPow(int wp);
    static int getMaxRNG(int cls, int om);
    static int getMaxMercCount(int rng);
    // (A, D): the command corrections with equipment and the level term.
    static std::pair<int, int> getReviseAD(int cls, int wp, int om, int lv);
    // (base defence, equipment bonus floored at 0).
    static std::pair<int, int> getDF(int num, int troop, int wp, int ar, int om);
    static int getMaxMP(int num, int troop, int wp, int om);
    // Writes "hr", "fr", "lr", "cr", "wr", each clamped to 0..95, into out.
    static void getResis(int num, int troop, int wp, int ar, int om, UnitProps& out);
    // mm: the movement type the move is made with (0, 1 and 3 let ornament 10 add 2).
    static int getMaxMV(int cls, int ar, int om, int mm);
    static int getMM(int num, int troop, int om);

    // Tile geometry (any thread) ------------------------------------------------------------
    // Tiles are 1-based, row by row, on a map width tiles wide; a width of 0 or less gives 0.
    // Squared straight-line distance (callers take the root), clamped to the int range.
    static int getManhattan(int width, int a, int b);
    static int getManhattan2(int width, int a, int b);
    // (column distance, row distance).
    static std::pair<int, int> getManhattan3(int width, int a, int b);
    static bool isTileThrough(int a, int b);

    // Message text (any thread) -------------------------------------------------------------
    // Compact JSON, members in byte order of their names, one line feed at the end.
    static std::string toUnstyledString(const Json::Value& value);
    // Parses text into value (comments kept); false on any failure, nesting too deep included;
    // never throws. The one reading of JSON text for everything above the network.
    static bool toJsonValue(const std::string& text, Json::Value& value);
    // Replaces the file's content with text; does nothing when the path cannot be opened.
    static void save_lua(std::string path, const std::string& text);

    // The tables, in member order; const, so nothing can change them after construction.
    const std::map<int, UnitProps> troopTypes;
    const std::map<int, UnitProps> commanderClasses;
    const std::map<int, int> juniorClasses;
    const std::map<int, MagicProps> magicTable;
    const std::map<int, std::map<int, int>> classMagic;
    const std::map<int, int> troopMagic;

private:
    static GameLogic instance_;
};
