// The lobby's game list: the rooms of the map the lobby pager shows, each with its Join button.
#include "scenes/lobby/hello_world.h"

#include "engine/ui_button.h"
#include "engine/ui_layout.h"
#include "engine/ui_page_view.h"
#include "engine/ui_scroll_view.h"
#include "net/chat_client.h"
#include "present/panel_helpers.h"
#include "rules/game_logic.h"
#include "rules/help.h"
#include "rules/safe_json.h"

#include <json/value.h>

#include <memory>
#include <vector>

namespace {

constexpr float kRowHeight = 50;
constexpr float kListWidth = 392;
constexpr float kListHeight = 480;
// Nine rows take 450 of the 480 units of list height; a tenth makes 500, and the arrow is then
// needed.
constexpr int kRowsWithoutHint = 9;
// Counted in bytes, not characters; a name of exactly 12 bytes is shown whole.
constexpr std::size_t kNameBytes = 12;

// The "map_name" of the map at the pager's page, or "" without one.
std::string currentMap(engine::Node* panel, const Json::Value& maps) {
    auto pager =
        panel ? dynamic_cast<engine::PageView*>(panel->getChildByName("mapView")) : nullptr;
    // -1 stands for a missing panel or pager and fails the range test below, as does every page
    // when the map list is empty.
    const int page = pager ? pager->getCurrentPageIndex() : -1;
    const Json::Value& list = safe_json::elements(maps);
    if (page < 0 || page >= static_cast<int>(list.size())) return {};
    return safe_json::textMember(list[page], "map_name");
}

std::string shownName(const Json::Value& entry) {
    std::string name = safe_json::textMember(entry, "user_name");
    if (name.empty()) return "Anonymous";
    if (name.size() > kNameBytes) name.resize(kNameBytes);
    return name;
}

} // namespace

void HelloWorld::show_game_list(HelloWorld* layer, const Json::Value& gameList) {
    chat_client* held = layer ? layer->client() : nullptr;
    Json::Value maps;
    if (!held || !GameLogic::toJsonValue(held->mapNamesText, maps)) return;
    engine::Node* panel = layer->lobbyPanel();
    auto list =
        panel ? dynamic_cast<engine::ScrollView*>(panel->getChildByName("svGameList")) : nullptr;
    if (!list) return;

    // Without a page shown there is no current map, and no entry matches.
    const std::string map = currentMap(panel, maps);
    // The pointers spare copying each entry and serve only this call; the Join handlers, which run
    // later, hold their own copy.
    std::vector<const Json::Value*> rooms;
    for (const Json::Value& entry : safe_json::firstElementsOf(gameList, "data", kMostRooms))
        if (!map.empty() && safe_json::textMember(entry, "map_name") == map)
            rooms.push_back(&entry);

    // Cleared only after the checks above, so an early return leaves the earlier rows standing,
    // while a map without rooms ends with an empty list.
    list->removeAllChildren();
    const int n = static_cast<int>(rooms.size());
    if (n == 0) return;
    list->setInnerContainerSize({kListWidth, kRowHeight * n});
    if (n > kRowsWithoutHint) {
        engine::RefPtr<engine::Button> hint = kit::moreBelowArrow();
        hint->setPosition(196, 12);
        list->addChild(hint, 0, "roleDown");
    }
    // Rows are placed from the top down while y grows upwards. Three rows need only 150, so top is
    // 480 and they sit at 430, 380 and 330; with twelve, top is 600 and they run from 550 down to
    // 0.
    const float top = std::max(kRowHeight * n, kListHeight);
    for (int i = 0; i < n; ++i) {
        const Json::Value& entry = *rooms[i];
        const float y = top - kRowHeight * (i + 1);
        const std::string name = shownName(entry);
        const std::string text =
            " " + name + " W(" + Help::intToString(safe_json::intMember(entry, "win_num")) +
            ")/L(" + Help::intToString(safe_json::intMember(entry, "lose_num")) + ")";
        auto box = GameEffect::createEmbeddedText(
            text, 44, 288, 24, GameEffect::getFactionColor(safe_json::intMember(entry, "fac")), 0);
        // This y is the row's lower edge, while the button below is set 25 higher, at half the row
        // height: 455 for a row at 430.
        box->setPosition(100, y);
        list->addChild(box, 1, name);

        // One copy of the entry, shared by every copy of the handler.
        auto kept = std::make_shared<const Json::Value>(entry);
        auto join = GameEffect::createEmbeddedButton3(
            "Join",
            [layer, kept](engine::Widget* s, engine::TouchPhase p) {
                layer->onJoinTouched(*kept, s, p);
            },
            {23, 23, 2, 2}, 48, 96);
        join->setPosition(52, y + 25);
        GameEffect::doBlink(0.5f, join.get(), 127, 255);
        // The button is named by the player's id and the text box by the shown name, which may be
        // shortened or "Anonymous" and so can repeat between rows.
        list->addChild(join, 1, safe_json::textMember(entry, "user_id"));
    }
}
