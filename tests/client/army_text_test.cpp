// Reading a faction of the army text into the working model and writing it back.
#include "army_fixture.h"

#include "tools/harness/army_model.h"

#include <climits>

namespace {

// A text that does not parse fails the running test without stopping it, since EXPECT is
// non-fatal, and the caller goes on with whatever root holds. The message takes only the first 200
// characters because some texts here run to megabytes.
Json::Value parsed(const std::string& text) {
    Json::Value root;
    EXPECT_TRUE(GameLogic::toJsonValue(text, root)) << text.substr(0, 200);
    return root;
}

} // namespace

using ArmyText = ArmyTest;

// The default text stores only num and role for a commander, so level 10, the 99 in wp, ar and om,
// and an hp_c equal to hp all come from the reader.
TEST_F(ArmyText, ReadsDefaultFactionThree) {
    ClientLogic::convertToSTDUnit(3);
    ASSERT_EQ(client.editCommanders.size(), 13u);
    int slot = 0;
    // The map iterates in ascending key order, so counting slot up beside it proves that the keys
    // are 0 to 12 without a gap.
    for (const auto& [key, record] : client.editCommanders) {
        EXPECT_EQ(key, slot++);
        EXPECT_EQ(record.at("lv"), 10);
        EXPECT_EQ(record.at("wp"), 99);
        EXPECT_EQ(record.at("ar"), 99);
        EXPECT_EQ(record.at("om"), 99);
        EXPECT_EQ(record.at("hp_c"), record.at("hp"));
    }
    EXPECT_EQ(client.editCommanders.at(0).at("num"), 208);
    EXPECT_EQ(client.editCommanders.at(0).at("role"), 536);
    EXPECT_EQ(client.editCommanders.at(3).at("role"), -1);
    EXPECT_TRUE(client.editTroops.empty());
    EXPECT_TRUE(client.weaponStock.empty() && client.armorStock.empty() &&
                client.ornamentStock.empty());
    EXPECT_EQ(ClientLogic::get_G(), 20000);
}

// A write replaces one element of the array and must leave its neighbours equal. The rewritten
// commander gains ar, om and wp, and its data is null because it has no troops.
TEST_F(ArmyText, WritingADefaultFactionFillsEveryMemberAndKeepsTheOthers) {
    const Json::Value before = parsed(client.factionsJson);
    ClientLogic::convertToSTDUnit(2);
    ClientLogic::convertToJsonUnit(2);
    const Json::Value after = parsed(client.factionsJson);
    ASSERT_EQ(after.size(), 4u);
    for (Json::ArrayIndex f : {0u, 1u, 3u}) EXPECT_EQ(after[f], before[f]);
    EXPECT_EQ(after[2]["data"].size(), 12u);
    EXPECT_EQ(GameLogic::toUnstyledString(after[2]["data"][0]),
              "{\"ar\":99,\"data\":null,\"num\":141,\"om\":99,\"role\":517,\"wp\":99}\n");
    EXPECT_EQ(client.factionsJson.back(), '\n');
}

// The first write puts faction 0 into an empty array; the second, for faction 2, has to fill index
// 1 with null. Stock keys are not stored: weapons under keys 0 and 3 come out as two plain
// entries, 12 then 8. The armor stock is empty, so no armor member appears.
TEST_F(ArmyText, WritesTheExactStoredForm) {
    client.factionsJson = "[]";
    addCommander(0, 149, 501)["wp"] = 20;
    addTroop(0, 9);
    addTroop(0, 9);
    addCommander(1, 102, 510)["om"] = 6;
    client.weaponStock = {{0, 12}, {3, 8}};
    client.ornamentStock = {{5, 11}};
    ClientLogic::set_G(1234);
    ClientLogic::convertToJsonUnit(0);
    // Emptying the model by hand gives the shortest form of a faction: data is null, the stock
    // members are absent, and the gold is still written as 0.
    client.editCommanders.clear();
    client.editTroops.clear();
    client.weaponStock.clear();
    client.ornamentStock.clear();
    ClientLogic::set_G(0);
    ClientLogic::convertToJsonUnit(2);
    EXPECT_EQ(client.factionsJson,
              "[{\"data\":[{\"ar\":99,\"data\":[{\"num\":9},{\"num\":9}],\"num\":149,\"om\":99,"
              "\"role\":501,\"wp\":20},{\"ar\":99,\"data\":null,\"num\":102,\"om\":6,\"role\":510,"
              "\"wp\":99}],\"faction\":0,\"gold\":1234,\"ornament\":[{\"code\":11}],"
              "\"weapon\":[{\"code\":12},{\"code\":8}]},null,"
              "{\"data\":null,\"faction\":2,\"gold\":0}]\n");
}

