// The spell panel and the class-change list: one button a spell, tabs and pages per class.
#include "panel_probe.h"
#include "present_fixture.h"

#include "present/game_effect.h"

#include "client/client_logic.h"
#include "client/setting_keys.h"
#include "engine/label.h"
#include "engine/settings_store.h"
#include "engine/ui_button.h"
#include "engine/ui_layout.h"
#include "engine/ui_scroll_view.h"
#include "rules/game_logic.h"

#include <json/value.h>

#include <string>
#include <vector>

using engine::Button;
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

// Shared by the spell names on the panel's buttons, the class names on the tabs and the spell
// names on a class page, so one change here moves all three expectations.
const engine::Color3B kNameColour{255, 208, 117};

// The order of the classes given here is the order the tabs are expected in, and the first one is
// the class that ends up selected.
Json::Value selectPro(const std::vector<int>& classes) {
    Json::Value message;
    message["code"] = "select_pro";
    // The array type is set explicitly so that selectPro({}) carries an empty array, a different
    // case from a message with no data at all.
    message["data"] = Json::Value(Json::arrayValue);
    for (int cls : classes) {
        Json::Value choice;
        choice["num"] = cls;
        message["data"].append(choice);
    }
    return message;
}

// The list's tabs (its touchable panels), in insertion order.
std::vector<Layout*> tabsOf(const Node* list) {
    std::vector<Layout*> tabs;
    for (Layout* panel : childrenOf<Layout>(list)) {
        // Being touchable is what sets a tab apart here; a Layout in the list that takes no touch
        // is skipped.
        if (panel->isTouchEnabled()) tabs.push_back(panel);
    }
    return tabs;
}

// A tab carries the page it opens as its user object. The cast gives null when there is none or it
// is not a Node, and the callers use the result unchecked, so pass only tabs that have a page.
Node* pageOf(const Layout* tab) {
    return dynamic_cast<Node*>(tab->getUserObject());
}

// Collects engine::Label nodes only, not Text widgets. On a class page that leaves just the level
// marks, in child order.
std::vector<std::string> labelsOf(const Node* node) {
    std::vector<std::string> out;
    for (engine::Label* label : childrenOf<engine::Label>(node)) out.push_back(label->getString());
    return out;
}

} // namespace

// The layer and the input driver used below are inherited from PresentTest; this class adds only
// what the class list needs around it.
class SpellPanelTest : public PresentTest {
protected:
    // The battle layer's two menus, the system menu shown and the command menu hidden.
    void addMenus() {
        // Both menus start in the opposite state to the one the class list must leave them in, so
        // the visibility checks cannot pass unless bindProList changed them.
        layer->addChild(Layout::create(), 10, "sysMenu");
        auto menu = Layout::create();
        menu->setVisible(false);
        layer->addChild(menu, 10, "menu");
    }
    // Looked up afresh at each call because bindProList rebuilds the list. It gives null until a
    // list has been bound.
    Layout* proList() const { return layer->getChildByName<Layout>("proList"); }
};

