// Lookups by id and column, and the picture names built from ids.
#include "client/client_logic.h"
#include "rules/game_logic.h"

#include <gtest/gtest.h>

// Calls the static lookups of ClientLogic with ids and columns that exist and that don't, and
// compares the exact text or number. They read one shared instance, whose maps two of the tests
// inspect directly. A miss gives empty text, -1 from getBattleUnits, or a fixed fallback name. For
// battle pictures the calls build on each other: getNXN turns an id into a sheet name, and
// getAttackStyle gives the "way" value of that sheet.
TEST(Lookups, MissingRowsAndColumnsGiveEmptyText) {
    // The expected side uses at(), which throws if row 31 or its "en" column is gone, so two empty
    // texts can't pass as equal.
    EXPECT_EQ(ClientLogic::getTroopDisplay(31, "en"),
              ClientLogic::getInstance()->troopNames.at(31).at("en"));
    EXPECT_EQ(ClientLogic::getTroopDisplay(60, "en"), "");
    // Troop 0 has a row but a single column, so here it is the column that is missed, not the row.
    EXPECT_EQ(ClientLogic::getTroopDisplay(0, "cn"), "");
    EXPECT_EQ(ClientLogic::getCommanderDisplay(100, "cn"), "");
    EXPECT_EQ(ClientLogic::getCommanderDisplay(99, "en"), "");
    EXPECT_EQ(ClientLogic::getTerrainDisplay(26, "en"), "");
    EXPECT_EQ(ClientLogic::getRole(500, "en"), "");
    EXPECT_EQ(ClientLogic::getWeapon(7, "cost"), "");
    EXPECT_EQ(ClientLogic::getArmor(0, "price"), "");
}

// Reading a standard map with operator[] inserts an empty entry on a miss. The calls miss two rows
// and two columns, and the sizes afterwards show that nothing was inserted.
TEST(Lookups, LookupsNeverAddRows) {
    const ClientLogic& c = *ClientLogic::getInstance();
    ClientLogic::getTroopDisplay(60, "en");
    ClientLogic::getTroopDisplay(0, "cn");
    ClientLogic::getBattleUnits("99x99", "way");
    ClientLogic::getBattleUnits("1x1", "nope");
    EXPECT_EQ(c.troopNames.size(), 60u);
    EXPECT_EQ(c.troopNames.at(0).size(), 1u);
    EXPECT_EQ(c.battleSheets.size(), 176u);
    EXPECT_EQ(c.battleSheets.at("1x1").size(), 5u);
}

TEST(Lookups, FixedNameLists) {
    EXPECT_EQ(ClientLogic::getImgCTG(1), "infantry.png");
    EXPECT_EQ(ClientLogic::getImgCTG(9), "demi_god.png");
    EXPECT_EQ(ClientLogic::getImgCTG(15), "dragon.png");
    // The picture list counts from 1 to 15, the "(W)" to "(T)" list from 0 to 5; both give empty
    // text one step outside either end.
    EXPECT_EQ(ClientLogic::getImgCTG(0), "");
    EXPECT_EQ(ClientLogic::getImgCTG(16), "");
    EXPECT_EQ(ClientLogic::getImgCTG(-1), "");
    EXPECT_EQ(ClientLogic::getMMName(0), "(W)");
    EXPECT_EQ(ClientLogic::getMMName(5), "(T)");
    EXPECT_EQ(ClientLogic::getMMName(6), "");
    EXPECT_EQ(ClientLogic::getMMName(-1), "");
}

TEST(PictureNames, ItemsAndSkills) {
    EXPECT_EQ(ClientLogic::getItemImg(12, 0), "wp12.gif");
    EXPECT_EQ(ClientLogic::getItemImg(3, 1), "ar3.gif");
    EXPECT_EQ(ClientLogic::getItemImg(15, 2), "om15.gif");
    // A kind outside 0 to 2 gives a fixed picture, and the id 5 is dropped.
    EXPECT_EQ(ClientLogic::getItemImg(5, 3), "om1.gif");
    EXPECT_EQ(ClientLogic::getItemImg(5, -1), "om1.gif");
    EXPECT_EQ(ClientLogic::getSkillImg(35), "skill35.png");
}

TEST(PictureNames, MapWalkFrames) {
    using Frames = std::pair<std::string, std::string>;
    // The second argument picks a pair of frames, 2n-1 and 2n: 5 gives 09 and 10, 4 gives 07 and
    // 08. The first argument comes last in the name, and both are padded to two digits.
    EXPECT_EQ(ClientLogic::getMapUnitImg(3, 5),
              Frames("map_units_09_03.png", "map_units_10_03.png"));
    EXPECT_EQ(ClientLogic::getMapUnitImg(12, 4),
              Frames("map_units_07_12.png", "map_units_08_12.png"));
    EXPECT_EQ(ClientLogic::getMapUnitImg(2, 5),
              Frames("map_units_09_02.png", "map_units_10_02.png"));
    EXPECT_EQ(ClientLogic::getMapUnitImg(1, 1),
              Frames("map_units_01_01.png", "map_units_02_01.png"));
    EXPECT_EQ(ClientLogic::getMapUnitImg(0, 1),
              Frames("map_units_01_00.png", "map_units_02_00.png"));
    EXPECT_EQ(ClientLogic::getMapUnitImg(10, 5),
              Frames("map_units_09_10.png", "map_units_10_10.png"));
}