TEST_F(ArmyText, AllDefaultFactionsRoundTrip) {
    for (int faction = 0; faction < 4; ++faction) {
        ClientLogic::convertToSTDUnit(faction);
        const ArmyModel read = ArmyModel::current();
        ClientLogic::convertToJsonUnit(faction);
        ClientLogic::convertToSTDUnit(faction);
        EXPECT_EQ(ArmyModel::current(), read) << faction;
    }
    // The comparison starts from the text after one full pass, not from the default text, because
    // the first write adds members the default lacks. From then on, reading and writing must
    // reproduce the same bytes.
    const std::string written = client.factionsJson;
    for (int faction = 0; faction < 4; ++faction) {
        ClientLogic::convertToSTDUnit(faction);
        ClientLogic::convertToJsonUnit(faction);
    }
    EXPECT_EQ(client.factionsJson, written);
}

// A stock key is the entry's position, counted from 0 separately for each stock. Equal codes are
// kept as separate entries, so two weapons of code 12 become {0, 12} and {1, 12}.
TEST_F(ArmyText, StockEntriesTakeKeysInOrder) {
    client.factionsJson = R"([{"weapon":[{"code":12},{"code":12}],"armor":[{"code":0}]}])";
    ClientLogic::convertToSTDUnit(0);
    EXPECT_EQ(client.weaponStock, (std::map<int, int>{{0, 12}, {1, 12}}));
    EXPECT_EQ(client.armorStock, (std::map<int, int>{{0, 0}}));
}

// A skipped code uses up no key. Of the ten weapon codes only 8 and 24 have a row, so they get
// keys 0 and 1 although they stand second and seventh in the text. The codes just outside each
// range, 7 and 25 for weapons, pin the limits.
TEST_F(ArmyText, StockCodesWithoutAnItemRowAreSkipped) {
    client.factionsJson = R"([{"weapon":[{"code":3},{"code":8},{"code":0},{"code":7},{"code":99},
        {"code":-1},{"code":24},{"code":25},{"code":2147483647},{"code":-2147483648}],
        "armor":[{"code":6},{"code":0},{"code":99},{"code":5},{"code":-3}],
        "ornament":[{"code":16},{"code":15},{"code":-1},{"code":99},{"code":0}]}])";
    ClientLogic::convertToSTDUnit(0);
    EXPECT_EQ(client.weaponStock, (std::map<int, int>{{0, 8}, {1, 24}}));
    EXPECT_EQ(client.armorStock, (std::map<int, int>{{0, 0}, {1, 5}}));
    EXPECT_EQ(client.ornamentStock, (std::map<int, int>{{0, 15}, {1, 0}}));
}

// A fitted item reads differently from stock: weapon codes 0 and 7 keep their value here, while
// the stock reader drops them. Codes above the last row or below zero become 99, so 25 reads as 99
// and 24 stays 24.
TEST_F(ArmyText, FittedCodesWithoutAnItemRowReadAsNone) {
    struct Case {
        const char* key;
        int code;
        int read;
    };
    const Case cases[] = {
        {"wp", 0, 0},   {"wp", 7, 7},   {"wp", 8, 8},        {"wp", 24, 24},
        {"wp", 25, 99}, {"wp", -1, 99}, {"wp", INT_MAX, 99}, {"ar", 0, 0},
        {"ar", 5, 5},   {"ar", 6, 99},  {"ar", INT_MIN, 99}, {"om", 0, 0},
        {"om", 15, 15}, {"om", 16, 99}, {"om", -7, 99},      {"om", 99, 99},
    };
    for (const Case& c : cases) {
        client.factionsJson = "[{\"data\":[{\"num\":149,\"" + std::string(c.key) +
                              "\":" + std::to_string(c.code) + "}]}]";
        ClientLogic::convertToSTDUnit(0);
        // This has to be fatal, since at(0) below would throw if the commander had not been read.
        ASSERT_EQ(client.editCommanders.size(), 1u);
        EXPECT_EQ(client.editCommanders.at(0).at(c.key), c.read) << c.key << " " << c.code;
    }
}