TEST_F(SpellPanelTest, SpellPanelHoldsAHiddenButtonForEverySpellButThree) {
    engine::ScrollView* panel = GameEffect::initMagicPanel(layer, true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(layer->getChildByName("magicInfo"), panel);
    EXPECT_EQ(panel->getLocalZOrder(), 50);
    EXPECT_EQ(panel->getPosition(), Vec2(168, 176));
    EXPECT_EQ(panel->getContentSize(), Size(552, 128));
    EXPECT_EQ(panel->getDirection(), engine::ScrollDirection::Horizontal);
    EXPECT_EQ(panel->getBackGroundImage().name, "frame.png");
    EXPECT_TRUE(panel->isBackGroundImageScale9Enabled());
    EXPECT_EQ(panel->getBackGroundImageCapInsets(), engine::Rect(60, 60, 2, 2));
    EXPECT_TRUE(panel->isVisible());

    // The tags are gathered in child order, so the single comparison at the end catches a missing,
    // repeated or misplaced button alike.
    std::vector<int> tags;
    for (const auto& child : panel->getChildren()) {
        auto* button = dynamic_cast<Button*>(child.get());
        ASSERT_NE(button, nullptr);
        tags.push_back(button->getTag());
        EXPECT_EQ(button->getName(), "castMagic");
        EXPECT_EQ(button->getLocalZOrder(), 5);
        // The buttons stay hidden even though the panel itself is shown; making a button visible
        // is a separate step for the caller.
        EXPECT_FALSE(button->isVisible());
        // The tag is the spell number and also picks the picture: tag 11 needs skill11.png, the
        // same one in all three button states.
        const std::string icon = "skill" + std::to_string(button->getTag()) + ".png";
        EXPECT_EQ(button->getNormalPicture().name, icon);
        EXPECT_EQ(button->getPressedPicture().name, icon);
        EXPECT_EQ(button->getDisabledPicture().name, icon);
    }
    std::vector<int> expected;
    // Numbers 0 to 35 without 3 make 35 buttons.
    for (int id = 0; id < 36; ++id) {
        if (id != 3) expected.push_back(id);
    }
    EXPECT_EQ(tags, expected);
    EXPECT_EQ(panel->getChildByTag(3), nullptr);
}

TEST_F(SpellPanelTest, SpellButtonsNameTheSpellAndItsCostBelowTheIcon) {
    engine::ScrollView* panel = GameEffect::initMagicPanel(layer, false);
    // The second argument governs the panel's own visibility. A hidden panel is still fully built,
    // so its buttons can be examined.
    EXPECT_FALSE(panel->isVisible());
    auto* button = panel->getChildByTag<Button>(11);
    ASSERT_NE(button, nullptr);
    const float middle = button->getContentSize().width / 2;
    // A button without a size would put the middle at 0 and let the position checks below pass for
    // no good reason.
    ASSERT_GT(middle, 0);
    auto* name = button->getChildByName<Text>("text");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Restraint");
    // Both texts are children of the button, so a negative y lies under its bottom edge: the name
    // at -12 and the cost lower still at -36.
    EXPECT_EQ(name->getPosition(), Vec2(middle, -12));
    EXPECT_EQ(name->getFontName(), "");
    EXPECT_FLOAT_EQ(name->getFontSize(), 24);
    EXPECT_EQ(name->getColor(), kNameColour);
    auto* cost = button->getChildByName<Text>("cost");
    ASSERT_NE(cost, nullptr);
    // The number comes from the rules, so the expectation follows a change in the spell's cost.
    EXPECT_EQ(cost->getString(), "MP" + std::to_string(GameLogic::getMagicCost(11)));
    EXPECT_EQ(cost->getPosition(), Vec2(middle, -36));
    EXPECT_EQ(cost->getFontName(), "fonts/Marker Felt.ttf");
    EXPECT_FLOAT_EQ(cost->getFontSize(), 20);
    EXPECT_EQ(cost->getColor(), engine::Color3B(39, 169, 255));
}

TEST_F(SpellPanelTest, SpellPanelIsReusedAndEachCallHidesItsButtons) {
    engine::ScrollView* first = GameEffect::initMagicPanel(layer, true);
    // Two buttons are shown first so that the next call has something to hide; without them the
    // check on hidden buttons would pass even if the call did nothing.
    first->getChildByTag(9)->setVisible(true);
    first->getChildByTag(35)->setVisible(true);
    EXPECT_EQ(GameEffect::initMagicPanel(layer, true), first);
    // The same pointer alone would not rule out a second panel or a second set of buttons; the two
    // counts do.
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_EQ(first->getChildrenCount(), 35u);
    for (const auto& child : first->getChildren()) EXPECT_FALSE(child->isVisible());
    EXPECT_TRUE(first->isVisible());

    // Repeated with the panel hidden, since the buttons must be reset whichever way the flag is
    // set. Otherwise spell 9 would reappear when the panel is next shown.
    first->getChildByTag(9)->setVisible(true);
    EXPECT_EQ(GameEffect::initMagicPanel(layer, false), first);
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(first->getChildByTag(9)->isVisible());

    EXPECT_EQ(GameEffect::initMagicPanel(nullptr, true), nullptr);
}

TEST_F(SpellPanelTest, AShownSpellButtonCanBePressed) {
    engine::ScrollView* panel = GameEffect::initMagicPanel(layer, true);
    auto* button = panel->getChildByTag<Button>(9);
    // The point lies inside the 552 by 128 panel, where the press can reach the button.
    button->setPosition(69, 80);
    button->setVisible(true);
    int pressed = 0;
    button->addTouchEventListener([&pressed](engine::Widget*, engine::TouchPhase phase) {
        // Only the end of the touch is counted, so one press adds one however many phases the
        // listener hears.
        if (phase == engine::TouchPhase::Ended) ++pressed;
    });
    // All the buttons share the name castMagic, so the path needs the tag after the # to single
    // one out.
    driver.press("magicInfo/castMagic#9");
    EXPECT_EQ(pressed, 1);
    // Button 10 was never shown, so the driver must give a reason, which is any text but the empty
    // one.
    EXPECT_NE(driver.whyNotPressable("magicInfo/castMagic#10"), "");
}

TEST_F(SpellPanelTest, ClassListOffersOneTabPerClassAndSelectsTheFirst) {
    addMenus();
    GameEffect::bindProList(layer, selectPro({112, 125}));
    EXPECT_FALSE(layer->getChildByName("sysMenu")->isVisible());
    EXPECT_TRUE(layer->getChildByName("menu")->isVisible());

    Layout* list = proList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getLocalZOrder(), 50);
    EXPECT_EQ(list->getPosition(), Vec2(168, 48));
    EXPECT_EQ(list->getContentSize(), Size(552, 432));
    EXPECT_EQ(list->getBackGroundImage().name, "frame.png");
    EXPECT_EQ(list->getBackGroundImageCapInsets(), engine::Rect(60, 60, 2, 2));

    const auto tabs = tabsOf(list);
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(tabs[0]->getTag(), 112);
    EXPECT_EQ(tabs[1]->getTag(), 125);
    // Tabs are 184 wide and 48 high: the second starts one width along, and 384 is the list's
    // height of 432 less the tab strip.
    EXPECT_EQ(tabs[1]->getPosition(), Vec2(184, 384));
    EXPECT_EQ(ClientLogic::getInstance()->selectedClass, 112);
    EXPECT_TRUE(pageOf(tabs[0])->isVisible());
    EXPECT_FALSE(pageOf(tabs[1])->isVisible());
    EXPECT_EQ(pageOf(tabs[0])->getContentSize(), Size(546, 384));

    // The tap lands on the middle of the second tab: the list's corner, plus the tab's corner,
    // plus half its size, which gives (444, 456).
    driver.tap(168 + 184 + 92, 48 + 384 + 24);
    EXPECT_EQ(ClientLogic::getInstance()->selectedClass, 125);
    EXPECT_FALSE(pageOf(tabs[0])->isVisible());
    EXPECT_TRUE(pageOf(tabs[1])->isVisible());
}

