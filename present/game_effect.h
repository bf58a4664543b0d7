// The presentation kit: class-level operations that both scenes draw with.
//
// Everything here runs on the engine's thread. The kit keeps no state of its own: what it builds
// lives in the scene graph and is found again by name or tag, its settings come from the settings
// store, and the little shared state it writes lives in the client-state object. Operations given
// a null node, or a layer without a battle map, do nothing and answer null, 0 or empty.
#pragma once

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/ui_widget.h"
#include "rules/unit_props.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Json {
class Value;
}

namespace engine {
class Action;
class Button;
class ImageView;
class Layer;
class Layout;
class Node;
class PageView;
class ScrollView;
class Slider;
class Sprite;
class SpriteBatchNode;
class Text;
class TileMap;
struct Animation;
} // namespace engine

// A battle map's size in whole tiles.
struct StageSize {
    int width = 0;
    int height = 0;
};

class GameEffect {
public:
    GameEffect() = delete;

    using TouchHandler = engine::Widget::TouchCallback;
    using ActionPtr = std::unique_ptr<engine::Action>;

    // Background music ids: 1 to 30, with the ones the scenes name.
    enum BGM { kFirstBGM = 1, kEditorBGM = 18, kVictoryBGM = 27, kDefeatBGM = 28, kLastBGM = 30 };

    // Sound effect ids that the scenes and the kit play by name; the spell shows and the scream
    // table give theirs as data. Every id outside 1 to 66 plays "ban".
    enum Sound {
        kRefusedSound = 0,          // a choice refused
        kUnitDeathSound = 4,        // a unit explodes as its HP counter reaches 0
        kSummonSound = 5,           // units summoned
        kHitSound = 12,             // the blows of a fight
        kSuperBlowSound = 15,       // a super attack or counter
        kCommandSound = 34,         // the fight command, save, a class change, the shop opening
        kCancelSound = 35,          // a no, a dismissal, an unequip, the shop button
        kChooseSound = 36,          // a unit or a commander chosen
        kConfirmSound = 38,         // a yes, a hire, an equip, a purchase
        kPanelSound = 39,           // the options panel or the home question
        kHealSound = 47,            // the HP and MP show of a status update
        kTeleportArrivalSound = 48, // the teleported units arrive
        kDiveSound = 62,            // a dive, twice
        kLevelUpSound = 63,         // a level gained, or anything but gold acquired
        kGoldSound = 64,            // gold acquired, an item sold
    };

    // Tags of the actions that are stopped again by tag. The layer carries the battle's and the
    // pump's steps, so those two must differ.
    static constexpr int kIdleActionTag = 1;
    static constexpr int kBlinkActionTag = 2;
    // The map's scroll glide, so that a new focus replaces one still under way.
    static constexpr int kScrollActionTag = 3;
    // A unit's walk (moveSprite), stopped by a walk that replaces it.
    static constexpr int kWalkActionTag = 4;
    // What the kit runs for a battle on the layer: the fight, cast, teleport and dive scenes,
    // the HP and scream steps of fights and cast results, and the battle's sounds and device
    // vibrations still to come. They outlive the units and the map they show, not the battle:
    // stopBattleSteps ends them.
    static constexpr int kBattleStepTag = 5;
    static constexpr int kPulseActionTag = 10;
    // A totem's spin, so that an overlapping totem can tell this one still runs.
    static constexpr int kTotemSpinTag = 11;
    // The main scene's message pump: what it waits on and runs between messages.
    static constexpr int kPumpStepsTag = 20;

    // Node tags on the battle map. Unit sprites carry the unit's "tag", kFirstUnitTag and above;
    // one-shot effect sprites carry kTopTag minus their id, spell totems kTotemTopTag minus theirs.
    static constexpr int kFirstUnitTag = 100;
    static constexpr int kTopTag = 2147483647;
    static constexpr int kTotemTopTag = 32767;
    // Unit sprites' local z-orders: "num" + kFirstUnitZ for classes 100 to 214 and troop types 0
    // to 59, with room to spare.
    static constexpr int kFirstUnitZ = 100;
    static constexpr int kLastUnitZ = 399;
    // Local z-orders of a unit's "hp" label: whether the command menu may switch its order.
    static constexpr int kOrderSwitchableZ = 1;
    static constexpr int kOrderFixedZ = 10;
    // The largest diamond the overlay pools hold.
    static constexpr int kMaxRangeRadius = 8;

