// Information panels: troop panels by mode, the statistics block, resistance strip, equipment
// row, spell grid, commander card, item panel, category images and the progress bar.
#include "panel_probe.h"
#include "present_fixture.h"

#include "present/game_effect.h"

#include "client/client_logic.h"
#include "client/setting_keys.h"
#include "engine/settings_store.h"
#include "engine/text_dictionary.h"
#include "engine/ui_button.h"
#include "engine/ui_layout.h"
#include "engine/ui_page_view.h"
#include "engine/ui_rich_text.h"
#include "engine/ui_slider.h"

#include <json/value.h>

#include <string>
#include <vector>

using engine::Button;
using engine::Color3B;
using engine::ImageView;
using engine::Layout;
using engine::Node;
using engine::RefPtr;
using engine::Size;
using engine::Text;
using engine::Vec2;
using probe::childrenOf;
using probe::imageShowing;
using probe::leftEdge;
using probe::textStarting;

namespace {

constexpr const char* kMarkerFelt = "fonts/Marker Felt.ttf";
const Color3B kNameColour{255, 208, 117};

// A Hastatus (troop 1) as a battle message reports it: wounded, with corrections.
UnitProps hastatus(int mp) {
    // Only the maximum of magic points varies; the current value stays 4, which is why a unit with
    // mp 1 reads "MP4/1". The maximum and current hit points differ, 20 and 14, so a test can tell
    // which of the two a panel printed. The corrections a_c and d_c become the "+2" and "+1"
    // behind attack and defence.
    return {{"num", 1},   {"ctg", 3},   {"xseq", 3},  {"yseq", 1},  {"hp", 20},
            {"hp_c", 14}, {"mp", mp},   {"mp_c", 4},  {"at_c", 16}, {"a_c", 2},
            {"df_c", 13}, {"d_c", 1},   {"mv_c", 5},  {"mm_c", 1},  {"cost", 14},
            {"fr_c", 40}, {"cr_c", 35}, {"lr_c", 50}, {"wr_c", 60}, {"hr_c", 95}};
}

// A hero commander of class 112 with a weapon and armor but no ornament.
UnitProps commander() {
    // Starts from the troop record and overwrites the number, so hit points, resistances and
    // category 3 carry over. That is where the later "HP14/20" and "horse.png" come from, while
    // "MP4/30" comes from the 30 passed here.
    UnitProps unit = hastatus(30);
    unit["num"] = 112;
    unit["role"] = 501;
    unit["lv"] = 6;
    unit["rng_c"] = 4;
    unit["wp"] = 12;
    unit["ar"] = 3;
    // 99 stands for an empty slot. 0 would not do, since it is the id of a real ornament.
    unit["om"] = 99;
    return unit;
}

// Builds an array of objects with one "magic_num" each, in the order given. The spell grid fills
// its cells in that same order.
Json::Value spellList(const std::vector<int>& ids) {
    Json::Value list(Json::arrayValue);
    for (int id : ids) {
        Json::Value spell;
        spell["magic_num"] = id;
        list.append(spell);
    }
    return list;
}

// The node's child panels but its page views, in insertion order.
std::vector<Layout*> panelsOf(const Node* node) {
    // A page view also passes as a Layout, so it is filtered out here. Otherwise the commander
    // card's page view would be counted among its plain panels.
    std::vector<Layout*> out;
    for (Layout* panel : childrenOf<Layout>(node)) {
        if (!dynamic_cast<engine::PageView*>(panel)) out.push_back(panel);
    }
    return out;
}

} // namespace

class InfoPanelsTest : public PresentTest {};

