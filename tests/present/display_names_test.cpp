// Display names by language: every lookup over the "Language" setting on a small dictionary.
#include "present_fixture.h"

#include "present/game_effect.h"

#include "client/setting_keys.h"
#include "engine/settings_store.h"
#include "engine/text_dictionary.h"
#include "engine/ui_text.h"

#include <fstream>
#include <functional>
#include <optional>

namespace {

// TERRAIN26 has an entry here although the lookup is expected to return an empty name, which shows
// that this terrain is refused before the dictionary counts. Questions take both languages from
// this file, EQS6 for English and QS6 for the localized text. Port is an integer, to test reading
// a value that is not a string.
const char* const kDictionary = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>ROLE501</key><string>Held eins</string>
  <key>MAGIC1</key><string>Heilung</string>
  <key>CMD105</key><string>Priester</string>
  <key>TRP1</key><string>Hastat</string>
  <key>TERRAIN5</key><string>Wasser</string>
  <key>TERRAIN26</key><string>Nirgendwo</string>
  <key>WP8</key><string>Morthend-Klinge</string>
  <key>DESWP8</key><string>AT+6</string>
  <key>AR3</key><string>Plattenpanzer</string>
  <key>DESAR3</key><string>DF+5</string>
  <key>OM0</key><string>Aurora-Reif</string>
  <key>DESOM0</key><string>Walküre</string>
  <key>EQS6</key><string>Back to the lobby?</string>
  <key>QS6</key><string>Zurück zur Lobby?</string>
  <key>Port</key><integer>9000</integer>
</dict>
</plist>
)";

// A missing widget turns into "(null)", so a comparison fails with a readable message instead of
// the test crashing.
std::string textOf(const engine::RefPtr<engine::Text>& text) {
    return text ? text->getString() : "(null)";
}

} // namespace

class NamesTest : public PresentTest {
protected:
    // The base set-up runs first because the driver's settings folder is used right after it.
    void SetUp() override {
        PresentTest::SetUp();
        const std::string file = driver.settingsFolder() + "/names.plist";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before loadFile opens the same path.
        std::ofstream(file) << kDictionary;
        engine::TextDictionary::getInstance()->loadFile(file);
        // Confirms that the dictionary was really loaded. If it was not, this fatal check keeps
        // the test body from running, so expectations of empty names cannot pass by accident.
        ASSERT_EQ(GameEffect::getDialog("CMD105"), "Priester");
    }
    // nullopt: the setting is absent.
    static void setLanguage(std::optional<int> value) {
        engine::SettingsStore* settings = engine::SettingsStore::getInstance();
        if (value) {
            settings->setInt(setting_key::kLanguage, *value);
        } else {
            // setInt can only store a value, so absence is reached by reloading the store, which
            // drops what was set in memory.
            settings->reload();
        }
    }
};

TEST_F(NamesTest, EveryNameFollowsTheLanguageSetting) {
    // Each row pairs one lookup with its result in both languages. The lookups are stored as
    // functions because they must run again after each change of the setting. The level row reads
    // the same in both, and the missing ids give empty text in both.
    const struct {
        const char* kind;
        std::function<std::string()> lookup;
        const char* english;
        const char* localized;
    } names[] = {
        {"hero", [] { return textOf(GameEffect::getRoleName(501)); }, "Aubrenel", "Held eins"},
        {"spell", [] { return GameEffect::getMagicName(1); }, "Cure", "Heilung"},
        {"class", [] { return GameEffect::getCommanderName(105); }, "Priest", "Priester"},
        {"class text", [] { return textOf(GameEffect::getCmdName(105)); }, "Priest", "Priester"},
        {"troop", [] { return GameEffect::getTroopName(1); }, "Hastatus", "Hastat"},
        {"terrain", [] { return GameEffect::getTerrainName(5); }, "Water", "Wasser"},
        {"terrain 26", [] { return GameEffect::getTerrainName(26); }, "", ""},
        {"question", [] { return GameEffect::getQuestion(6); }, "Back to the lobby?",
         "Zurück zur Lobby?"},
        {"missing class", [] { return GameEffect::getCommanderName(99); }, "", ""},
        {"missing spell", [] { return GameEffect::getMagicName(40); }, "", ""},
        {"missing question", [] { return GameEffect::getQuestion(3); }, "", ""},
        {"level", [] { return textOf(GameEffect::getCmdLV(7)); }, "LV7", "LV7"},
    };
    // Only 0 selects the localized names. An absent setting, 1, and the unexpected values 2 and -1
    // all count as English.
    const std::optional<int> languages[] = {std::nullopt, 1, 0, 2, -1};
    for (const auto& language : languages) {
        setLanguage(language);
        // The test for absence comes first, so the optional is dereferenced only when it holds a
        // value.
        const bool english = !language || *language != 0;
        for (const auto& n : names) {
            EXPECT_EQ(n.lookup(), english ? n.english : n.localized)
                << n.kind << " with Language " << (language ? std::to_string(*language) : "absent");
        }
    }
}