    // ---- Battle map stage (battle_map.cpp) ------------------------------------------------
    // Positions are in the tile map's own space (unscaled, origin lower left) unless said.
    // The stage "ngStage" on the layer with its map "ttmStage", scaled by "mapScale"; false,
    // with nothing added, when the map file cannot be loaded.
    static bool createMap(engine::Layer* layer, const std::string& tmxPath);
    static engine::TileMap* getMap(engine::Layer* layer);
    static void removeMap(engine::Layer* layer);
    // Stops everything the kit runs for the layer's battle (kBattleStepTag), for a battle that
    // is taken down: nothing of it sounds, moves HP or releases the pump afterwards.
    static void stopBattleSteps(engine::Layer* layer);
    static StageSize getStageMapSize(engine::Layer* layer);
    static engine::Size getFrameSize();
    // 1-based tile index, row by row from the top; only the final index is clamped.
    static int convertPostionToTile(engine::TileMap* map, float x, float y);
    static int convertPostionToTile(engine::TileMap* map, engine::Vec2 p);
    // The tile's centre, in whole numbers.
    static engine::Vec2 convertTileToPostion(engine::TileMap* map, int tile);
    // The centre of the tile under a touch given in the stage's space.
    static engine::Vec2 convertToMapPostion(engine::TileMap* map, engine::Vec2 touch);
    // Scrolls so that the point comes to the middle of the play area within bounds; answers
    // the glide's seconds (0 when nothing glides).
    static float rollStageMap(engine::TileMap* map, float x, float y, bool jumpWhenFar);
    static float moveMapAndCursor(engine::TileMap* map, int tile, bool scroll);
    static float setFocus(engine::Layer* layer, int tile, bool scroll);
    static void moveCursor(engine::TileMap* map, int tile);
    // Shows every cover sprite of the batch on its tile.
    static void coverMap(engine::SpriteBatchNode* cover, engine::TileMap* map);
    // The unit sprite with that tag (kFirstUnitTag and above), or null.
    static engine::Node* getSPbyTag(engine::Layer* layer, int tag);
    // The first unit sprite, in insertion order, whose box holds the point, or null; a dying
    // unit (one without its "hp" counter) is not found.
    static engine::Node* getSPbyPos(engine::TileMap* map, engine::Vec2 p);
    static int getTerrainByGid(engine::TileMap* map, int gid);

    // ---- Range and flag overlays (range_overlays.cpp) -------------------------------------
    // The marker pools "BlueFade", "GreenFade", "RedFade", "Green", "Red", "initPos" and the
    // cover "black", once per map.
    static void initRange(engine::TileMap* map);
    // The diamond of the radius around the point with the batch's markers; a radius above 8 is
    // shown as 8, a negative one shows nothing.
    static void showRange(engine::SpriteBatchNode* batch, engine::Size tileSize, int radius,
                          float cx, float cy);
    static void showRange(engine::Layer* layer, int tile, int radius, const std::string& batch);
    static void hideRange(engine::SpriteBatchNode* batch);
    static void hideRange(engine::Layer* layer, const std::string& batch);
    static void hideRange(engine::Layer* layer);
    // Darkens every tile that is not in the set.
    static void showReachableRange(engine::Layer* layer, const std::set<int>& tiles);
    static void showAttackRange(engine::Layer* layer);
    // Stars the listed units; for a commander ("rank" 0) shows its "rng_c" around "gid" in the
    // colour of "fac".
    static void showFlagAndRange(engine::Layer* layer, const Json::Value& unit,
                                 const std::set<int>& tags);
    static void hideFlag(engine::TileMap* map);
    static void markPos(const std::set<int>& tiles, engine::SpriteBatchNode* batch,
                        engine::TileMap* map);