// When the text does not parse, the old commanders are still cleared but the gold is left alone:
// it stays 777, neither the 5 in the broken text nor 0.
TEST_F(ArmyText, UnparsedTextLeavesAnEmptyArmyAndTheGold) {
    ClientLogic::set_G(777);
    addCommander(0, 149, 501);
    client.factionsJson = "[{\"gold\":5";
    ClientLogic::convertToSTDUnit(0);
    EXPECT_TRUE(client.editCommanders.empty());
    EXPECT_EQ(ClientLogic::get_G(), 777);
}

TEST_F(ArmyText, NegativeFactionReadsEmptyAndWritesNothing) {
    ClientLogic::set_G(777);
    ClientLogic::convertToSTDUnit(-1);
    EXPECT_TRUE(client.editCommanders.empty());
    EXPECT_EQ(ClientLogic::get_G(), 0);
    // With a commander in the model the write has something to store, so an unchanged text shows
    // that the negative index itself is refused.
    addCommander(0, 149, 501);
    const std::string before = client.factionsJson;
    ClientLogic::convertToJsonUnit(-1);
    EXPECT_EQ(client.factionsJson, before);
}

// The default array has four elements, so writing index 6 makes it seven long with nulls at 4 and
// 5. Reading an index past the end sets the gold to 0, unlike a text that does not parse.
TEST_F(ArmyText, FactionBeyondTheArrayGrowsItWithNulls) {
    ClientLogic::set_G(777);
    ClientLogic::convertToSTDUnit(6);
    EXPECT_TRUE(client.editCommanders.empty());
    EXPECT_EQ(ClientLogic::get_G(), 0);
    ClientLogic::convertToJsonUnit(6);
    const Json::Value root = parsed(client.factionsJson);
    ASSERT_EQ(root.size(), 7u);
    EXPECT_TRUE(root[4].isNull() && root[5].isNull());
    EXPECT_EQ(GameLogic::toUnstyledString(root[6]), "{\"data\":null,\"faction\":6,\"gold\":0}\n");
}

