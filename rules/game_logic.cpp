// The rules object's life cycle and the base lookups over its master tables.
#include "rules/game_logic.h"

#include "rules/master_tables.h"

namespace {

int findProperty(const std::map<int, UnitProps>& table, int id, const std::string& key) {
    auto record = table.find(id);
    if (record == table.end()) return -1;
    auto value = record->second.find(key);
    return value == record->second.end() ? -1 : value->second;
}

void copyRecord(const std::map<int, UnitProps>& table, int id, UnitProps& out) {
    auto record = table.find(id);
    if (record != table.end()) out = record->second;
}

} // namespace

// Members are built in declaration order; should one throw, those already built are released
// in reverse order and the error leaves the load-time initialisation.
GameLogic::GameLogic()
    : troopTypes(master_tables::troopTypes()), commanderClasses(master_tables::commanderClasses()),
      juniorClasses(master_tables::juniorClasses()), magicTable(master_tables::magicTable()),
      classMagic(master_tables::classMagic()), troopMagic(master_tables::troopMagic()) {}

GameLogic::~GameLogic() = default;

GameLogic* GameLogic::getInstance() {
    return &instance_;
}

int GameLogic::cmdBasePty(int id, std::string key) {
    return findProperty(getInstance()->commanderClasses, id, key);
}

int GameLogic::trpBasePty(int id, std::string key) {
    return findProperty(getInstance()->troopTypes, id, key);
}

void GameLogic::cmdBasePty(int id, UnitProps& record) {
    copyRecord(getInstance()->commanderClasses, id, record);
}

void GameLogic::trpBasePty(int id, UnitProps& record) {
    copyRecord(getInstance()->troopTypes, id, record);
}

int GameLogic::getJuniorPro(int id) {
    const auto& junior = getInstance()->juniorClasses;
    auto it = junior.find(id);
    return it == junior.end() ? -1 : it->second;
}