    // ---- Unit sprites (unit_sprites.cpp) --------------------------------------------------
    // Reads "gid", "xseq", "yseq", "tag", "rank", "num", "hp_c", "fac", "order" (absent: 0).
    // Null, with nothing added, when "gid" lies outside the map.
    static engine::Sprite* createUnit(const UnitProps& unit, engine::TileMap* map);
    // createUnit on the layer's map, one unit a tag and a tile: null, with nothing added, when
    // the tag is already a sprite of the map or the tile is in `taken`; the tile of a unit made
    // is added to `taken`.
    static engine::Sprite* placeUnit(engine::Layer* layer, const UnitProps& unit,
                                     std::set<int>& taken);
    // The idle animation of the record's "xseq" and "yseq", forever, action tag 1.
    static ActionPtr createAnimate(const UnitProps& unit, float frameDelay);
    // Stops every idle animation of the unit.
    static void stopSprite(engine::Layer* layer, int tag);
    // Starts the idle animation again, in place of any that still runs.
    static void resumeSprite(engine::Layer* layer, int tag);
    // After the delay, the unit's HP figure starts counting toward hp.
    static void reduceHP(engine::Layer* layer, float delay, int tag, int hp);
    static void switchOrderColor(engine::Node* node, int order);
    static void switchOrderText(engine::Text* text, int order);
    static void flipSprite(int tag, engine::Node* node);

    // ---- Sounds and music (sounds.cpp, sound_tables.inc) ----------------------------------
    static std::string getSound(int id);
    // The scream sound of a unit: any nonzero kind is a troop type, 0 a commander class.
    static int getScream(int num, int kind);
    // count times: at delay, delay + interval, ...; scheduled on the running scene at once.
    static void playSound(int id, float delay, int count, float interval);
    // Each (id, gap) at start plus the gaps up to and including its own.
    static void playSoundSequence(const std::vector<std::pair<int, float>>& sounds, float start);
    static void preloadSound(int id, bool unload);
    static void preloadBGM(int id);
    static std::string getBGM(int id);
    static void playBGM(int id, bool release, bool loop);
    static int getFactionMusic(int faction);

    // ---- Frame animations and node effects (node_effects.cpp) -----------------------------
    // Frames name1.png .. nameN.png of name.plist; the first request for a name fixes it.
    static std::shared_ptr<const engine::Animation>
    getAnimation(const std::string& name, int frames, float frameDelay, int loops);
    static ActionPtr getAnimate(const std::string& name, int frames, float frameDelay, int loops);
    static ActionPtr getRepeatAnimate(const std::string& name, int frames, float frameDelay);
    // Plays the animation on the sprite after the start delay, then removes the sprite (tagged
    // kTopTag - id) from the parent.
    static void playAnimation(engine::Node* parent, engine::Sprite* sprite, const std::string& name,
                              int frames, float frameDelay, int loops, int id, float startDelay);
    // A one-shot animation sprite on the battle map at the tile's centre. Without a map it is
    // shown nowhere, but still made and answered.
    static engine::RefPtr<engine::Sprite>
    runAnimationByPos(engine::Layer* layer, int tile, float startDelay, const std::string& name,
                      int frames, float frameDelay, int loops, float scale, int z);
    static void runAnimationByPos(engine::Node* parent, engine::Vec2 p, float startDelay,
                                  const std::string& name, int frames, float frameDelay, int loops,
                                  float scale, int z);
    static void showLevelUp(engine::Layer* layer, int tile);
    static void shine(engine::Layer* layer, int tile);
    static void doBlink(float seconds, engine::Node* node, int opacity1, int opacity2);
    static void undoBlink(engine::Node* node);
    static void doScale(float seconds, engine::Node* node, float scale1, float scale2, bool once);
    static void doTint(float seconds, engine::Node* node,
                       const std::vector<engine::Color3B>& colours);

