// Information panels: the troop panel, the commander card with its statistics block, equipment
// row, resistance strip and spell grid, the item panel, category images and the progress bar.
// Each call builds a fresh panel that the caller places and adds.
#include "present/game_effect.h"

#include "present/kit_helpers.h"
#include "present/panel_helpers.h"

#include "client/client_logic.h"
#include "client/unit_record.h"
#include "engine/ui_button.h"
#include "engine/ui_layout.h"
#include "engine/ui_page_view.h"
#include "engine/ui_rich_text.h"
#include "engine/ui_slider.h"
#include "rules/help.h"
#include "rules/safe_json.h"

#include <algorithm>
#include <string>
#include <utility>

using engine::Color3B;
using engine::Layout;
using engine::RefPtr;
using engine::Size;
using kit::field;
using kit::frameImage;
using kit::placeLeft;
using kit::textLine;

namespace {

constexpr const char* kPanelFrame = "frame4.png";
constexpr const char* kStatsFont = "fonts/Marker Felt.ttf";
constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kHpColour{110, 251, 47};
constexpr Color3B kMoveColour{255, 242, 197};

// The troop panel's right column: the price or the category image.
constexpr float kRightColumn = 88;
// Five columns of 32, one for each entry of kResistances, so a further entry needs a wider strip.
constexpr float kStripWidth = 160;
constexpr float kStripHeight = 48;

// One column of the resistance strip: the picture, the record key of its value, the column's
// centre inside the strip and the colour of the number.
struct Resistance {
    const char* icon;
    const char* key;
    float x;
    Color3B colour;
};

// The centres start at half a column and go up by 32, so the last, 144, ends its column at 144 +
// 16 = 160, the strip's full width.
constexpr Resistance kResistances[] = {{"FR.png", "fr_c", 16, {255, 127, 0}},
                                       {"CR.png", "cr_c", 48, {39, 169, 255}},
                                       {"LR.png", "lr_c", 80, {255, 255, 0}},
                                       {"WR.png", "wr_c", 112, {0, 255, 0}},
                                       {"HR.png", "hr_c", 144, {255, 255, 255}}};

std::string number(int value) {
    return Help::intToString(value);
}

// A key the record lacks shows as 0, since field() gives 0 for it.
std::string number(const UnitProps& unit, const char* key) {
    return number(field(unit, key));
}

// Equipment keys a record lacks read as nothing fitted.
int equipment(const UnitProps& unit, const char* key) {
    // The default has to be the same kNone that getCmdItem tests for; field() would give 0, which
    // is read there as an item id.
    return unit_record::get(unit, key, unit_record::kNone);
}

// The insets belong to the picture kPanelFrame names, so the two change together.
RefPtr<Layout> framedPanel(float width, float height) {
    return GameEffect::createFrame({width, height}, kPanelFrame, kit::kFrame4Insets);
}

RefPtr<Layout> barePanel(float width, float height) {
    RefPtr<Layout> panel = Layout::create();
    panel->setContentSize({width, height});
    return panel;
}

// The movement text: the movement-type mark, then the points.
std::string movement(const UnitProps& unit) {
    return "MV" + ClientLogic::getMMName(field(unit, "mm_c")) + number(unit, "mv_c");
}

// The current value, followed by "/" and the maximum when asked.
std::string points(const UnitProps& unit, const char* current, const char* maximum, bool both) {
    // With a current value of 80 and a maximum of 120 this gives "80/120" when both are asked for,
    // else "80".
    std::string text = number(unit, current);
    if (both) text += "/" + number(unit, maximum);
    return text;
}

// A troop's points: the maximum alone, or current of maximum.
std::string troopPoints(const UnitProps& unit, const char* current, const char* maximum,
                        bool both) {
    // Without both, this shows the maximum, where points() would show the current value: for 80 of
    // 120 it gives "120".
    return both ? points(unit, current, maximum, true) : number(unit, maximum);
}

// The troop panel's two lines: base values, or current of maximum with the corrections.
std::pair<std::string, std::string> troopLines(const UnitProps& unit, bool current) {
    std::string first = GameEffect::getTroopName(field(unit, "num")) + " HP" +
                        troopPoints(unit, "hp_c", "hp", current);
    // The test is on the maximum, so a troop that has spent its MP still shows "MP0/30", while one
    // whose maximum is 0 shows no MP at all.
    if (field(unit, "mp") >= 1) first += " MP" + troopPoints(unit, "mp_c", "mp", current);
    std::string second = "AT" + number(unit, "at_c");
    if (current) second += "+" + number(unit, "a_c");
    second += " DF" + number(unit, "df_c");
    if (current) second += "+" + number(unit, "d_c");
    second += " " + movement(unit);
    return {first, second};
}

// The position is set first because the move into addChild leaves child empty.
void addAt(engine::Node* parent, RefPtr<engine::Node> child, float x, float y, int z = 0) {
    child->setPosition(x, y);
    parent->addChild(std::move(child), z);
}

} // namespace

