// Battle panels over the map: the spell panel "magicInfo" with one button for every spell, and
// the class-change list "proList" with one tab and one page for each class offered.
#include "present/game_effect.h"

#include "present/panel_helpers.h"
#include "present/spell_table.h"

#include "client/client_logic.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/ui_button.h"
#include "engine/ui_layout.h"
#include "engine/ui_scroll_view.h"
#include "rules/game_logic.h"
#include "rules/help.h"
#include "rules/safe_json.h"

#include <map>
#include <utility>
#include <vector>

using engine::Layout;
using engine::Node;
using engine::RefPtr;
using kit::frameImage;

namespace {

// Builds two panels on the battle layer, each found again by its name. The spell panel is made
// once with a hidden button for each spell that may have one; later calls hide those buttons again
// and reuse the panel, and nothing here reveals them. The class list is thrown away and rebuilt
// from every message. Its pages come from bindProInfo, which stacks stats, resistances, spells and
// troops, and createTabList receives them with their tabs.
constexpr int kPanelZ = 50;
constexpr const char* kPanelFrame = "frame.png";
// Only the 2 by 2 patch at (60, 60) stretches, so the frame's corners keep their shape at any
// panel size.
const engine::Rect kPanelInsets{60, 60, 2, 2};
constexpr const char* kLevelFont = "fonts/futura-48.fnt";

// One spell's button, hidden, with its name and cost below it.
RefPtr<engine::Button> spellButton(int spell) {
    ClientLogic* client = ClientLogic::getInstance();
    const std::string icon = ClientLogic::getSkillImg(spell);
    // One picture serves all three button states, so a press does not change the icon.
    auto button = engine::Button::create(icon, icon, icon, engine::PictureSource::Frame);
    button->setVisible(false);
    // Children are placed from the button's lower left corner: half the width centres the two
    // texts, and their negative heights put them below the icon.
    const float middle = button->getContentSize().width / 2;
    auto name = kit::textLine(GameEffect::getMagicName(spell), "", 24, kit::kNameColour);
    name->setPosition(middle, -12);
    button->addChild(name, 0, "text");
    auto cost =
        kit::textLine("MP" + Help::intToString(GameLogic::getMagicCost(spell)), client->fontFile,
                      static_cast<float>(client->fontSize), kit::kMagicColour);
    cost->setPosition(middle, -36);
    button->addChild(cost, 0, "cost");
    return button;
}

RefPtr<engine::Label> levelLabel(int level) {
    auto label = engine::Label::createWithBMFont(kLevelFont, "LV" + Help::intToString(level));
    label->setScale(0.5f);
    return label;
}

// The table's entries ordered by value, lowest first; equal values keep ascending keys.
std::vector<std::pair<int, int>> byLevel(std::map<int, int>& table) {
    // For example, the table {2: 5, 4: 3, 7: 3} comes out as (4, 3), (7, 3), (2, 5).
    std::vector<std::pair<int, int>> ordered;
    Help::sortMapByValue(table, ordered);
    return ordered;
}

// A class's tab: its map picture and its English name, whatever the language.
RefPtr<Node> tabLabel(int cls) {
    // The class's "xseq" and "yseq" choose the map pictures, and the tab uses only the first of
    // the pair.
    RefPtr<Layout> label = Layout::create();
    label->setContentSize({184, 48});
    const auto walk = ClientLogic::getMapUnitImg(GameLogic::cmdBasePty(cls, "xseq"),
                                                 GameLogic::cmdBasePty(cls, "yseq"));
    auto picture = frameImage(walk.first);
    picture->setPosition(24, 24);
    label->addChild(picture);
    auto name =
        kit::textLine(ClientLogic::getCommanderDisplay(cls, "en"), "",
                      static_cast<float>(ClientLogic::getInstance()->fontSize), kit::kNameColour);
    kit::placeLeft(name.get(), 48, 24);
    label->addChild(name);
    return label;
}

// Fills two columns from left to right, lowest level first. The fourth spell has n = 3, so it
// stands at x = 199 + 187 = 386 and y = 348 - 72 = 276.
void addSpells(Node* page, int cls) {
    std::map<int, int> table;
    GameLogic::getProMagic(cls, table);
    const float fontSize = static_cast<float>(ClientLogic::getInstance()->fontSize);
    int n = 0;
    for (const auto& [spell, level] : byLevel(table)) {
        const float x = static_cast<float>(199 + 187 * (n % 2));
        const float y = static_cast<float>(348 - 72 * (n / 2));
        auto icon = frameImage(ClientLogic::getSkillImg(spell));
        icon->setPosition(x, y);
        page->addChild(icon);
        auto name = kit::textLine(GameEffect::getMagicName(spell), "", fontSize, kit::kNameColour);
        name->setPosition(x + 93, y);
        page->addChild(name);
        // Shares the icon's position and is added after it, so the level is drawn over the
        // picture.
        auto label = levelLabel(level);
        label->setPosition(x, y);
        page->addChild(label);
        ++n;
    }
}

// Lists the class's troops downward from y = 192, lowest level first, one row every 48. The fifth
// row, n = 4, reaches y = 0, the page's lower edge, so five rows fit.
void addTroops(engine::Layer* layer, Node* page, int cls) {
    std::map<int, int> table;
    ClientLogic::getProTroop(cls, table);
    int n = 0;
    for (const auto& [troop, level] : byLevel(table)) {
        // A new record for each troop, so no value of the row before can carry over.
        UnitProps record;
        GameLogic::createTRP(troop, record);
        RefPtr<Layout> row = GameEffect::getTrpInfo(layer, record, -1, 2, 494, 48);
        row->setPosition(52, static_cast<float>(192 - 48 * n));
        page->addChild(row, 5, "mercenaryInfo");
        auto label = levelLabel(level);
        // 24 above the row's own y, half of its 48 height, which sets the level beside the middle
        // of the row.
        label->setPosition(28, static_cast<float>(216 - 48 * n));
        page->addChild(label);
        ++n;
    }
}

} // namespace