TEST_F(SpellPanelTest, TabLabelsShowTheMapPictureAndTheEnglishName) {
    // Set before the list is bound, because the names are put in the labels while it is being
    // built.
    engine::SettingsStore::getInstance()->setInt(setting_key::kLanguage, 0);
    // No menus were added here, so this also shows that the list can be bound on a layer without
    // them.
    GameEffect::bindProList(layer, selectPro({125}));
    const auto tabs = tabsOf(proList());
    ASSERT_EQ(tabs.size(), 1u);
    const auto labels = childrenOf<Layout>(tabs[0]);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->getContentSize(), Size(184, 48));
    const auto walk = ClientLogic::getMapUnitImg(GameLogic::cmdBasePty(125, "xseq"),
                                                 GameLogic::cmdBasePty(125, "yseq"));
    ImageView* picture = imageShowing(labels[0], walk.first);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPosition(), Vec2(24, 24));
    Text* name = textStarting(labels[0], "Scylla");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Scylla");
    // The name begins at 48, where a picture 48 wide and centred on 24 would end.
    EXPECT_FLOAT_EQ(leftEdge(name), 48);
    EXPECT_FLOAT_EQ(name->getPositionY(), 24);
    EXPECT_FLOAT_EQ(name->getFontSize(), 20);
    EXPECT_EQ(name->getColor(), kNameColour);
}