TEST(PictureNames, RoleInfoAndPortraits) {
    EXPECT_EQ(ClientLogic::getRoleInfo(0, 105),
              (std::vector<std::string>{"", "Priest", "Cmd105.gif"}));
    EXPECT_EQ(ClientLogic::getRoleInfo(-1, 132),
              (std::vector<std::string>{"", "DemonLord", "Cmd132.gif"}));
    // 500 is the last id of a generic commander.
    EXPECT_EQ(ClientLogic::getRoleInfo(500, 105),
              (std::vector<std::string>{"", "Priest", "Cmd105.gif"}));
    // The picture number is put straight after the class number: class 144 with picture 2 gives
    // "Cmd1442".
    EXPECT_EQ(ClientLogic::getFace(500, 144, 2), "Cmd1442.gif");
    const std::string hero = ClientLogic::getRole(501, "en");
    // From 501 on the portrait is named after the role's "en" text instead of the class.
    EXPECT_EQ(ClientLogic::getRoleInfo(501, 149),
              (std::vector<std::string>{hero, "Hero", hero + ".gif"}));
    // No name is found for 543, so the file name shrinks to the bare ending.
    EXPECT_EQ(ClientLogic::getRoleInfo(543, 149), (std::vector<std::string>{"", "Hero", ".gif"}));

    EXPECT_EQ(ClientLogic::getFace(-1, 105, 1), "Cmd105.gif");
    EXPECT_EQ(ClientLogic::getFace(-1, 144, 2), "Cmd1442.gif");
    // Picture 1 adds no digit for a generic commander, though hero 510 below does get "1".
    EXPECT_EQ(ClientLogic::getFace(-1, 144, 1), "Cmd144.gif");
    EXPECT_EQ(ClientLogic::getFace(501, 149, 4), hero + "4.gif");
    // Which numbers add a digit depends on the hero: 501 takes 4 but not 5 or 0, and 510 takes 1
    // but not 2. The rest fall back to the plain portrait.
    EXPECT_EQ(ClientLogic::getFace(501, 149, 5), hero + ".gif");
    EXPECT_EQ(ClientLogic::getFace(501, 149, 0), hero + ".gif");
    const std::string single = ClientLogic::getRole(510, "en");
    EXPECT_EQ(ClientLogic::getFace(510, 102, 1), single + "1.gif");
    EXPECT_EQ(ClientLogic::getFace(510, 102, 2), single + ".gif");
}

TEST(BattlePictures, TroopBranchOnlyForExactlyOne) {
    using Names = std::pair<std::string, std::string>;
    const int x = GameLogic::trpBasePty(9, "xseq");
    const int y = GameLogic::trpBasePty(9, "yseq");
    // Stops before a name such as "-1x-1" could be built and compared.
    ASSERT_NE(x, -1);
    const std::string troop9 = std::to_string(x) + "x" + std::to_string(y);
    EXPECT_EQ(ClientLogic::getNXN(9, 1), Names(troop9, troop9 + "_0"));
    // Any other flag reads the commander table, where 9 is no class.
    EXPECT_EQ(ClientLogic::getNXN(9, 2), Names("10x9", "10x9_0"));
    EXPECT_EQ(ClientLogic::getNXN(9, 0), Names("10x9", "10x9_0"));
    // A troop without a row falls back to "1x1", whereas an unknown commander class falls back to
    // "10x9".
    EXPECT_EQ(ClientLogic::getNXN(60, 1), Names("1x1", "1x1_0"));
    const std::string cls = std::to_string(GameLogic::cmdBasePty(149, "xseq")) + "x" +
                            std::to_string(GameLogic::cmdBasePty(149, "yseq"));
    EXPECT_EQ(ClientLogic::getNXN(149, 0).first, cls);
}

TEST(BattlePictures, SheetValuesAndAttackStyle) {
    EXPECT_EQ(ClientLogic::getBattleUnits("1x1", "way"), 6);
    EXPECT_EQ(ClientLogic::getBattleUnits("1x2", "ko"), 1);
    // The sheet name has to match whole; one trailing "x" makes it a miss.
    EXPECT_EQ(ClientLogic::getBattleUnits("1x4x", "way"), -1);
    EXPECT_EQ(ClientLogic::getBattleUnits("1x1", "cn"), -1);
    EXPECT_EQ(ClientLogic::getAttackStyle(60, 1), 6); // the "1x1" fallback
    const std::string sheet = ClientLogic::getNXN(149, 0).first;
    EXPECT_EQ(ClientLogic::getAttackStyle(149, 0), ClientLogic::getBattleUnits(sheet, "way"));
}

// Here -1 and 2 count as troops, unlike in getNXN, where only 1 does. The same id changes meaning
// with the flag: 6 is a knight as a troop but not as a commander, and 101 the other way round.
TEST(Knights, AnyNonzeroFlagAsksAboutTroops) {
    EXPECT_TRUE(ClientLogic::isKnight(1, 6));
    EXPECT_TRUE(ClientLogic::isKnight(2, 54));
    EXPECT_TRUE(ClientLogic::isKnight(-1, 24));
    EXPECT_FALSE(ClientLogic::isKnight(1, 101));
    EXPECT_TRUE(ClientLogic::isKnight(0, 101));
    EXPECT_TRUE(ClientLogic::isKnight(0, 211));
    EXPECT_FALSE(ClientLogic::isKnight(0, 6));
    EXPECT_FALSE(ClientLogic::isKnight(0, 210));
    EXPECT_FALSE(ClientLogic::isKnight(1, 9));
}