// Mode 0 shows maximum points and the price, mode 1 current points, corrections and the category
// image, and mode 2 maximum points with nothing at the right. A spell of -1 means no spell icon.
RefPtr<Layout> GameEffect::getTrpInfo(engine::Layer* layer, const UnitProps& unit, int spell,
                                      int mode, float width, float height) {
    ClientLogic* client = ClientLogic::getInstance();
    const float fontSize = static_cast<float>(client->fontSize);
    RefPtr<Layout> panel = framedPanel(width, height);

    const auto walk = ClientLogic::getMapUnitImg(field(unit, "xseq"), field(unit, "yseq"));
    addAt(panel.get(), frameImage(walk.first), 24, height / 2);

    const auto lines = troopLines(unit, mode == 1);
    auto first = textLine(lines.first, "", fontSize, kWhite);
    // The two lines lie 12 above and 12 below the panel's middle; y grows upwards.
    placeLeft(first.get(), 48, height / 2 + 12);
    panel->addChild(first);
    auto second = textLine(lines.second, client->fontFile, fontSize, kWhite);
    placeLeft(second.get(), 48, height / 2 - 12);
    panel->addChild(second);

    // Mode 2 has nothing to put in the right column, so the strip and the spell icon move 88 to
    // the right into its room.
    const float right = mode == 2 ? 0 : kRightColumn;
    RefPtr<Layout> strip = drawResis(layer, unit);
    // The 208 is the strip's 160 plus 48 for the spell icon. In a panel 600 wide with the right
    // column kept, the strip starts at 600 - 88 - 208 = 304 and ends at 464, and the icon is
    // centred at 488, the middle of the 48 that follow.
    strip->setPosition(width - right - 208, (height - kStripHeight) / 2);
    panel->addChild(strip);

    if (spell != -1) {
        auto icon = frameImage(ClientLogic::getSkillImg(spell));
        icon->setScale(0.5f);
        // This height works out as height / 2 + 8, level with the strip's pictures: for a height
        // of 72 the icon is at 56 - 12 = 44, and the pictures are at 12 + 31 = 43.
        addAt(panel.get(), icon, width - right - 24, (height - 16) - (height - kStripHeight) / 2,
              10);
    }
    if (mode == 0) {
        // The centre at width - 44 is the middle of the 88 wide right column; the category image
        // below uses the same place.
        auto price = textLine(number(unit, "cost") + "G", "", 24, kit::kNameColour);
        addAt(panel.get(), price, width - 44, height / 2, 20);
    } else if (mode == 1) {
        // A category without an image gives null, which addAt would dereference, so the test has
        // to stay.
        if (auto category = getCatagoryImage(field(unit, "ctg"))) {
            addAt(panel.get(), category, width - 44, height / 2);
        }
    }
    return panel;
}

// Mode 1 shows HP and MP as current of maximum, modes 0 and 2 the current value alone, unlike the
// troop panel, which then shows the maximum. For another mode the result is an empty layout, not
// null, so the caller can still place and add it.
RefPtr<Layout> GameEffect::getCmdData(engine::Layer*, const UnitProps& unit, int mode, float width,
                                      float height) {
    if (mode < 0 || mode > 2) return Layout::create();
    const bool both = mode == 1;
    const float half = width / 2;
    struct Line {
        std::string text;
        const char* font;
        float size;
        Color3B colour;
        float x;
        float below; // the centre's distance from the top
    };
    // Two columns of four rows. The row centres are 24 apart, from 12 to 84, so the block needs a
    // height of 96, which is what getCmdInfo passes. MP is listed even when it is 0.
    const Line lines[] = {
        {"HP" + points(unit, "hp_c", "hp", both), kStatsFont, 20, kHpColour, 0, 12},
        {"MP" + points(unit, "mp_c", "mp", both), kStatsFont, 20, kit::kMagicColour, half, 12},
        {"AT" + number(unit, "at_c"), "", 23, kWhite, 2, 36},
        {"DF" + number(unit, "df_c"), "", 23, kWhite, half, 36},
        {"A+" + number(unit, "a_c"), "", 23, kWhite, 2, 60},
        {"D+" + number(unit, "d_c"), "", 23, kWhite, half, 60},
        {movement(unit), "", 22, kMoveColour, 2, 84},
        {"RNG " + number(unit, "rng_c"), "", 22, kMoveColour, half, 84},
    };
    RefPtr<Layout> block = barePanel(width, height);
    for (const Line& line : lines) {
        auto text = textLine(line.text, line.font, line.size, line.colour);
        placeLeft(text.get(), line.x, height - line.below);
        block->addChild(text);
    }
    return block;
}