TEST_F(SpellPanelTest, ClassListIsRebuiltAndStaysEmptyWithoutChoices) {
    GameEffect::bindProList(layer, selectPro({112, 125, 109, 116}));
    const auto tabs = tabsOf(proList());
    ASSERT_EQ(tabs.size(), 4u);
    // The strip has room for three; the fourth lies beyond the panel's right edge.
    EXPECT_EQ(tabs[3]->getPosition(), Vec2(552, 384));

    Json::Value absent;
    absent["code"] = "select_pro";
    Json::Value wrongType = absent;
    wrongType["data"] = Json::Value(Json::objectValue);
    // Four ways to offer no class: data missing, data of the wrong type, an empty array and a null
    // message. Each must replace the previous list with an empty one.
    for (const Json::Value& message : {absent, wrongType, selectPro({}), Json::Value()}) {
        // A marker value that belongs to no tab here. It must survive, as there is no first class
        // to select.
        ClientLogic::getInstance()->selectedClass = 77;
        GameEffect::bindProList(layer, message);
        ASSERT_NE(proList(), nullptr);
        EXPECT_EQ(proList()->getChildrenCount(), 0u);
        EXPECT_EQ(ClientLogic::getInstance()->selectedClass, 77);
        // Counted by hand because a lookup by name returns a single node and would not reveal an
        // old list left beside the new one.
        int lists = 0;
        for (const auto& child : layer->getChildren()) lists += child->getName() == "proList";
        EXPECT_EQ(lists, 1);
    }
    // There is nothing to check afterwards; the call only has to return when it has no layer.
    GameEffect::bindProList(nullptr, selectPro({112}));
}

TEST_F(SpellPanelTest, AClassTheTablesDoNotKnowStillGetsATabAndABarePage) {
    // The unknown class comes first, so it is also the one selected, and the known class after it
    // must still get its tab.
    GameEffect::bindProList(layer, selectPro({999, 112}));
    const auto tabs = tabsOf(proList());
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(ClientLogic::getInstance()->selectedClass, 999);
    const auto labels = childrenOf<Layout>(tabs[0]);
    ASSERT_EQ(labels.size(), 1u);
    const auto pictures = childrenOf<ImageView>(labels[0]);
    ASSERT_EQ(pictures.size(), 1u);
    // The picture node is there but has no size, since no image was found for the class.
    EXPECT_EQ(pictures[0]->getContentSize(), Size(0, 0));
    // Every string starts with the empty one, so this picks a text whatever it says; the name must
    // exist and be blank.
    EXPECT_EQ(textStarting(labels[0], "")->getString(), "");
    Node* page = pageOf(tabs[0]);
    EXPECT_EQ(page->getChildrenCount(), 2u);
    EXPECT_EQ(textStarting(childrenOf<Layout>(page)[0], "HP")->getString(), "HP0");
}