namespace {

// One input and the state expected after reading faction 0 from it. The armor stock has no field
// because it must be empty for every row.
struct Hostile {
    const char* name;
    std::string text;
    std::size_t commanders;
    std::size_t troops;
    std::map<int, int> weapons;
    int gold; // INT_MIN: the gold as it was (the text does not parse)
};

std::string repeated(const std::string& piece, int times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// Only entries after the first get a leading comma, so any count, 0 included, gives valid JSON.
std::string manyCommanders(int count) {
    std::string text = "[{\"gold\":5,\"data\":[";
    for (int i = 0; i < count; ++i)
        text += i ? ",{\"num\":149,\"role\":501}" : "{\"num\":149,\"role\":501}";
    return text + "]}]";
}

// Texts that parse but have the wrong shape read as absent values with gold 0, while those that do
// not parse keep the earlier gold. The balanced nesting of 100000 brackets counts as unparsed too.
// In the troops row, six entries leave two, types 9 and 10.
const Hostile kHostile[] = {
    {"object", "{}", 0, 0, {}, 0},
    {"scalar", "5", 0, 0, {}, 0},
    {"text", "\"army\"", 0, 0, {}, 0},
    {"scalar element", "[5]", 0, 0, {}, 0},
    {"null element", "[null]", 0, 0, {}, 0},
    {"gold as text", R"([{"gold":"x"}])", 0, 0, {}, 0},
    {"gold beyond int", R"([{"gold":3e9}])", 0, 0, {}, 0},
    {"gold a fraction", R"([{"gold":2.5}])", 0, 0, {}, 0},
    {"class as text", R"([{"data":[{"num":"a"}],"gold":9}])", 0, 0, {}, 9},
    {"data a scalar", R"([{"data":5,"weapon":{"code":3},"armor":"x"}])", 0, 0, {}, 0},
    {"unknown and missing classes take no slot",
     R"([{"data":[{"num":999},{},4,null,{"num":149,"role":501},{"num":-3}]}])",
     1,
     0,
     {},
     0},
    {"troops of unknown type",
     R"([{"data":[{"num":149,"data":[{"num":9},{"num":77},{"code":1},7,{"num":"9"},{"num":10}]}]}])",
     1,
     2,
     {},
     0},
    {"stock without code",
     R"([{"weapon":[{"code":12},{},{"code":"12"},{"code":1e10},{"code":8},5]}])",
     0,
     0,
     {{0, 12}, {1, 8}},
     0},
    {"deep nesting", repeated("[", 100000) + repeated("]", 100000), 0, 0, {}, INT_MIN},
    {"deep nesting unclosed", repeated("[{\"data\":", 50000), 0, 0, {}, INT_MIN},
};

// Reads faction 0 of text, checks what the working model holds, then writes it back and reads
// the written text to the same model.
void expectReadAndRoundTrip(const Hostile& h) {
    ClientLogic& client = *ClientLogic::getInstance();
    client.factionsJson = h.text;
    // No row expects a gold of 4321, so finding it after the read proves that the read did not
    // touch the gold.
    ClientLogic::set_G(4321);
    EXPECT_NO_THROW(ClientLogic::convertToSTDUnit(0));
    EXPECT_EQ(client.editCommanders.size(), h.commanders);
    EXPECT_EQ(client.editTroops.size(), h.troops);
    EXPECT_EQ(client.weaponStock, h.weapons);
    EXPECT_TRUE(client.armorStock.empty());
    EXPECT_EQ(ClientLogic::get_G(), h.gold == INT_MIN ? 4321 : h.gold);
    // Together with the size check, a last key one below the count shows that rejected entries
    // left no hole in the slots.
    if (!client.editCommanders.empty()) {
        EXPECT_EQ(client.editCommanders.rbegin()->first, static_cast<int>(h.commanders) - 1);
    }
    const ArmyModel read = ArmyModel::current();
    EXPECT_NO_THROW(ClientLogic::convertToJsonUnit(0));
    // Even where the input was no array or did not parse, the write must leave a text that parses
    // as one.
    EXPECT_TRUE(parsed(client.factionsJson).isArray());
    ClientLogic::convertToSTDUnit(0);
    EXPECT_EQ(ArmyModel::current(), read);
}

} // namespace

TEST_F(ArmyText, HostileTextsNeverThrow) {
    for (const Hostile& h : kHostile) {
        SCOPED_TRACE(h.name);
        // SetUp runs once for the whole test, so each row needs its own reset to keep the model of
        // the previous row out of its results.
        reset();
        expectReadAndRoundTrip(h);
    }
}

// A large army must be read whole, with no cap on slots: the last key is 99999, and writing it
// back stores all 100000 entries.
TEST_F(ArmyText, HundredThousandCommanders) {
    client.factionsJson = manyCommanders(100000);
    EXPECT_NO_THROW(ClientLogic::convertToSTDUnit(0));
    ASSERT_EQ(client.editCommanders.size(), 100000u);
    EXPECT_EQ(client.editCommanders.rbegin()->first, 99999);
    EXPECT_EQ(ClientLogic::get_G(), 5);
    EXPECT_NO_THROW(ClientLogic::convertToJsonUnit(0));
    EXPECT_EQ(parsed(client.factionsJson)[0]["data"].size(), 100000u);
}

// A bad member does not cost the commander its slot, as num is valid. An unusable role reads as 0,
// not as the -1 of a commander without a hero; unusable items read as 99, and a boolean gold reads
// as 0.
TEST_F(ArmyText, HostileMembersReadAsAbsent) {
    client.factionsJson =
        R"([{"data":[{"num":149,"role":"x","wp":-1,"ar":2.5,"om":3e9}],"gold":true}])";
    ClientLogic::convertToSTDUnit(0);
    ASSERT_EQ(client.editCommanders.size(), 1u);
    const UnitProps& c = client.editCommanders.at(0);
    EXPECT_EQ(c.at("role"), 0);
    EXPECT_EQ(c.at("wp"), 99);
    EXPECT_EQ(c.at("ar"), 99);
    EXPECT_EQ(c.at("om"), 99);
    EXPECT_EQ(ClientLogic::get_G(), 0);
}

TEST_F(ArmyText, WritingIntoANonArrayStartsAFreshArray) {
    // The first three texts give no array to write into. The last is an array holding a scalar at
    // index 0, and it also ends with two elements, because index 1 is the one written.
    for (const char* text : {"{}", "5", "not json", "[5]"}) {
        client.factionsJson = text;
        addCommander(0, 149, 501);
        ClientLogic::set_G(3);
        ClientLogic::convertToJsonUnit(1);
        const Json::Value root = parsed(client.factionsJson);
        ASSERT_EQ(root.size(), 2u) << text;
        EXPECT_EQ(root[1]["gold"].asInt(), 3);
        EXPECT_EQ(root[1]["data"][0]["num"].asInt(), 149);
    }
}