TEST_F(InfoPanelsTest, TroopLinesShowBaseOrCurrentValuesAndMagicOnlyWithMagicPoints) {
    struct Case {
        int mp;
        int mode;
        const char* first;
        const char* second;
    };
    // Mode 1 prints current over maximum hit points and adds the corrections; modes 0 and 2 print
    // the maximum and the bare attack and defence. The magic part appears as soon as mp is above
    // 0, whatever mp_c says: with mp 0 it is missing although mp_c is 4.
    const Case cases[] = {
        {0, 0, "Hastatus HP20", "AT16 DF13 MV(R)5"},
        {0, 1, "Hastatus HP14/20", "AT16+2 DF13+1 MV(R)5"},
        {0, 2, "Hastatus HP20", "AT16 DF13 MV(R)5"},
        {6, 0, "Hastatus HP20 MP6", "AT16 DF13 MV(R)5"},
        {6, 1, "Hastatus HP14/20 MP4/6", "AT16+2 DF13+1 MV(R)5"},
        {6, 2, "Hastatus HP20 MP6", "AT16 DF13 MV(R)5"},
        {1, 0, "Hastatus HP20 MP1", "AT16 DF13 MV(R)5"}, // one magic point is enough
        {1, 1, "Hastatus HP14/20 MP4/1", "AT16+2 DF13+1 MV(R)5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mp " + std::to_string(c.mp) + ", mode " + std::to_string(c.mode));
        // The -1 asks for no spell icon.
        RefPtr<Layout> panel = GameEffect::getTrpInfo(layer, hastatus(c.mp), -1, c.mode, 552, 48);
        EXPECT_EQ(panel->getContentSize(), Size(552, 48));
        EXPECT_EQ(panel->getBackGroundImage().name, "frame4.png");
        EXPECT_EQ(panel->getBackGroundImageCapInsets(), engine::Rect(13, 13, 2, 2));
        // Mode 0 has a third text, the price. The other two modes have just the two lines.
        EXPECT_EQ(probe::textsOf(panel.get()).size(), c.mode == 0 ? 3u : 2u);
        // The lines are found by their beginnings, because the rest of each string changes with
        // the mode and the magic points.
        Text* first = textStarting(panel.get(), "Hastatus");
        Text* second = textStarting(panel.get(), "AT");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first->getString(), c.first);
        EXPECT_EQ(second->getString(), c.second);
        EXPECT_FLOAT_EQ(leftEdge(first), 48);
        EXPECT_FLOAT_EQ(first->getPositionY(), 36);
        EXPECT_EQ(first->getFontName(), "");
        EXPECT_FLOAT_EQ(first->getFontSize(), 20);
        EXPECT_FLOAT_EQ(leftEdge(second), 48);
        EXPECT_FLOAT_EQ(second->getPositionY(), 12);
        EXPECT_EQ(second->getFontName(), kMarkerFelt);
        EXPECT_FLOAT_EQ(second->getFontSize(), 20);
        // The picture is centred at (24, 24), in the middle of the first 48 units, and both text
        // lines begin where those end, at 48.
        ImageView* picture = imageShowing(panel.get(), "map_units_01_03.png");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getPosition(), Vec2(24, 24));
    }
}

TEST_F(InfoPanelsTest, TroopRightColumnHoldsThePriceOrTheCategoryAndModeTwoHasNone) {
    struct Case {
        int mode;
        float width;
        float height;
        Vec2 stripAt;
        Vec2 spellAt;
    };
    // Mode 2 has no right column, so its strip and spell stand 88 further right; a taller row
    // centres the strip and keeps the spell at the strip's top.
    const Case cases[] = {
        {0, 552, 48, {256, 0}, {440, 32}}, {1, 631, 48, {335, 0}, {519, 32}},
        {2, 494, 48, {286, 0}, {470, 32}}, {0, 552, 60, {256, 6}, {440, 38}},
        {1, 631, 60, {335, 6}, {519, 38}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ", height " + std::to_string(c.height));
        RefPtr<Layout> panel =
            GameEffect::getTrpInfo(layer, hastatus(0), 9, c.mode, c.width, c.height);
        // The resistance strip is the panel's only child layout. The count is asserted because the
        // next line reads index 0.
        ASSERT_EQ(panelsOf(panel.get()).size(), 1u);
        EXPECT_EQ(panelsOf(panel.get())[0]->getPosition(), c.stripAt);
        ImageView* spell = imageShowing(panel.get(), "skill9.png");
        ASSERT_NE(spell, nullptr);
        EXPECT_EQ(spell->getPosition(), c.spellAt);
        EXPECT_FLOAT_EQ(spell->getScale(), 0.5f);
        EXPECT_EQ(spell->getLocalZOrder(), 10);

        Text* price = textStarting(panel.get(), "14G");
        ImageView* category = imageShowing(panel.get(), "horse.png");
        // Comparing two truth values checks presence and absence at once: the price must exist in
        // mode 0 and must be missing in modes 1 and 2.
        EXPECT_EQ(price != nullptr, c.mode == 0);
        EXPECT_EQ(category != nullptr, c.mode == 1);
        if (price) {
            // 508 is 552 - 44, the middle of the right column of 88. The category image in mode 1
            // follows the same rule: 631 - 44 = 587.
            EXPECT_EQ(price->getPosition(), Vec2(508, c.height / 2));
            EXPECT_EQ(price->getLocalZOrder(), 20);
            EXPECT_EQ(price->getColor(), kNameColour);
            EXPECT_FLOAT_EQ(price->getFontSize(), 24);
        }
        if (category) {
            EXPECT_EQ(category->getPosition(), Vec2(587, c.height / 2));
        }
    }

    RefPtr<Layout> plain = GameEffect::getTrpInfo(layer, hastatus(0), -1, 1, 631, 48);
    EXPECT_EQ(childrenOf<ImageView>(plain.get()).size(), 2u); // the troop and its category
    // Category 0 has no image, so even mode 1 leaves the column empty and only the troop picture
    // remains.
    UnitProps uncategorised = hastatus(0);
    uncategorised["ctg"] = 0;
    RefPtr<Layout> bare = GameEffect::getTrpInfo(layer, uncategorised, -1, 1, 631, 48);
    EXPECT_EQ(childrenOf<ImageView>(bare.get()).size(), 1u);
}