TEST_F(SpellPanelTest, ClassPageShowsStatisticsSpellsAndTroopsByLevel) {
    // Class 125 learns spells 16 and 32 at level 1 and 24 at 7, and hires 28 from 1 and 37 from 4.
    RefPtr<Layout> page = GameEffect::bindProInfo(layer, 125, 0);
    EXPECT_EQ(page->getContentSize(), Size(546, 384));
    EXPECT_TRUE(page->getBackGroundImage().isEmpty());

    UnitProps record;
    GameLogic::createCMD(125, record);
    const auto panels = childrenOf<Layout>(page.get());
    // Statistics, resistances and one row for each of the two troops, in that order; the indexes
    // below rely on it.
    ASSERT_EQ(panels.size(), 4u);
    EXPECT_EQ(panels[0]->getPosition(), Vec2(4, 288));
    EXPECT_EQ(panels[0]->getContentSize(), Size(168, 96));
    EXPECT_EQ(textStarting(panels[0], "HP")->getString(), "HP" + std::to_string(record["hp"]));
    EXPECT_EQ(panels[1]->getPosition(), Vec2(4, 240));
    EXPECT_EQ(panels[1]->getContentSize(), Size(160, 48));

    // Spells fill two columns, at x 199 and 386, in order of level. The third one, 24, wraps to
    // the first column 72 lower, at 276.
    const std::pair<int, Vec2> spells[] = {{16, {199, 348}}, {32, {386, 348}}, {24, {199, 276}}};
    for (const auto& [spell, at] : spells) {
        SCOPED_TRACE("spell " + std::to_string(spell));
        ImageView* icon = imageShowing(page.get(), ClientLogic::getSkillImg(spell));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getPosition(), at);
        Text* name = textStarting(page.get(), GameEffect::getMagicName(spell));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getPosition(), Vec2(at.x + 93, at.y));
        EXPECT_EQ(name->getColor(), kNameColour);
    }
    const auto levels = childrenOf<engine::Label>(page.get());
    ASSERT_EQ(levels.size(), 5u);
    // The three spell levels come first, then the two troop levels, so index 2 belongs to spell 24
    // and index 4 to troop 37.
    EXPECT_EQ(labelsOf(page.get()), (std::vector<std::string>{"LV1", "LV1", "LV7", "LV1", "LV4"}));
    EXPECT_EQ(levels[2]->getPosition(), Vec2(199, 276));
    EXPECT_EQ(levels[2]->getFontName(), "fonts/futura-48.fnt");
    EXPECT_FLOAT_EQ(levels[2]->getScale(), 0.5f);
    // The mark stands left of its row and level with its middle: the row starts at y 144 and is 48
    // high, so 144 + 24 = 168.
    EXPECT_EQ(levels[4]->getPosition(), Vec2(28, 168));

    // The rows are stacked downwards without gaps: the first reaches from 192 to 240, where the
    // resistances begin, and the second lies 48 below it.
    const std::pair<int, float> troops[] = {{28, 192}, {37, 144}};
    for (std::size_t n = 0; n < 2; ++n) {
        Layout* row = panels[2 + n];
        EXPECT_EQ(row->getName(), "mercenaryInfo");
        EXPECT_EQ(row->getLocalZOrder(), 5);
        EXPECT_EQ(row->getPosition(), Vec2(52, troops[n].second));
        EXPECT_EQ(row->getContentSize(), Size(494, 48));
        const std::string name = GameEffect::getTroopName(troops[n].first);
        EXPECT_NE(textStarting(row, name), nullptr) << name;
        // The row gives one HP figure, so no slash may appear in the text.
        EXPECT_EQ(textStarting(row, name + " HP")->getString().find('/'), std::string::npos);
    }
}

TEST_F(SpellPanelTest, ClassPageOrdersTroopsByLevelNotByType) {
    // Class 109 hires 17 from level 6, 18 from 1, 25 from 4 and 26 from 8.
    RefPtr<Layout> page = GameEffect::bindProInfo(layer, 109, 0);
    std::vector<std::string> rows;
    for (Layout* panel : childrenOf<Layout>(page.get())) {
        // The first text in a troop row starts with the troop's name and HP, which is enough to
        // tell the rows apart.
        if (panel->getName() == "mercenaryInfo") rows.push_back(probe::textsOf(panel)[0]);
    }
    // By level the order is 1, 4, 6, 8. Sorted by troop number it would be 17, 18, 25, 26, so the
    // two orders cannot be confused.
    const int order[] = {18, 25, 17, 26};
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t n = 0; n < 4; ++n) {
        const std::string name = GameEffect::getTroopName(order[n]) + " HP";
        // Searching backwards from position 0 can match only at the start, which makes this a test
        // for a prefix.
        EXPECT_EQ(rows[n].rfind(name, 0), 0u) << rows[n] << " is not troop " << order[n];
    }

    // A class with neither spells nor troops has only its statistics and resistances.
    RefPtr<Layout> plain = GameEffect::bindProInfo(layer, 103, 0);
    EXPECT_EQ(plain->getChildrenCount(), 2u);
}