// Answers the panel whether it was just made or already there, and null without a layer. The layer
// owns it, so the pointer lasts only as long as the panel stays on the layer.
engine::ScrollView* GameEffect::initMagicPanel(engine::Layer* layer, bool visible) {
    if (!layer) return nullptr;
    if (Node* panel = layer->getChildByName("magicInfo")) {
        // Goes by the spell table and not by the panel's children, so that only spell buttons are
        // hidden. Spells marked NoButton never got one.
        for (const spells::Row& row : spells::table()) {
            if (row.has(spells::NoButton)) continue;
            if (Node* button = panel->getChildByTag(row.spell)) button->setVisible(false);
        }
        panel->setVisible(visible);
        return dynamic_cast<engine::ScrollView*>(panel);
    }
    RefPtr<engine::ScrollView> panel = engine::ScrollView::create();
    panel->setDirection(engine::ScrollDirection::Horizontal);
    panel->setContentSize({552, 128});
    panel->setBackGroundImageScale9Enabled(true);
    panel->setBackGroundImage(kPanelFrame, engine::PictureSource::Frame);
    panel->setBackGroundImageCapInsets(kPanelInsets);
    panel->setPosition(168, 176);
    panel->setVisible(visible);
    layer->addChild(panel, kPanelZ, "magicInfo");
    for (const spells::Row& row : spells::table()) {
        if (row.has(spells::NoButton)) continue;
        RefPtr<engine::Button> button = spellButton(row.spell);
        // All the buttons share the name "castMagic", so the tag is what tells them apart and what
        // the reuse path above searches for.
        button->setTag(row.spell);
        panel->addChild(button, 5, "castMagic");
    }
    return panel.get();
}

void GameEffect::bindProList(engine::Layer* layer, const Json::Value& message) {
    if (!layer) return;
    kit::showChild(layer, "sysMenu", false);
    kit::showChild(layer, "menu", true);
    // The old list has to go before the new one is added, or two children would bear the name
    // "proList".
    layer->removeChildByName("proList");
    RefPtr<Layout> panel = createFrame({552, 432}, kPanelFrame, kPanelInsets);
    panel->setPosition(168, 48);
    kit::takeTouchesOnFace(panel);
    layer->addChild(panel, kPanelZ, "proList");

    // The three lists run in step: entry i of each belongs to the same class, so all three must
    // grow together in the loop.
    std::vector<int> ids;
    std::vector<RefPtr<Node>> labels;
    std::vector<RefPtr<Node>> pages;
    for (const Json::Value& choice : safe_json::arrayMember(message, "data")) {
        const int cls = safe_json::intMember(choice, "num");
        ids.push_back(cls);
        labels.push_back(tabLabel(cls));
        // Every page is built now, including those of tabs that may never be opened.
        pages.push_back(bindProInfo(layer, cls, 0));
    }
    createTabList(panel.get(), ids, labels, pages);
}

// The page shows a fresh commander record of the class, not a unit on the map. Heights count from
// the bottom: stats at 288, the resistance strip at 240, then troop rows from 192 down. Moving one
// block means checking the others, since addSpells and addTroops use fixed positions on this same
// page.
RefPtr<Layout> GameEffect::bindProInfo(engine::Layer* layer, int cls, int) {
    RefPtr<Layout> page = Layout::create();
    page->setContentSize({546, 384});
    UnitProps record;
    GameLogic::createCMD(cls, record);

    RefPtr<Layout> stats = getCmdData(layer, record, 0, 168, 96);
    stats->setPosition(4, 288);
    page->addChild(stats);
    RefPtr<Layout> strip = drawResis(layer, record);
    strip->setPosition(4, 240);
    page->addChild(strip);
    addSpells(page.get(), cls);
    addTroops(layer, page.get(), cls);
    return page;
}
