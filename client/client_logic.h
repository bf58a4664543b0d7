// The client-state object: display tables, the army under edit with its gold, and the scene
// state shared by the lobby and battle scene, the presentation kit and the army editor.
#pragma once

#include "client/battle_phase.h"
#include "rules/unit_props.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The one client-state object is ClientLogic::instance_, built when the library is loaded,
// before the rules object (so its constructor reads nothing of the rules), and destroyed at
// process exit. Every operation is class-level and works on that instance.
//
// Threads: every member is read and written on the engine's thread only; the network thread
// never touches the object, and nothing here locks.
//
// Lookups never insert: a miss answers "", -1 (0 for a price) or false.
class ClientLogic {
public:
    // Fills the display tables and the defaults below. Public so that a benchmark can build a
    // second object; the system itself uses only instance_. Reads nothing of the rules object.
    ClientLogic();
    ~ClientLogic();
    ClientLogic(const ClientLogic&) = delete;
    ClientLogic& operator=(const ClientLogic&) = delete;

    // Never null; valid for the whole life of the process.
    static ClientLogic* getInstance();

    // Lookups and picture names -------------------------------------------------------------
    // The text under column in the id's row, or "" when either is missing.
    static std::string getCommanderDisplay(int cls, const std::string& column);
    static std::string getTroopDisplay(int troop, const std::string& column);
    static std::string getTerrainDisplay(int terrain, const std::string& column);
    static std::string getRole(int hero, const std::string& column);
    static std::string getWeapon(int weapon, const std::string& column);
    static std::string getArmor(int armor, const std::string& column);
    static std::string getOrnament(int ornament, const std::string& column);
    // Category icon (1..15) and movement-type mark (0..5); "" for any other value.
    static std::string getImgCTG(int category);
    static std::string getMMName(int moveType);
    // "wp12.gif", "ar3.gif", "om5.gif" by kind 0, 1, 2; "om1.gif" for any other kind.
    static std::string getItemImg(int id, int kind);
    static std::string getSkillImg(int magic);
    // The two map walk frames of the picture cell (column, row).
    static std::pair<std::string, std::string> getMapUnitImg(int column, int row);
    // Name ("" for a generic commander), class name, portrait file.
    static std::vector<std::string> getRoleInfo(int hero, int cls);
    static std::string getFace(int hero, int cls, int variant);
    // The battle sheet names of a unit: the troop table only when isTroop is exactly 1.
    static std::pair<std::string, std::string> getNXN(int num, int isTroop);
    static int getBattleUnits(const std::string& sheet, const std::string& column);
    static int getAttackStyle(int num, int isTroop);
    // Any nonzero isTroop asks about a troop type.
    static bool isKnight(int isTroop, int id);
    static void fillFactions();

    // Gold and prices -----------------------------------------------------------------------
    // The gold of the faction under edit; only these two touch goldText.
    static int get_G();
    static void set_G(int gold);
    // Price of an item of kind 0 weapon, 1 armor, 2 ornament; 0 for no row or another kind.
    static int getCost(int kind, int id);

    // Army text -----------------------------------------------------------------------------
    // Reads faction of factionsJson into the working model and the gold. Any text is safe:
    // what cannot be read is left out, never thrown on.
    static void convertToSTDUnit(int faction);
    // Writes the working model and the gold back as faction of factionsJson; never throws.
    // A negative faction writes nothing.
    static void convertToJsonUnit(int faction);

    // The message pump's gate ---------------------------------------------------------------
    // messageBusy is held from the moment the pump takes a message until its handler, or the
    // last step of what the handler started, lets the next message through. Every write of
    // it goes through these two.
    static void holdPump();
    static void releasePump();

    // Army editing rules --------------------------------------------------------------------
    // Operations given a slot that editCommanders lacks do nothing (canHire answers false).
    static void updateProperty(int slot);
    // False, with nothing changed, when the refund would take the gold past the int maximum.
    static bool clearTroops(int slot, bool all);
    static void clearWP(int slot);
    static void clearAR(int slot);
    static void clearOM(int slot);
    static bool canHire(int slot, int troop);
    // False, with nothing changed, without a next class or when clearTroops refuses.
    static bool changeEditRole(int slot);
    static void getTroopList(int cls, int level, std::vector<int>& out);
    static void getOnlinePro(int hero, std::vector<int>& out);
    static int getNextPro(int hero, int cls);
    static void getProTroop(int cls, std::map<int, int>& out);

    // Members, in the order the system relies on --------------------------------------------
    std::string factionsJson;
    std::map<int, std::map<std::string, std::string>> commanderNames;
    std::map<int, std::map<std::string, std::string>> troopNames;
    std::map<int, std::map<std::string, std::string>> terrainNames;
    std::multimap<int, int> heroClasses;
    std::map<int, std::map<std::string, std::string>> heroInfo;
    std::map<int, std::map<int, int>> classTroops;
    std::map<int, std::map<std::string, std::string>> weaponInfo;
    std::map<int, std::map<std::string, std::string>> armorInfo;
    std::map<int, std::map<std::string, std::string>> ornamentInfo;
    std::map<std::string, std::map<std::string, int>> battleSheets;
    std::map<int, UnitProps> editCommanders;
    std::multimap<int, UnitProps> editTroops;
    std::map<int, int> weaponStock;
    std::map<int, int> armorStock;
    std::map<int, int> ornamentStock;
    std::string goldText;
    std::string currentMapName;
    float sheetsTotal = 0.0f;
    float sheetsLoaded = 0.0f;
    bool editingArmy = false;
    bool messageBusy = false;
    // For tests and fuzzing only: when set, the message pump calls it with the code of each
    // message it hands to a handler, after its gate has read the connection state and just
    // before the handler runs, so that a connection can be made to end exactly there.
    std::function<void(const std::string& code)> beforePumpHandler;
    int battlePhase = PhaseIdle; // a BattlePhase value
    int effectTagCounter = 0;
    int turnNumber = 1;
    int selectedUnitTag = 0;
    int teleportCasterTag = 0;
    int originTile = 0;
    int destinationTile = 0;
    int attackTargetTile = 0;
    int magicTargetTile = 0;
    int selectedClass = 0;
    std::set<int> moveRange;
    std::set<int> attackRange;
    std::set<int> magicRange;
    int magicRadius = 0;
    int selectedMagic = 0;
    int ownFaction = 0;
    int editFaction = 0;
    bool inputLocked = false;
    float idleFrameDelay = 0.3f;
    std::string fontFile = "fonts/Marker Felt.ttf";
    int fontSize = 20;
    int smallFontSize = 18;
    int languageDefault = 1;
    std::string keyboardText;
    int turnSecondsLeft = 300;
    // Replaced by the server's turn limit at log-on.
    int turnTimeLimit = 301;

private:
    static ClientLogic instance_;
};
