// Display names by language: English from the compiled tables, or the text dictionary's wording.
#include "present/game_effect.h"

#include "present/kit_helpers.h"
#include "present/panel_helpers.h"

#include "client/client_logic.h"
#include "engine/text_dictionary.h"
#include "engine/ui_text.h"
#include "rules/game_logic.h"
#include "rules/help.h"

using engine::RefPtr;
using engine::Text;

namespace {

// No terrain has this id's name in either language.
constexpr int kUnnamedTerrain = 26;

// Asked anew for each name, so a language change affects names fetched later, while Text widgets
// already built keep their wording.
bool english() {
    return kit::language() != 0;
}

// The dictionary's text under the prefix followed by the id in decimal.
std::string localized(const char* prefix, int id) {
    // The id follows the prefix without padding or separator: "MAGIC" and 5 look up "MAGIC5".
    return GameEffect::getDialog(prefix + Help::intToString(id));
}

RefPtr<Text> textOf(const std::string& text, float size) {
    return Text::create(text, "", size);
}

} // namespace

std::string GameEffect::getDialog(const std::string& key) {
    return engine::TextDictionary::getInstance()->getText(key);
}

RefPtr<Text> GameEffect::getRoleName(int hero) {
    return textOf(english() ? ClientLogic::getRole(hero, "en") : localized("ROLE", hero), 23);
}

std::string GameEffect::getMagicName(int spell) {
    return english() ? GameLogic::getMagicInfo(spell, "en") : localized("MAGIC", spell);
}

// Questions come from the dictionary in both languages, only the prefix differs: number 3 is
// "EQS3" in English, otherwise "QS3".
std::string GameEffect::getQuestion(int number) {
    return localized(english() ? "EQS" : "QS", number);
}

RefPtr<Text> GameEffect::getCmdLV(int level) {
    return textOf("LV" + Help::intToString(level), 24);
}

// The language comes from the caller here, not from the setting that english() reads. The
// description flag picks the column or the prefix: kind 1, id 7 with a description reads column
// "en2" of the armor table in English, and the key "DESAR7" otherwise.
std::string GameEffect::getItemName(int kind, int language, int id, int description) {
    const bool inEnglish = language != 0;
    const char* column = description != 0 ? "en2" : "en";
    switch (kind) {
    case 0:
        return inEnglish ? ClientLogic::getWeapon(id, column)
                         : localized(description != 0 ? "DESWP" : "WP", id);
    case 1:
        return inEnglish ? ClientLogic::getArmor(id, column)
                         : localized(description != 0 ? "DESAR" : "AR", id);
    case 2:
        return inEnglish ? ClientLogic::getOrnament(id, column)
                         : localized(description != 0 ? "DESOM" : "OM", id);
    default:
        // An unknown kind yields an empty name in either language.
        return "";
    }
}

std::string GameEffect::getCommanderName(int cls) {
    return english() ? ClientLogic::getCommanderDisplay(cls, "en") : localized("CMD", cls);
}

// Wraps the plain string of getCommanderName in a coloured label; callers that need just the
// wording use that one.
RefPtr<Text> GameEffect::getCmdName(int cls) {
    RefPtr<Text> name = textOf(getCommanderName(cls), 22);
    name->setColor(kit::kNameColour);
    return name;
}

std::string GameEffect::getTroopName(int troop) {
    return english() ? ClientLogic::getTroopDisplay(troop, "en") : localized("TRP", troop);
}

std::string GameEffect::getTerrainName(int terrain) {
    // Tested before the language is chosen, so neither the table nor the dictionary is asked for
    // this id.
    if (terrain == kUnnamedTerrain) return "";
    return english() ? ClientLogic::getTerrainDisplay(terrain, "en")
                     : localized("TERRAIN", terrain);
}