TEST_F(InfoPanelsTest, ResistanceStripShowsEachValueUnderItsIcon) {
    // The strip can be built without a parent; the caller gets a free-standing panel to place
    // itself.
    RefPtr<Layout> strip = GameEffect::drawResis(nullptr, hastatus(0));
    EXPECT_EQ(strip->getContentSize(), Size(160, 48));
    EXPECT_TRUE(strip->getBackGroundImage().isEmpty());
    struct Entry {
        const char* icon;
        const char* value;
        float x;
        Color3B colour;
    };
    // The five columns are 32 wide and fill the strip's 160, with entry i centred at 16 + 32 * i.
    // The last one stands at 16 + 4 * 32 = 144.
    const Entry entries[] = {{"FR.png", "40", 16, {255, 127, 0}},
                             {"CR.png", "35", 48, {39, 169, 255}},
                             {"LR.png", "50", 80, {255, 255, 0}},
                             {"WR.png", "60", 112, {0, 255, 0}},
                             {"HR.png", "95", 144, {255, 255, 255}}};
    // Icons and values are fetched as two separate lists and matched by index, so both have to be
    // added in the same order of resistances.
    const auto icons = childrenOf<ImageView>(strip.get());
    const auto values = childrenOf<Text>(strip.get());
    ASSERT_EQ(icons.size(), 5u);
    ASSERT_EQ(values.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(entries[i].icon);
        EXPECT_EQ(icons[i]->getPicture().name, entries[i].icon);
        EXPECT_EQ(icons[i]->getPosition(), Vec2(entries[i].x, 31));
        EXPECT_FLOAT_EQ(icons[i]->getScale(), 1);
        EXPECT_EQ(values[i]->getString(), entries[i].value);
        EXPECT_EQ(values[i]->getPosition(), Vec2(entries[i].x, 7));
        EXPECT_EQ(values[i]->getColor(), entries[i].colour);
        EXPECT_EQ(values[i]->getFontName(), kMarkerFelt);
        EXPECT_FLOAT_EQ(values[i]->getFontSize(), 18);
    }
}

