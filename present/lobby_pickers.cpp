// The lobby's pickers: the map pager, the faction picker with the faction colours, and the
// portrait widgets of the army editor's roster and commander card.
#include "present/game_effect.h"

#include "present/panel_helpers.h"
#include "present/plain_name.h"
#include "present/widget_release.h"

#include "client/client_logic.h"
#include "engine/ui_button.h"
#include "engine/ui_image_view.h"
#include "engine/ui_layout.h"
#include "engine/ui_page_view.h"
#include "rules/safe_json.h"

#include <json/value.h>

#include <algorithm>
#include <string>
#include <vector>

using engine::Color3B;
using engine::ImageView;
using engine::Layout;
using engine::Node;
using engine::PictureSource;
using engine::RefPtr;
using engine::Size;
using engine::TouchPhase;
using engine::Vec2;
using engine::Widget;

namespace {

const Size kCardSize{248, 480};
constexpr float kMapShortSide = 232;

constexpr int kFactions = 4;
const Vec2 kFactionCentres[kFactions] = {{104, 312}, {312, 312}, {104, 104}, {312, 104}};

std::string playerCountText(int maxPlayers) {
    switch (maxPlayers) {
    case 3:
        return "1 vs 2";
    case 4:
        return "2 vs 2";
    default:
        return "1 vs 1";
    }
}

// Upright, with its short side 232 wide. A missing picture has no size to scale by and stays an
// empty, unturned image.
RefPtr<ImageView> mapPicture(const std::string& file) {
    RefPtr<ImageView> picture = ImageView::create(file, PictureSource::File);
    const Size size = picture->getContentSize();
    const float shorter = std::min(size.width, size.height);
    if (shorter > 0) {
        if (size.width > size.height) picture->setRotation(90);
        picture->setScale(kMapShortSide / shorter);
    }
    picture->setPosition(124, 300);
    return picture;
}

RefPtr<Layout> cardText(const std::string& text, float width, float x, float y) {
    RefPtr<Layout> box = GameEffect::createEmbeddedText(text, 48, width, 32, kit::kNameColour, 1);
    box->setPosition(x, y);
    return box;
}

RefPtr<Layout> mapCard(const Json::Value& map, const std::string& prefix, bool moreBelow) {
    RefPtr<Layout> card = GameEffect::createFrame(kCardSize, "frame4.png", kit::kFrame4Insets);
    // A name that is no plain name reads no file: its card shows no picture, as for a missing one.
    const std::string name = safe_json::textMember(map, "map_name");
    card->addChild(mapPicture(kit::isPlainName(name) ? prefix + name + ".png" : std::string()), 1);
    card->addChild(cardText(safe_json::textMember(map, "map_display"), 216, 16, 72));
    card->addChild(
        cardText(playerCountText(safe_json::intMember(map, "max_player_num")), 144, 52, 20), 1);
    if (moreBelow) {
        RefPtr<engine::Button> arrow = kit::moreBelowArrow();
        arrow->setPosition(124, 12);
        card->addChild(arrow, 1, "roleDown");
    }
    return card;
}

// A faction picture released: it becomes the picker's choice, in its faction's colour.
void chooseFaction(Widget* button, TouchPhase phase) {
    Node* picker = kit::released(phase) && button ? button->getParent() : nullptr;
    if (!picker) return;
    if (auto chosen = dynamic_cast<Node*>(picker->getUserObject()))
        chosen->setColor({255, 255, 255});
    button->setColor(GameEffect::getFactionColor(button->getTag()));
    picker->setUserObject(button);
    picker->setTag(button->getTag());
}

std::string portraitOf(int hero, int cls) {
    const std::vector<std::string> info = ClientLogic::getRoleInfo(hero, cls);
    return info.size() > 2 ? info[2] : std::string();
}

} // namespace

RefPtr<engine::PageView> GameEffect::createMapView(const Json::Value& maps,
                                                   const std::string& prefix) {
    // The list is the server's: anything but an array has no maps.
    const Json::Value& list = safe_json::elements(maps);
    if (list.empty()) return nullptr;
    const Json::ArrayIndex count = list.size();
    RefPtr<engine::PageView> view = engine::PageView::create();
    view->setDirection(engine::ScrollDirection::Vertical);
    view->setContentSize(kCardSize);
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        view->insertPage(mapCard(list[i], prefix, i + 1 < count), static_cast<int>(i));
    }
    return view;
}

RefPtr<Layout> GameEffect::createFactions(const Json::Value& factions) {
    bool offered[kFactions] = {};
    for (const Json::Value& entry : safe_json::elements(factions)) {
        // As with every member read, a missing, null or non-integer "faction" is faction 0.
        const int faction = safe_json::intMember(entry, "faction");
        if (faction >= 0 && faction < kFactions) offered[faction] = true;
    }
    RefPtr<Layout> picker = Layout::create();
    picker->setContentSize({416, 416});
    picker->setTag(-1);
    // The place of a faction not offered is face too.
    kit::takeTouchesOnFace(picker);
    for (int faction = 0; faction < kFactions; ++faction) {
        RefPtr<Layout> frame = createFrame({206, 206}, "frame11.png", {23, 23, 2, 2});
        frame->setPosition(-7, -7);
        RefPtr<engine::Button> button = engine::Button::create(
            "faction" + std::to_string(faction) + ".jpg", "", "", PictureSource::File);
        button->setPosition(kFactionCentres[faction]);
        button->setVisible(offered[faction]);
        button->setTag(faction);
        button->addTouchEventListener(chooseFaction);
        picker->addChild(button);
        button->addChild(frame, -1);
    }
    return picker;
}

Color3B GameEffect::getFactionColor(int faction) {
    switch (faction) {
    case 1:
        return {0, 255, 0};
    case 2:
        return {255, 0, 0};
    case 3:
        return {255, 0, 255};
    default:
        return {39, 169, 255};
    }
}

RefPtr<Layout> GameEffect::drawRoleInfo(engine::Layer*, int hero, int cls, int empty) {
    RefPtr<Layout> tile = Layout::create();
    if (empty != 0) return tile;
    tile->setContentSize({72, 72});
    RefPtr<ImageView> portrait = getFaceImage(hero, cls);
    portrait->setPosition(36, 36);
    tile->addChild(portrait, 5, "roleImg");
    RefPtr<ImageView> cursor = ImageView::create("cursor.png", PictureSource::Frame);
    cursor->setPosition(36, 36);
    cursor->setScale(1.5f);
    cursor->setVisible(false);
    tile->addChild(cursor, 10, "cursor");
    return tile;
}

RefPtr<ImageView> GameEffect::getFaceImage(int hero, int cls) {
    return ImageView::create(portraitOf(hero, cls), PictureSource::Frame);
}