// The face, category and names are fixed to the card, and the statistics, equipment and
// resistances form the first page of a vertical page view. The mode goes on to getCmdData and also
// decides where the spell grid goes.
RefPtr<Layout> GameEffect::getCmdInfo(engine::Layer* layer, const UnitProps& unit,
                                      const Json::Value& spells, int mode, float width,
                                      float height) {
    RefPtr<Layout> card = framedPanel(width, height);
    addAt(card.get(), getFaceImage(field(unit, "role"), field(unit, "num")), 34, height - 34);
    // No category image leaves the corner empty.
    if (auto category = getCatagoryImage(field(unit, "ctg"))) {
        addAt(card.get(), category, width - 52, height - 32);
    }
    const std::pair<RefPtr<engine::Text>, float> names[] = {
        {getRoleName(field(unit, "role")), height - 76},
        {getCmdName(field(unit, "num")), height - 100},
        {getCmdLV(field(unit, "lv")), height - 124},
    };
    for (const auto& name : names) {
        placeLeft(name.first.get(), 2, name.second);
        card->addChild(name.first);
    }

    RefPtr<engine::PageView> pages = engine::PageView::create();
    pages->setDirection(engine::ScrollDirection::Vertical);
    pages->setContentSize({168, 224});
    // The view is 224 high, so its top is at height - 136, just under the level line centred at
    // height - 124.
    pages->setPosition(0, height - 360);
    card->addChild(pages);

    // From the top down, the page's 224 are shared out as 96 for the statistics, 48 for the
    // equipment, 48 for the resistances and 32 for the arrow. A change to one height moves the
    // offsets of the parts below it.
    RefPtr<Layout> front = barePanel(168, 224);
    // The arrow points to the spell page, which is inserted in mode 0 alone.
    if (mode == 0) {
        addAt(front.get(), kit::moreBelowArrow(), 84, 12);
    }
    RefPtr<Layout> stats = getCmdData(layer, unit, mode, 168, 96);
    stats->setPosition(0, 128);
    front->addChild(stats);
    RefPtr<Layout> items =
        getCmdItem(equipment(unit, "wp"), equipment(unit, "ar"), equipment(unit, "om"), 168, 48);
    items->setPosition(0, 80);
    front->addChild(items);
    RefPtr<Layout> strip = drawResis(layer, unit);
    strip->setPosition(0, 32);
    front->addChild(strip);
    pages->insertPage(front, 0);

    RefPtr<Layout> grid = getCmdMagic(spells, 168, 224);
    if (mode == 0) {
        pages->insertPage(grid, 1);
    } else {
        // Outside mode 0 the spells lie on the card itself, in view together with the statistics.
        // The grid's first row is at 224 - 24 = 200, so the shift of -80 puts the first three rows
        // at 120, 72 and 24 on the card.
        grid->setPosition(0, -80);
        card->addChild(grid);
    }
    return card;
}

// The strip comes back without a position, because the troop panel and the commander card each
// place it differently. Within its height of 48 the pictures are centred at 31 and the numbers
// under them at 7.
RefPtr<Layout> GameEffect::drawResis(engine::Layer*, const UnitProps& unit) {
    ClientLogic* client = ClientLogic::getInstance();
    RefPtr<Layout> strip = barePanel(kStripWidth, kStripHeight);
    for (const Resistance& entry : kResistances) {
        addAt(strip.get(), frameImage(entry.icon), entry.x, 31);
        auto value = textLine(number(unit, entry.key), client->fontFile,
                              static_cast<float>(client->smallFontSize), entry.colour);
        addAt(strip.get(), value, entry.x, 7);
    }
    return strip;
}