TEST_F(InfoPanelsTest, StatisticsBlockRowsAndTheMaximumInModeOne) {
    struct Row {
        const char* base;
        const char* current;
        float left;
        float y;
        const char* font;
        float size;
        Color3B colour;
    };
    // The block has two columns and four rows 24 apart, from 84 down to 12. Only the first two
    // rows change with the mode. The short form here prints the current value, "HP14", whereas the
    // troop line without current values prints the maximum, "HP20".
    const Row rows[] = {
        {"HP14", "HP14/20", 0, 84, kMarkerFelt, 20, {110, 251, 47}},
        {"MP4", "MP4/30", 84, 84, kMarkerFelt, 20, {39, 169, 255}},
        {"AT16", "AT16", 2, 60, "", 23, {255, 255, 255}},
        {"DF13", "DF13", 84, 60, "", 23, {255, 255, 255}},
        {"A+2", "A+2", 2, 36, "", 23, {255, 255, 255}},
        {"D+1", "D+1", 84, 36, "", 23, {255, 255, 255}},
        {"MV(R)5", "MV(R)5", 2, 12, "", 22, {255, 242, 197}},
        {"RNG 4", "RNG 4", 84, 12, "", 22, {255, 242, 197}},
    };
    // Mode 2 must look exactly like mode 0; only mode 1 adds the maximum.
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        RefPtr<Layout> block = GameEffect::getCmdData(nullptr, commander(), mode, 168, 96);
        EXPECT_EQ(block->getContentSize(), Size(168, 96));
        EXPECT_TRUE(block->getBackGroundImage().isEmpty());
        const auto texts = childrenOf<Text>(block.get());
        ASSERT_EQ(texts.size(), 8u);
        for (std::size_t i = 0; i < 8; ++i) {
            const Row& row = rows[i];
            EXPECT_EQ(texts[i]->getString(), mode == 1 ? row.current : row.base);
            EXPECT_FLOAT_EQ(leftEdge(texts[i]), row.left) << row.base;
            EXPECT_FLOAT_EQ(texts[i]->getPositionY(), row.y) << row.base;
            EXPECT_EQ(texts[i]->getFontName(), row.font) << row.base;
            EXPECT_FLOAT_EQ(texts[i]->getFontSize(), row.size) << row.base;
            EXPECT_EQ(texts[i]->getColor(), row.colour) << row.base;
        }
    }
    // An unknown mode still returns a panel, never null, but one without children and with size 0
    // by 0 in place of the 168 by 96 asked for.
    for (int mode : {-1, 3}) {
        RefPtr<Layout> none = GameEffect::getCmdData(nullptr, commander(), mode, 168, 96);
        EXPECT_EQ(none->getChildrenCount(), 0u);
        EXPECT_EQ(none->getContentSize(), Size(0, 0));
    }
}

TEST_F(InfoPanelsTest, EquipmentRowShowsFittedItemsButNotBuiltInWeapons) {
    struct Case {
        int wp, ar, om;
        std::vector<std::pair<std::string, float>> shown;
    };
    // Weapons 5 and 7 are hidden while 8 is shown, and 99 hides any of the three slots. Id 0
    // counts as a real item for armor and ornament. The slots are fixed thirds of 168, each 56
    // wide and centred at 28, 84 and 140, so a missing item leaves a gap: without a weapon the
    // armor still stands at 84.
    const Case cases[] = {
        {5, 99, 99, {}},
        {99, 99, 99, {}},
        {12, 3, 0, {{"wp12.gif", 28}, {"ar3.gif", 84}, {"om0.gif", 140}}},
        {7, 0, 15, {{"ar0.gif", 84}, {"om15.gif", 140}}},
        {8, 99, 99, {{"wp8.gif", 28}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("wp " + std::to_string(c.wp));
        RefPtr<Layout> row = GameEffect::getCmdItem(c.wp, c.ar, c.om, 168, 48);
        EXPECT_EQ(row->getContentSize(), Size(168, 48));
        const auto buttons = childrenOf<Button>(row.get());
        ASSERT_EQ(buttons.size(), c.shown.size());
        // Counts all children, not just buttons, so an empty slot may not leave a placeholder
        // behind.
        EXPECT_EQ(row->getChildrenCount(), c.shown.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->getNormalPicture().name, c.shown[i].first);
            EXPECT_EQ(buttons[i]->getPressedPicture().name, c.shown[i].first);
            EXPECT_EQ(buttons[i]->getPosition(), Vec2(c.shown[i].second, 24));
            EXPECT_FLOAT_EQ(buttons[i]->getScale(), 2.5f);
        }
    }
}

TEST_F(InfoPanelsTest, SpellGridPutsThreeIconsARowFromTheTop) {
    // The cell follows from the index: the column is i % 3 and the row i / 3, giving x = 28 + 56 *
    // column and y = 224 - 24 - 48 * row. Index 4, spell 9, lands in column 1 of row 1, at (84,
    // 152).
    RefPtr<Layout> grid = GameEffect::getCmdMagic(spellList({7, 12, 20, 1, 9}), 168, 224);
    EXPECT_EQ(grid->getContentSize(), Size(168, 224));
    const auto icons = childrenOf<ImageView>(grid.get());
    ASSERT_EQ(icons.size(), 5u);
    const std::pair<const char*, Vec2> expected[] = {{"skill7.png", {28, 200}},
                                                     {"skill12.png", {84, 200}},
                                                     {"skill20.png", {140, 200}},
                                                     {"skill1.png", {28, 152}},
                                                     {"skill9.png", {84, 152}}};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        EXPECT_EQ(icons[i]->getPicture().name, expected[i].first);
        EXPECT_EQ(icons[i]->getPosition(), expected[i].second);
        EXPECT_FLOAT_EQ(icons[i]->getScale(), 0.8f);
    }
    // A commander without a spell list shows none.
    EXPECT_EQ(GameEffect::getCmdMagic(Json::Value(), 168, 224)->getChildrenCount(), 0u);
    // A JSON value of another type is treated like a missing list and gives an empty grid.
    EXPECT_EQ(GameEffect::getCmdMagic(Json::Value(5), 168, 224)->getChildrenCount(), 0u);
}