TEST_F(NamesTest, ItemNamesTakeTheLanguageTheyAreGiven) {
    setLanguage(0); // not read: the caller passes the language
    // Kinds 0, 1 and 2 lead to the WP, AR and OM keys, and any description value but 0 asks for
    // the effect, as the 7 shows. For example {0, 0, 8, 1} reads DESWP8 and gives "AT+6". Unknown
    // kinds, unknown ids and a key the dictionary lacks, such as AR4, give empty text.
    const struct {
        int kind, language, id, description;
        const char* name;
    } items[] = {
        {0, 1, 8, 0, "Morthend"},
        {0, 1, 8, 1, "AT+6 A+4 recover 4HP every turn include mercenary"},
        {0, 0, 8, 0, "Morthend-Klinge"},
        {0, 0, 8, 1, "AT+6"},
        {1, 1, 3, 1, "DF+5 -30 lightning resistance"},
        {1, 2, 3, 0, "Plate Armor"},
        {1, 0, 3, 7, "DF+5"},
        {1, 0, 3, 0, "Plattenpanzer"},
        {1, 0, 3, 1, "DF+5"},
        {2, 1, 0, 0, "Aurora"},
        {2, 0, 0, 0, "Aurora-Reif"},
        {2, 0, 0, 1, "Walküre"},
        {0, 1, 99, 0, ""},
        {1, 0, 4, 0, ""},
        {3, 1, 3, 1, ""},
        {-1, 0, 0, 0, ""},
    };
    for (const auto& i : items) {
        EXPECT_EQ(GameEffect::getItemName(i.kind, i.language, i.id, i.description), i.name)
            << i.kind << " " << i.language << " " << i.id << " " << i.description;
    }
}

TEST_F(NamesTest, NameWidgetsUseTheDefaultFontAtTheirSizes) {
    auto hero = GameEffect::getRoleName(501);
    EXPECT_EQ(hero->getFontName(), "");
    EXPECT_FLOAT_EQ(hero->getFontSize(), 23);
    auto cls = GameEffect::getCmdName(105);
    EXPECT_FLOAT_EQ(cls->getFontSize(), 22);
    EXPECT_EQ(cls->getColor(), engine::Color3B(255, 208, 117));
    EXPECT_FLOAT_EQ(GameEffect::getCmdLV(3)->getFontSize(), 24);
}

TEST_F(NamesTest, WithAnEmptyDictionaryLocalizedNamesAreEmpty) {
    // Empties what SetUp loaded, so language 0 has nothing to draw on. The lookups must then
    // return empty text and not fall back to English, while the level label needs no dictionary
    // and still reads "LV12".
    engine::TextDictionary::getInstance()->clear();
    setLanguage(0);
    EXPECT_EQ(textOf(GameEffect::getRoleName(501)), "");
    EXPECT_EQ(GameEffect::getCommanderName(105), "");
    EXPECT_EQ(GameEffect::getQuestion(6), "");
    EXPECT_EQ(textOf(GameEffect::getCmdLV(12)), "LV12");
    EXPECT_EQ(GameEffect::getDialog("Port"), "");
}

TEST_F(NamesTest, DictionaryTextsReadAsText) {
    // The entry is an integer in the file and is handed out as its digits.
    EXPECT_EQ(GameEffect::getDialog("Port"), "9000");
    EXPECT_EQ(GameEffect::getDialog("NoSuchKey"), "");
    EXPECT_EQ(GameEffect::getDialog(""), "");
}