    // ---- Widget kit (widget_kit.cpp) ------------------------------------------------------
    // Handlers are attached as given: they get every phase and act on the ended one.
    static engine::RefPtr<engine::Layout> createFrame(engine::Size size);
    static engine::RefPtr<engine::Layout> createFrame(engine::Size size, const std::string& image,
                                                      engine::Rect capInsets);
    static engine::RefPtr<engine::Layout> createEmbeddedButton(const std::string& name,
                                                               const std::string& image,
                                                               engine::Size size, float scale,
                                                               TouchHandler handler);
    static engine::RefPtr<engine::Button> createEmbeddedButton2(const std::string& label,
                                                                TouchHandler handler, float height,
                                                                float width);
    static engine::RefPtr<engine::Button> createEmbeddedButton3(const std::string& label,
                                                                TouchHandler handler,
                                                                engine::Rect capInsets,
                                                                float height, float width);
    static engine::RefPtr<engine::Layout> createEmbeddedText(const std::string& text, float height,
                                                             float width, float fontSize,
                                                             engine::Color3B colour, int centred);
    static engine::RefPtr<engine::Layout> createEmbeddedText2(const std::string& text, float height,
                                                              float width, float fontSize,
                                                              engine::Color3B colour, int centred);
    static engine::RefPtr<engine::Button> createButton(const std::string& name,
                                                       const std::string& image, float scale,
                                                       TouchHandler handler);
    static void toggleButton(engine::Node* parent, const std::string& name, bool on);
    static void enableEmbeddedButton(const std::string& name, engine::Node* parent, bool on);
    // Sets inputLocked and puts the one "questionDialog" on the layer, replacing any earlier.
    static void createConfirmDialog(engine::Layer* layer, engine::Vec2 position, engine::Size size,
                                    const std::string& question, TouchHandler yes, TouchHandler no);
    // One tab and one page per id; the first is selected and sets selectedClass.
    static void createTabList(engine::Node* panel, const std::vector<int>& ids,
                              const std::vector<engine::RefPtr<engine::Node>>& labels,
                              const std::vector<engine::RefPtr<engine::Node>>& pages);
    static engine::Ref* getLayerUserObject(engine::Node* layer);
    // Adds the eight sprite sheets' frames, each sheet once.
    static void initRes();
    static void exitGame();

    // ---- Display names by language (display_names.cpp) ------------------------------------
    // Non-zero "Language" (default languageDefault) names from the compiled tables, zero from the
    // text dictionary.
    static std::string getDialog(const std::string& key);
    static engine::RefPtr<engine::Text> getRoleName(int hero);
    static std::string getMagicName(int spell);
    static std::string getQuestion(int number);
    static engine::RefPtr<engine::Text> getCmdLV(int level);
    // Kind 0 weapon, 1 armor, 2 ornament; the effect text when description is non-zero.
    static std::string getItemName(int kind, int language, int id, int description);
    static std::string getCommanderName(int cls);
    static engine::RefPtr<engine::Text> getCmdName(int cls);
    static std::string getTroopName(int troop);
    static std::string getTerrainName(int terrain);

    // ---- Banners, tips, hints and dialogs (banners.cpp, dialogs.cpp) ----------------------
    // A follow-up step may be null; it runs when its banner ends.
    // The turn banner for 1.6 s, then the follow-up; the board takes any text but "".
    static void showTurn(engine::Layer* layer, const std::string& text, ActionPtr followUp);
    static void hideTurn(engine::Layer* layer);
    // End music, then the "fail" or "clear" banner slides across in the seconds, then the
    // follow-up; while that banner is on the layer a second call only restarts the music.
    static void gameOver(engine::Layer* layer, bool lost, float seconds, ActionPtr followUp);
    // The acquisition tip of a "show_tip" message for 1.12 s; its last step clears messageBusy.
    // Dropped while a tip shows.
    static void showTip(engine::Layer* layer, const Json::Value& message);
    // Removes the help panel when it is shown, else builds it with the text.
    static void showHint(engine::Layer* layer, const std::string& text);
    // Builds "dialogPanel" once; unless prepareOnly, fills and shows it. Its arrow hides it and
    // clears messageBusy while no confirmation box is open.
    static void showDialog(engine::Layer* layer, const std::string& portrait,
                           const std::string& speaker, const std::string& text, bool prepareOnly);
    // The portrait dialog's close step, for its arrow: unless a confirmation box is open, stops
    // and hides the dialog and clears messageBusy.
    static void closeDialog(engine::Widget* sender, engine::TouchPhase phase);