TEST_F(InfoPanelsTest, CommanderCardInTheEditorPagesDownToItsSpells) {
    // Mode 0 gives the two-page layout: the upper part of the card stays in place, and the lower
    // 224 units page between the details and the spells.
    RefPtr<Layout> card =
        GameEffect::getCmdInfo(layer, commander(), spellList({7, 12}), 0, 168, 360);
    EXPECT_EQ(card->getContentSize(), Size(168, 360));
    EXPECT_EQ(card->getBackGroundImage().name, "frame4.png");
    ImageView* category = imageShowing(card.get(), "horse.png");
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->getPosition(), Vec2(116, 328));
    // The expected portrait is looked up for role 501 and class 112, not written out, so this
    // checks that the card uses the third entry of that record.
    ImageView* face = imageShowing(card.get(), ClientLogic::getRoleInfo(501, 112)[2]);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getPosition(), Vec2(34, 326));

    // The three lines stand 24 apart and share the left edge 2. The number next to each is its
    // height in the card.
    const std::pair<std::string, float> names[] = {
        {ClientLogic::getRole(501, "en"), 284}, {"Arch Mage", 260}, {"LV6", 236}};
    for (const auto& name : names) {
        Text* text = textStarting(card.get(), name.first);
        ASSERT_NE(text, nullptr) << name.first;
        EXPECT_EQ(text->getString(), name.first);
        EXPECT_FLOAT_EQ(leftEdge(text), 2);
        EXPECT_FLOAT_EQ(text->getPositionY(), name.second);
    }

    const auto views = childrenOf<engine::PageView>(card.get());
    ASSERT_EQ(views.size(), 1u);
    engine::PageView* pages = views[0];
    EXPECT_EQ(pages->getPosition(), Vec2(0, 0));
    EXPECT_EQ(pages->getContentSize(), Size(168, 224));
    EXPECT_EQ(pages->getDirection(), engine::ScrollDirection::Vertical);
    ASSERT_EQ(pages->getPageCount(), 2u);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);

    Node* front = pages->getPage(0);
    auto* down = front->getChildByName<Button>("roleDown");
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->getNormalPicture().name, "arrow3.png");
    EXPECT_EQ(down->getPosition(), Vec2(84, 12));
    EXPECT_FLOAT_EQ(down->getRotation(), 90);
    EXPECT_NE(down->getActionByTag(GameEffect::kPulseActionTag), nullptr);
    // Until here the card had no parent. It joins the layer before time runs so that the arrow's
    // pulse plays, and after 0.3 seconds the scale has reached 0.4.
    layer->addChild(card);
    driver.runFor(0.3);
    EXPECT_FLOAT_EQ(down->getScale(), 0.4f);

    // The parts come in the order they were added and are stacked down from the page's top: 224 -
    // 96 = 128 for the statistics, 128 - 48 = 80 for the equipment, 80 - 48 = 32 for the
    // resistances. The lowest 32 are left for the arrow, centred at 12.
    const auto parts = panelsOf(front);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0]->getPosition(), Vec2(0, 128)); // statistics
    EXPECT_EQ(textStarting(parts[0], "HP")->getString(), "HP14");
    EXPECT_EQ(parts[1]->getPosition(), Vec2(0, 80)); // equipment
    // Weapon 12 and armor 3 are shown; the ornament 99 is not.
    EXPECT_EQ(childrenOf<Button>(parts[1]).size(), 2u);
    EXPECT_EQ(parts[2]->getPosition(), Vec2(0, 32)); // resistances
    EXPECT_EQ(parts[2]->getContentSize(), Size(160, 48));

    EXPECT_EQ(childrenOf<ImageView>(pages->getPage(1)).size(), 2u);
    // In this mode the spells belong to the second page, so no spell grid may hang directly on the
    // card.
    EXPECT_TRUE(panelsOf(card.get()).empty());
}