// Unlike the other functions here, this one fills a panel the caller already has, and does nothing
// for null. Nothing is removed first, so a second call on the same panel adds a second set of
// children.
void GameEffect::drawItemInfo(engine::Node* panel, int id, int kind, float, float priceFactor,
                              float) {
    if (!panel) return;
    // All places below derive from this size, so the panel must have its content size before the
    // call.
    const Size size = panel->getContentSize();
    auto icon = frameImage(ClientLogic::getItemImg(id, kind));
    icon->setScale(2.5f);
    icon->setPosition(22, size.height / 2);
    panel->addChild(icon, 10, "img");

    const int language = kit::language();
    const std::string text =
        "[" + getItemName(kind, language, id, 0) + "]" + getItemName(kind, language, id, 1);
    RefPtr<engine::RichText> block = engine::RichText::create();
    // The left 44 are kept for the picture, centred at 22. In a panel 244 wide the text block is
    // 200 wide and centred at 144, so it spans 44 to 244.
    block->setContentSize({size.width - 44, size.height - 8});
    block->setPosition((size.width - 44) / 2 + 44, size.height / 2);
    block->pushBackElement(engine::RichElementText::create(0, kWhite, 255, text, "", 20));
    panel->addChild(block);

    // The factor is applied before rounding: a cost of 150 at a factor of 0.5 shows as 75G.
    const int price =
        Help::roundNumber(static_cast<float>(ClientLogic::getCost(kind, id)) * priceFactor);
    auto cost = textLine(number(price) + "G", "", 20, kit::kNameColour);
    // The text is placed by its centre, so half its measured width is taken off to keep the right
    // edge 4 inside the panel: 40 wide in a panel of 300, it is centred at 276 and ends at 296.
    cost->setPosition(size.width - cost->getContentSize().width / 2 - 4, 12);
    panel->addChild(cost, 10, "costG");
}

// Returns null when the category has no image name, so callers test the result before adding it.
RefPtr<engine::ImageView> GameEffect::getCatagoryImage(int category) {
    const std::string name = ClientLogic::getImgCTG(category);
    if (name.empty()) return nullptr;
    return frameImage(name);
}

RefPtr<Layout> GameEffect::getCmdItem(int weapon, int armor, int ornament, float width,
                                      float height) {
    // Each slot is centred in its third of the row: for a width of 168 at 28, 84 and 140, the same
    // columns as the spell grid's.
    RefPtr<Layout> row = barePanel(width, height);
    struct Slot {
        int id;
        int kind;
        float x;
        bool shown;
    };
    // Weapons 0 to 7 are built in and have no picture of their own.
    const Slot slots[] = {
        {weapon, 0, width / 6, weapon != unit_record::kNone && weapon >= 8},
        {armor, 1, width / 2, armor != unit_record::kNone},
        {ornament, 2, 5 * width / 6, ornament != unit_record::kNone},
    };
    for (const Slot& slot : slots) {
        // A slot that is not shown keeps its place empty; the others do not move up.
        if (!slot.shown) continue;
        const std::string image = ClientLogic::getItemImg(slot.id, slot.kind);
        // One image serves as all three of the button's pictures, and no touch handler is attached
        // here.
        auto button = engine::Button::create(image, image, image, engine::PictureSource::Frame);
        button->setScale(2.5f);
        addAt(row.get(), button, slot.x, height / 2);
    }
    return row;
}

RefPtr<Layout> GameEffect::getCmdMagic(const Json::Value& spells, float width, float height) {
    RefPtr<Layout> grid = barePanel(width, height);
    const Json::Value& list = safe_json::elements(spells);
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        auto icon =
            frameImage(ClientLogic::getSkillImg(safe_json::intMember(list[i], "magic_num")));
        icon->setScale(0.8f);
        // Three spells a row, in the order of the list; i / 3 is a whole-number division, done
        // before the cast. Spell 4 is in column 1 of row 1, so in a grid 224 high it is at x = 56
        // + 28 = 84 and y = 224 - 24 - 48 = 152.
        const float column = static_cast<float>(i % 3);
        const float row = static_cast<float>(i / 3);
        addAt(grid.get(), icon, column * 56 + 28, height - 24 - row * 48);
    }
    return grid;
}

RefPtr<engine::Slider> GameEffect::getExpBar(int percent, float width, float height) {
    RefPtr<engine::Slider> bar = engine::Slider::create();
    bar->loadBarTexture("sliderTrack2.png", engine::PictureSource::Frame);
    bar->loadProgressBarTexture("slider_bar_active_9patch.png", engine::PictureSource::Frame);
    bar->setScale9Enabled(true);
    bar->setCapInsets({0, 0, 0, 0});
    bar->setContentSize({width, height});
    // Values under 10 are drawn as 10, so a bar at 3 percent looks the same as one at 10; 55 stays
    // 55. The bar's own percent is therefore not a source for the real figure.
    bar->setPercent(std::max(percent, 10));
    // It shows progress; the player does not drag it.
    bar->setTouchEnabled(false);
    return bar;
}