    // ---- Status badges (status_badges.cpp) ------------------------------------------------
    // Redraws the unit's letters for "Restraint" to "Confuse" and its colour cycle for
    // "Beatitude" to "StoneSkin" from the counters above 0; a record without "tag", or a tag
    // without a unit sprite, changes nothing.
    static void updateFacade(engine::Layer* layer, const UnitProps& unit);

    // ---- Options panel (options_panel.cpp) ------------------------------------------------
    // The panel "configration" on the layer (z-order 10, lower-left corner at the position), in
    // place of an earlier one: volume and map-scale sliders and four check boxes, each control
    // named after the setting it stores at once.
    static void showConfigration(engine::Layer* layer, engine::Vec2 position);

    // ---- Server settings, on-screen keyboard and lobby pickers ----------------------------
    // (server_settings.cpp, keyboard.cpp, lobby_pickers.cpp)
    // The server panel: address, port and user name, each with its "Edit", and "Go Back". Its
    // steps act on the layer that holds it, which the caller makes "panelConf".
    static engine::RefPtr<engine::Layout> createConfigPanel(engine::Layer* layer);
    // A full-screen keyboard starting from the text; keyboardText follows its field after every
    // key, and "ok" runs the handler.
    static engine::RefPtr<engine::Layout> createInputPanel(const std::string& text,
                                                           TouchHandler ok);
    // A vertical pager whose page i shows map i of the list; null for an empty list.
    static engine::RefPtr<engine::PageView> createMapView(const Json::Value& maps,
                                                          const std::string& prefix);
    // The faction picker: its tag is the chosen faction, -1 until one is touched.
    static engine::RefPtr<engine::Layout> createFactions(const Json::Value& factions);
    static engine::Color3B getFactionColor(int faction);
    // A 72 x 72 roster tile with its portrait and a hidden "cursor"; a bare placeholder when
    // empty is non-zero. The layer is not used.
    static engine::RefPtr<engine::Layout> drawRoleInfo(engine::Layer* layer, int hero, int cls,
                                                       int empty);
    static engine::RefPtr<engine::ImageView> getFaceImage(int hero, int cls);

    // ---- Move and fight choreography (walk_and_fight.cpp, effect_helpers.cpp) -------------
    // Both answer the seconds their animation takes, also when the unit sprites or the battle
    // map are gone, so that a caller's follow-up runs as planned.
    // Walks the unit to the centre of the "to" tile, wherever its sprite stands, in the time of
    // a walk from the "from" tile: straight (0.02 s a tile), or through the tile "mid" of the
    // path ("len1", "len2": 0.02 s each, each at most the map's W x H, 0 without a map) unless
    // the sprite stands on "to" already. A walk still under way is stopped first; a unit on the
    // centre of "to" does not move.
    static float moveSprite(engine::Layer* layer, int tag, int from, int to, const UnitProps& path);
    // The unit's own tile: the one its walk ends on while it walks, else the one under its
    // sprite; 0 without the sprite or the map.
    static int unitTile(engine::Layer* layer, int tag);
    // The own tiles of the units on the map, dying ones (without their "hp" counter) left out.
    static std::set<int> unitTiles(engine::Layer* layer);
    // The fight scene on the layer; the records are read for "tag", "gid", "hp", "hp_c", "num",
    // "rank" and the attacker's "wp". Null layer: nothing, 0.
    static float fightEnemy(engine::Layer* layer, const UnitProps& attacker,
                            const UnitProps& defender, int defenderDamage, int attackerDamage,
                            bool superAttack, bool superCounter);
    // After the delay, the node drops by its height times the amplitude over the duration and
    // rises back over the same; answers 2 x duration.
    static float screenVibrate(engine::Node* node, float delay, float duration, float amplitude);
    // One shake per entry (duration, amplitude, gap to the next start), the first at start; a
    // value an entry lacks reads as 0.
    static void screenVibrate(engine::Node* node, const std::vector<std::vector<float>>& shakes,
                              float start);
    // Vibrates the device for the length after the delay, unless "vibrate" is switched off.
    static void doVibrate(float delay, float length);
    // Appends high - low points winding around the centre, the radius shrinking by the factor
    // at each point.
    static void getArchimedesPoint(float x, float y, float radius, float factor, int low, int high,
                                   engine::PointArray& points);