TEST_F(InfoPanelsTest, CommanderCardInBattleHasOnePageWithItsSpellsBelow) {
    // Mode 1 drops the paging: the spells hang on the card itself, below a page view that is
    // raised by 120 to make room.
    RefPtr<Layout> card =
        GameEffect::getCmdInfo(layer, commander(), spellList({7, 12, 20, 1}), 1, 168, 480);
    const auto views = childrenOf<engine::PageView>(card.get());
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->getPosition(), Vec2(0, 120));
    ASSERT_EQ(views[0]->getPageCount(), 1u);
    Node* front = views[0]->getPage(0);
    EXPECT_EQ(front->getChildByName("roleDown"), nullptr);
    EXPECT_EQ(textStarting(panelsOf(front)[0], "HP")->getString(), "HP14/20");

    const auto grids = panelsOf(card.get());
    ASSERT_EQ(grids.size(), 1u);
    // The grid is still 224 high and fills from its top, so its lower 80 units hang below the
    // card. The four spells take two rows, centred at 200 - 80 = 120 and 152 - 80 = 72 in the
    // card.
    EXPECT_EQ(grids[0]->getPosition(), Vec2(0, -80));
    EXPECT_EQ(childrenOf<ImageView>(grids[0]).size(), 4u);

    // A record that lacks equipment keys shows no items rather than armor 0.
    UnitProps bare = commander();
    bare.erase("ar");
    bare.erase("om");
    bare.erase("wp");
    RefPtr<Layout> plain = GameEffect::getCmdInfo(layer, bare, Json::Value(), 1, 168, 480);
    // Goes from the card to its page view, to the first page, and there to the second panel, which
    // is the equipment row.
    Node* items = panelsOf(childrenOf<engine::PageView>(plain.get())[0]->getPage(0))[1];
    EXPECT_EQ(items->getChildrenCount(), 0u);
}

TEST_F(InfoPanelsTest, ItemPanelShowsIconNameWithEffectAndAPriceGrowingLeftward) {
    struct Case {
        int id;
        int kind;
        float factor;
        int language;
        const char* text;
        const char* price;
    };
    // The price is the base price times the factor: 1100 * 1.003 = 1103.3 prints 1103. The factor
    // 0.0625 is a power of two and therefore exact in a float, so 1800 * 0.0625 is truly 112.5 and
    // tests the tie. The last row repeats an item in language 0, where the name and effect change
    // but the price does not.
    const Case cases[] = {
        {5, 1, 1.0f, 1, "[Robe]absorb 4 magic damage", "1100G"},
        {14, 2, 1.001f, 1, "[Buckler]DF+2", "701G"},
        // Rounded half up: 1103.3 down, 112.5 up.
        {5, 1, 1.003f, 1, "[Robe]absorb 4 magic damage", "1103G"},
        {16, 0, 0.0625f, 1, "[Great Sword]AT+4", "113G"},
        {16, 0, 1.0f, 1, "[Great Sword]AT+4", "1800G"},
        {16, 0, 1.0f, 0, "[Waffe 16]Wirkung der Waffe 16", "1800G"},
    };
    // Loaded before the loop because the row with language 0 takes its texts from the dictionary.
    engine::TextDictionary::getInstance()->loadFile("dialog.plist");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::SettingsStore::getInstance()->setInt(setting_key::kLanguage, c.language);
        RefPtr<Layout> panel = Layout::create();
        panel->setContentSize({552, 60});
        GameEffect::drawItemInfo(panel.get(), c.id, c.kind, 1.0f, c.factor, 12.0f);

        auto* icon = panel->getChildByName<ImageView>("img");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getPicture().name, ClientLogic::getItemImg(c.id, c.kind));
        EXPECT_EQ(icon->getPosition(), Vec2(22, 30));
        EXPECT_FLOAT_EQ(icon->getScale(), 2.5f);
        EXPECT_EQ(icon->getLocalZOrder(), 10);

        const auto blocks = childrenOf<engine::RichText>(panel.get());
        ASSERT_EQ(blocks.size(), 1u);
        // The icon's side takes 44 of the width, which leaves 552 - 44 = 508 for the text, centred
        // at 44 + 508 / 2 = 298. The height is the panel's 60 less 8.
        EXPECT_EQ(blocks[0]->getContentSize(), Size(508, 52));
        EXPECT_EQ(blocks[0]->getPosition(), Vec2(298, 30));
        ASSERT_EQ(blocks[0]->getElements().size(), 1u);
        const engine::RichElementText& element = *blocks[0]->getElements()[0];
        EXPECT_EQ(element.getText(), c.text);
        EXPECT_EQ(element.getColor(), Color3B::white());
        EXPECT_FLOAT_EQ(element.getFontSize(), 20);

        auto* cost = panel->getChildByName<Text>("costG");
        ASSERT_NE(cost, nullptr);
        EXPECT_EQ(cost->getString(), c.price);
        // The right edge is what stays fixed, 4 short of the panel's 552, so "701G" and "1100G"
        // end at the same place and longer prices reach further left.
        EXPECT_FLOAT_EQ(cost->getBoundingBox().getMaxX(), 548);
        // This is the last argument of drawItemInfo, the height at which the caller wants the
        // price.
        EXPECT_FLOAT_EQ(cost->getPositionY(), 12);
        EXPECT_EQ(cost->getColor(), kNameColour);
        EXPECT_EQ(cost->getLocalZOrder(), 10);
    }
    // A long effect wraps inside the block.
    engine::SettingsStore::getInstance()->setInt(setting_key::kLanguage, 1);
    // At this width the text block has roughly 240 - 44 = 196 units left, too few for this item's
    // text on one line.
    RefPtr<Layout> narrow = Layout::create();
    narrow->setContentSize({240, 60});
    GameEffect::drawItemInfo(narrow.get(), 14, 0, 1.0f, 1.0f, 12.0f);
    EXPECT_GT(childrenOf<engine::RichText>(narrow.get())[0]->getLines().size(), 1u);

    // A null panel has to be accepted; the test passes this point if the call returns.
    GameEffect::drawItemInfo(nullptr, 5, 1, 1.0f, 1.0f, 12.0f);
}

// Callers have to expect null: categories on either side of the named range give no image at all,
// not an empty one.
TEST_F(InfoPanelsTest, CategoryImagesExistOnlyForNamedCategories) {
    EXPECT_EQ(GameEffect::getCatagoryImage(0), nullptr);
    EXPECT_EQ(GameEffect::getCatagoryImage(16), nullptr);
    EXPECT_EQ(GameEffect::getCatagoryImage(-1), nullptr);
    RefPtr<ImageView> horse = GameEffect::getCatagoryImage(3);
    ASSERT_NE(horse, nullptr);
    EXPECT_EQ(horse->getPicture().name, "horse.png");
    // A width above 0 shows that the picture was found, not merely that its name was set.
    EXPECT_GT(horse->getContentSize().width, 0);
}

TEST_F(InfoPanelsTest, ProgressBarShowsAtLeastTenPercent) {
    // Values are clamped to 10 at the low end and 100 at the high end: 3 and -4 both show 10, 150
    // shows 100, and 10 and 55 pass unchanged.
    const std::pair<int, int> cases[] = {{3, 10}, {-4, 10}, {10, 10}, {55, 55}, {150, 100}};
    for (const auto& [asked, shown] : cases) {
        RefPtr<engine::Slider> bar = GameEffect::getExpBar(asked, 120, 16);
        EXPECT_EQ(bar->getPercent(), shown) << asked;
        EXPECT_EQ(bar->getContentSize(), Size(120, 16));
    }
    RefPtr<engine::Slider> bar = GameEffect::getExpBar(55, 120, 16);
    EXPECT_EQ(bar->getBarPicture().name, "sliderTrack2.png");
    EXPECT_EQ(bar->getProgressBarPicture().name, "slider_bar_active_9patch.png");
    EXPECT_TRUE(bar->isScale9Enabled());
    EXPECT_EQ(bar->getCapInsets(), engine::Rect(0, 0, 0, 0));

    // A touch on the bar does not move it.
    bar->setPosition(400, 240);
    layer->addChild(bar);
    driver.tap(340, 240);
    EXPECT_EQ(bar->getPercent(), 55);
}