    // ---- Spells: their shows and the cast, teleport and dive scenes -----------------------
    // (spell_visuals.cpp, spell_casting.cpp)
    // Starts every piece of the spell's show with its own delay and returns at once; ids
    // without a show (3, 32 to 34, above 36) do nothing, and a centre tile of 0 gets no
    // animation.
    static void showMagic(engine::Layer* layer, int spell, int tile, std::set<int> targets);
    // A totem on the tile from the frame name + "1.png" of the sheet name + ".plist", tagged
    // 32767 minus the counter; null without a battle map.
    static engine::Sprite* prepareMagicTotem(engine::Layer* layer, int tile,
                                             const std::string& name);
    // The seconds the cast waits for the spell to land, and then for the results to settle.
    static std::pair<float, float> getMagicDelay(int spell);
    // Each scene's last step returns battlePhase from awaiting a cast to idle and clears
    // messageBusy; a missing layer starts nothing. A dive without a "data" list only releases.
    static void castMagic(engine::Layer* layer, int spell, int casterTile, int targetTile,
                          std::set<int>& targets, std::vector<UnitProps>& results,
                          Json::Value& hollows, bool someoneDied);
    static void castTel(engine::Layer* layer, Json::Value message);
    static void castDive(engine::Layer* layer, Json::Value message);
    // Applies a cast's results to the unit sprites: HP counters and screams, status badges.
    static void setMagicEffect(engine::Layer* layer, int spell, std::vector<UnitProps> results);
    // Replaces the tile's terrain marker with the picture of the terrain, or none.
    static void markHollow(engine::Layer* layer, int tile, int terrain);

    // ---- Information panels, spell panel and class-change list ----------------------------
    // (info_panels.cpp, spell_panel.cpp)
    // Each panel is built afresh for the caller to place and add; the layer is only passed on.
    // Mode 0 shows base values and the price, 1 current of maximum and the category, 2 base
    // values without a right column. Records lacking a key read it as 0 (equipment: nothing).
    static engine::RefPtr<engine::Layout> getTrpInfo(engine::Layer* layer, const UnitProps& unit,
                                                     int spell, int mode, float width,
                                                     float height);
    // Any mode but 0, 1 and 2 gives an empty panel without size.
    static engine::RefPtr<engine::Layout> getCmdData(engine::Layer* layer, const UnitProps& unit,
                                                     int mode, float width, float height);
    // Spells: an array of {"magic_num": id}; mode 0 puts them on the card's second page.
    static engine::RefPtr<engine::Layout> getCmdInfo(engine::Layer* layer, const UnitProps& unit,
                                                     const Json::Value& spells, int mode,
                                                     float width, float height);
    static engine::RefPtr<engine::Layout> drawResis(engine::Layer* layer, const UnitProps& unit);
    // Fills the caller's panel with the item's icon "img", name and effect, and price "costG".
    static void drawItemInfo(engine::Node* panel, int id, int kind, float unused1,
                             float priceFactor, float unused2);
    // Null for a category without an image.
    static engine::RefPtr<engine::ImageView> getCatagoryImage(int category);
    // 99 is nothing; weapons below 8 are built in and not shown.
    static engine::RefPtr<engine::Layout> getCmdItem(int weapon, int armor, int ornament,
                                                     float width, float height);
    static engine::RefPtr<engine::Layout> getCmdMagic(const Json::Value& spells, float width,
                                                      float height);
    // Shows at least 10 percent; it takes no touches.
    static engine::RefPtr<engine::Slider> getExpBar(int percent, float width, float height);
    // "magicInfo" on the layer, made once: each later call hides its spell buttons and sets its
    // visibility. Null without a layer.
    static engine::ScrollView* initMagicPanel(engine::Layer* layer, bool visible);
    // Rebuilds "proList" from the "select_pro" message's "data"; the first class is selected.
    static void bindProList(engine::Layer* layer, const Json::Value& message);
    static engine::RefPtr<engine::Layout> bindProInfo(engine::Layer* layer, int cls, int unused);
};
