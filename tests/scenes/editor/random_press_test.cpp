// Seeded random presses of the editor's controls, as a player makes them, for each faction,
// from the default armies and from hostile stored armies; while a question is open, also taps on
// its face, beside it, and on the troops and items it may cover. After each press nothing is lost
// and nothing comes from nothing, a sale sells the stock item the screen showed chosen, and a tap
// on a question's face reaches and changes nothing beneath it; at the end "save" stores an army
// that reads back the same, and leaves the other factions' stored text as it was.
#include "editor_fixture.h"

#include "scenes/editor/config_scene.h"

#include "client/default_armies.h"
#include "client/setting_keys.h"
#include "client/unit_record.h"
#include "engine/director.h"
#include "engine/settings_store.h"
#include "engine/touch_dispatcher.h"
#include "engine/ui_widget.h"
#include "present/game_effect.h"
#include "rules/game_logic.h"

#include <json/value.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <numeric>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <tuple>
#include <utility>

namespace {

constexpr std::uint32_t kSeed = 20240611;
constexpr int kPressesPerWalk = 150;
// Every fifth press is a second tap on the point of the one before, as a hasty player makes it.
constexpr int kSecondTapEvery = 5;
constexpr std::size_t kPressesShown = 12;
// While a question is open, one press in this many is a tap on it, beside it or on a choice.
constexpr int kQuestionTapEvery = 2;
constexpr int kSellQuestion = 2;

using ItemTable = std::map<int, std::map<std::string, std::string>>;

// ---- Stored armies ----------------------------------------------------------------------------

Json::Value parsed(const std::string& text) {
    Json::Value root;
    GameLogic::toJsonValue(text, root);
    return root;
}

Json::Value codes(std::initializer_list<int> ids) {
    Json::Value entries(Json::arrayValue);
    for (int id : ids) {
        Json::Value entry(Json::objectValue);
        entry["code"] = id;
        entries.append(entry);
    }
    return entries;
}

// count troops the class may hire, taking its hireable types in turn.
Json::Value squad(int cls, int count) {
    std::vector<int> types;
    ClientLogic::getTroopList(cls, 10, types);
    Json::Value troops(Json::arrayValue);
    for (int i = 0; i < count && !types.empty(); ++i) {
        Json::Value troop(Json::objectValue);
        troop["num"] = types[static_cast<std::size_t>(i) % types.size()];
        troops.append(troop);
    }
    return troops;
}

Json::Value troop(int type) {
    Json::Value object(Json::objectValue);
    object["num"] = type;
    return object;
}

// The default armies, changed faction by faction.
Json::Value defaultsWith(const std::function<void(int faction, Json::Value&)>& change) {
    Json::Value root = parsed(default_armies::text());
    for (Json::ArrayIndex f = 0; f < root.size(); ++f) change(static_cast<int>(f), root[f]);
    return root;
}

int classOf(const Json::Value& commander) {
    return commander["num"].asInt();
}

// Item codes without a row in stock, fitted natural weapons and codes that name nothing,
// squads beyond the troop cap, troops of unknown types.
Json::Value extremeCodes() {
    return defaultsWith([](int, Json::Value& faction) {
        faction["weapon"] = codes({3, 99, -1, 25, INT_MAX, INT_MIN, 8, 16, 24, 12, 0, 7});
        faction["armor"] = codes({6, -1, 99, INT_MAX, 0, 2, 5});
        faction["ornament"] = codes({16, 99, -7, 6, 9, 15, 6, INT_MIN});
        Json::Value& data = faction["data"];
        data[0]["wp"] = 3;
        data[0]["ar"] = 77;
        data[0]["om"] = 6;
        data[0]["data"] = squad(classOf(data[0]), 8);
        data[0]["data"].append(troop(77));
        data[0]["data"].append(troop(-1));
        data[1]["wp"] = INT_MIN;
        data[1]["ar"] = -1;
        data[1]["om"] = -1;
        data[1]["data"] = squad(classOf(data[1]), 9);
        data[2]["wp"] = 12;
        data[2]["ar"] = 1;
        data[2]["om"] = 6;
        data[3]["wp"] = 25;
        data[3]["ar"] = INT_MAX;
        data[3]["om"] = 16;
    });
}

// Gold below 0, with priced stock to sell and squads to dismiss.
Json::Value negativeGold() {
    return defaultsWith([](int f, Json::Value& faction) {
        const int golds[] = {-5000, -1, INT_MIN, -20000};
        faction["gold"] = golds[f];
        faction["armor"] = codes({0, 3});
        faction["weapon"] = codes({20, 9});
        faction["ornament"] = codes({6, 14});
        Json::Value& data = faction["data"];
        data[0]["data"] = squad(classOf(data[0]), 3);
        data[1]["om"] = 6;
        data[1]["data"] = squad(classOf(data[1]), 6);
    });
}

// Gold at and near the int maximum, where sales, dismissals and trims cannot all be paid.
Json::Value goldNearTheMaximum() {
    return defaultsWith([](int f, Json::Value& faction) {
        const int golds[] = {INT_MAX - 100, INT_MAX, INT_MAX - 1199, INT_MAX - 20000};
        faction["gold"] = golds[f];
        faction["armor"] = codes({0, 5});
        faction["weapon"] = codes({8, 24});
        faction["ornament"] = codes({6, 15});
        Json::Value& data = faction["data"];
        data[0]["om"] = 6;
        data[0]["data"] = squad(classOf(data[0]), 8);
        data[1]["data"] = squad(classOf(data[1]), 2);
        data[2]["ar"] = 0;
    });
}

struct Start {
    const char* name;
    std::function<std::string()> text;
};

void PrintTo(const Start& start, std::ostream* out) {
    *out << start.name;
}

const Start kStarts[] = {
    {"DefaultArmies", [] { return default_armies::text(); }},
    {"ExtremeItemCodes", [] { return GameLogic::toUnstyledString(extremeCodes()); }},
    {"NegativeGold", [] { return GameLogic::toUnstyledString(negativeGold()); }},
    {"GoldNearTheMaximum", [] { return GameLogic::toUnstyledString(goldNearTheMaximum()); }},
};

// ---- The working model ------------------------------------------------------------------------

int troopCost(const UnitProps& troop) {
    return GameLogic::trpBasePty(unit_record::get(troop, "num", -1), "cost");
}

// The gold and the full price of every stocked and fitted item and every troop: each purchase,
// sale, hire and dismissal trades gold for that price, so no press changes it.
std::int64_t worth() {
    const ClientLogic& client = *ClientLogic::getInstance();
    std::int64_t sum = ClientLogic::get_G();
    const std::map<int, int>* stocks[] = {&client.weaponStock, &client.armorStock,
                                          &client.ornamentStock};
    for (int kind = 0; kind < 3; ++kind) {
        for (const auto& entry : *stocks[kind]) sum += ClientLogic::getCost(kind, entry.second);
    }
    for (const auto& [slot, record] : client.editCommanders) {
        sum += ClientLogic::getCost(0, unit_record::get(record, "wp", unit_record::kNone));
        sum += ClientLogic::getCost(1, unit_record::get(record, "ar", unit_record::kNone));
        sum += ClientLogic::getCost(2, unit_record::get(record, "om", unit_record::kNone));
    }
    for (const auto& entry : client.editTroops) sum += troopCost(entry.second);
    return sum;
}

std::string idList(const std::map<int, int>& stock) {
    std::string out = "[";
    for (const auto& entry : stock) out += " " + std::to_string(entry.second);
    return out + " ]";
}

// The army as the army text holds it: gold, commanders with class, hero, equipment and troop
// types by slot order, and the stocks in key order.
std::string storedForm() {
    const ClientLogic& client = *ClientLogic::getInstance();
    std::ostringstream out;
    out << "gold " << ClientLogic::get_G() << "\n";
    for (const auto& [slot, record] : client.editCommanders) {
        out << "commander";
        for (const char* key : {"num", "role", "wp", "ar", "om"}) {
            out << " " << key << " " << unit_record::get(record, key, -1);
        }
        out << " troops [";
        for (int type : support::troopsOf(slot)) out << " " << type;
        out << " ]\n";
    }
    out << "weapons " << idList(client.weaponStock) << "\narmor " << idList(client.armorStock)
        << "\nornaments " << idList(client.ornamentStock) << "\n";
    return out.str();
}

// The first code in the stock without a row in its kind's table, or none.
std::optional<int> codeWithoutRow(const std::map<int, int>& stock, const ItemTable& items) {
    for (const auto& entry : stock) {
        if (items.find(entry.second) == items.end()) return entry.second;
    }
    return std::nullopt;
}

// A stock entry: its kind text, key and item.
using StockEntry = std::tuple<std::string, int, int>;

std::set<StockEntry> stockEntries() {
    const ClientLogic& client = *ClientLogic::getInstance();
    std::set<StockEntry> out;
    for (const auto& [kind, stock] :
         {std::pair<const char*, const std::map<int, int>*>{"Weapon", &client.weaponStock},
          {"Armor", &client.armorStock},
          {"Ornament", &client.ornamentStock}}) {
        for (const auto& [key, item] : *stock) out.emplace(kind, key, item);
    }
    return out;
}

// The stock items the screen shows chosen: those of the three lists with their cursor shown.
std::set<StockEntry> shownChosen(const engine::Node& editor) {
    std::set<StockEntry> out;
    const ClientLogic& client = *ClientLogic::getInstance();
    const struct {
        const char* list;
        const char* kind;
        const std::map<int, int>& stock;
    } lists[] = {{"WeaponList", "Weapon", client.weaponStock},
                 {"ArmorList", "Armor", client.armorStock},
                 {"OrnamentList", "Ornament", client.ornamentStock}};
    for (const auto& l : lists) {
        const engine::Node* list = editor.getChildByName(l.list);
        if (!list || !list->isVisible()) continue;
        for (const auto& item : list->getChildren()) {
            const engine::Node* cursor = item->getChildByName("cursor");
            if (item->getName() != l.kind || !cursor || !cursor->isVisible()) continue;
            const auto entry = l.stock.find(item->getTag());
            out.emplace(l.kind, item->getTag(), entry == l.stock.end() ? -1 : entry->second);
        }
    }
    return out;
}

std::string entryText(const StockEntry& entry) {
    return std::get<0>(entry) + " " + std::to_string(std::get<2>(entry)) + " under key " +
           std::to_string(std::get<1>(entry));
}

// The node's content rectangle on the screen.
engine::Rect onScreen(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    return node.getNodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
}

bool within(const engine::Node* node, const engine::Node* ancestor) {
    for (; node; node = node->getParent()) {
        if (node == ancestor) return true;
    }
    return false;
}

// ---- Controls ---------------------------------------------------------------------------------

struct Control {
    std::string path;
    int group;
};

// The controls are drawn by group first, each group as often as its weight says, so that the
// shop's many rows or the long roster do not crowd out the buttons that act on a choice.
struct Group {
    std::vector<std::string> children; // of the editor layer
    int weight;
};

const Group kGroups[] = {
    {{"addMcn", "removeMcn", "addIt", "removeIt", "sellIt"}, 6},
    {{"RoleList"}, 2},
    {{"MercenaryList"}, 3},
    {{"CurrentMercenary"}, 3},
    {{"WeaponList", "ArmorList", "OrnamentList"}, 4},
    {{"RoleItem"}, 2},
    {{"shop"}, 5},
    {{"questionDialog"}, 3},
    {{"trade", "change", "save"}, 2},
    {{"home"}, 1},
    {{"mercRight", "WPRight", "ARRight", "OMRight", "arrowShop", "roleDown"}, 1},
};
// Whatever else takes a touch: the commander card, the gold panel.
constexpr int kOtherGroup = static_cast<int>(std::size(kGroups));
constexpr int kOtherWeight = 1;

int groupOf(const std::string& child) {
    for (int g = 0; g < kOtherGroup; ++g) {
        const auto& names = kGroups[g].children;
        if (std::find(names.begin(), names.end(), child) != names.end()) return g;
    }
    return kOtherGroup;
}

// Commander tiles, troops, stock and equipped items: what a player chooses.
bool isChoice(int group) {
    for (const char* child :
         {"RoleList", "MercenaryList", "CurrentMercenary", "WeaponList", "RoleItem"}) {
        if (groupOf(child) == group) return true;
    }
    return false;
}

int weightOf(int group) {
    return group == kOtherGroup ? kOtherWeight : kGroups[group].weight;
}

// Every shown, enabled widget under the node that takes touches, with a path that names it
// alone (each step a name and its place among namesakes).
void collectControls(const engine::Node& node, const std::string& path, int group,
                     std::vector<Control>& out) {
    std::map<std::string, int> namesakes;
    for (const auto& child : node.getChildren()) {
        const std::string step =
            child->getName() + "[" + std::to_string(namesakes[child->getName()]++) + "]";
        if (!child->isVisible()) continue;
        const std::string childPath = path + "/" + step;
        const int childGroup = group < 0 ? groupOf(child->getName()) : group;
        auto widget = dynamic_cast<const engine::Widget*>(child.get());
        if (widget && widget->isEnabled() && widget->isTouchEnabled()) {
            out.push_back({childPath, childGroup});
        }
        collectControls(*child, childPath, childGroup, out);
    }
}

std::string point(engine::Vec2 p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

} // namespace

class RandomPresses : public EditorTest, public ::testing::WithParamInterface<Start> {
protected:
    // Presses at random from the stored text for the faction, checking after each press; at
    // the end saves and reads back.
    void walk(int faction, const std::string& stored, std::uint32_t seed) {
        // In the writer's own form, so that the other factions can be compared byte for byte.
        ASSERT_EQ(GameLogic::toUnstyledString(parsed(stored)), stored);
        std::mt19937 rng(seed);
        engine::SettingsStore* settings = engine::SettingsStore::getInstance();
        settings->setString(setting_key::kFactions, stored);
        settings->flush();
        client.factionsJson = settings->getString(setting_key::kFactions);
        enter(faction);
        const int floor = std::min(0, ClientLogic::get_G());
        const std::int64_t startWorth = worth();
        std::optional<engine::Vec2> last;
        for (int press = 0; press <= kPressesPerWalk; ++press) {
            if (press == 0) {
                log("(entry)");
            } else if (press % kSecondTapEvery == 0 && last) {
                log("tap again at " + point(*last));
                tapWatched(*last);
            } else if (questionOpen() && rng() % kQuestionTapEvery == 0) {
                last = tapOnQuestion(rng);
            } else {
                last = pressSomething(rng);
            }
            std::string broken = watched_;
            driver.step();
            if (broken.empty()) broken = soundUnderTheFace();
            if (!editor()) enter(faction); // "home" answered yes: the lobby opens it again
            if (broken.empty()) broken = brokenInvariant(startWorth, floor);
            if (!broken.empty()) {
                ADD_FAILURE() << "faction " << faction << ", seed " << seed << ", press " << press
                              << ": " << broken << "\nlast presses:\n"
                              << recentPresses();
                return;
            }
        }
        saveAndReadBack(faction, stored);
    }

private:
    void enter(int faction) {
        loadFaction(faction);
        ASSERT_NE(openEditor(), nullptr);
    }

    // Presses a control chosen at random among those a player could press now; answers the
    // point it pressed, or none when nothing could be pressed.
    std::optional<engine::Vec2> pressSomething(std::mt19937& rng) {
        std::vector<Control> controls;
        collectControls(*editor(), "layer", -1, controls);
        while (!controls.empty()) {
            std::vector<int> weights(kOtherGroup + 1, 0);
            for (const Control& c : controls) weights[c.group] = weightOf(c.group);
            int roll =
                static_cast<int>(rng() % std::accumulate(weights.begin(), weights.end(), 0u));
            int group = 0;
            while (roll >= weights[group]) roll -= weights[group++];
            std::vector<std::size_t> members;
            for (std::size_t i = 0; i < controls.size(); ++i) {
                if (controls[i].group == group) members.push_back(i);
            }
            const std::size_t chosen = members[rng() % members.size()];
            const std::string path = controls[chosen].path;
            if (driver.whyNotPressable(path).empty()) {
                const auto& widget = driver.getAs<engine::Widget>(path);
                const engine::Size size = widget.getContentSize();
                const engine::Vec2 centre =
                    widget.convertToWorldSpace({size.width / 2, size.height / 2});
                log(path);
                tapWatched(centre, [this, &path] { driver.press(path); });
                return centre;
            }
            controls.erase(controls.begin() + static_cast<std::ptrdiff_t>(chosen));
        }
        log("nothing to press");
        return std::nullopt;
    }

    bool questionOpen() const {
        const engine::Node* dialog = driver.find("questionDialog");
        return dialog && dialog->isVisible();
    }

    // A tap while the question is open: on its face, beside it, or on the centre of a troop,
    // stock item, equipped item or commander tile, covered by the question or not.
    std::optional<engine::Vec2> tapOnQuestion(std::mt19937& rng) {
        const engine::Rect face = onScreen(driver.get("questionDialog"));
        auto between = [&rng](float low, float high) {
            return low + static_cast<float>(rng() % 1000) / 1000 * (high - low);
        };
        engine::Vec2 at;
        switch (rng() % 3) {
        case 0:
            at = {between(face.getMinX(), face.getMaxX()), between(face.getMinY(), face.getMaxY())};
            log("tap on the question's face at " + point(at));
            break;
        case 1:
            do {
                at = {between(0, 800), between(0, 480)};
            } while (face.containsPoint(at));
            log("tap beside the question at " + point(at));
            break;
        default: {
            std::vector<Control> controls;
            collectControls(*editor(), "layer", -1, controls);
            std::vector<engine::Vec2> choices;
            for (const Control& c : controls) {
                if (!isChoice(c.group)) continue;
                const auto& widget = driver.getAs<engine::Widget>(c.path);
                if (widget.clipsContent()) continue;
                const engine::Rect box = onScreen(widget);
                const engine::Vec2 centre{box.getMidX(), box.getMidY()};
                if (widget.isInsideEnclosingViews(centre)) choices.push_back(centre);
            }
            if (choices.empty()) return std::nullopt;
            at = choices[rng() % choices.size()];
            log("tap on a choice at " + point(at));
            tapWatched(at, {}, true);
            return at;
        }
        }
        tapWatched(at);
        return at;
    }

    // Taps the point (or does what `press` does there) and checks what the tap reached against
    // what the screen showed: a tap on an open question's face reaches the question and changes
    // nothing; a choice touched under a question is refused; a sale sells the stock item shown
    // chosen. What it finds broken is kept in watched_.
    void tapWatched(engine::Vec2 at, const std::function<void()>& press = {},
                    bool onChoice = false) {
        watched_.clear();
        const engine::Node* dialog = questionOpen() ? driver.find("questionDialog") : nullptr;
        const engine::Widget* reached = engine::TouchDispatcher::getInstance()->widgetAt(at);
        const bool onFace = dialog && onScreen(*dialog).containsPoint(at);
        const bool choosing = onChoice && dialog && !within(reached, dialog);
        const std::string name = reached ? reached->getName() : "";
        const bool sells =
            name == "sellIt" || (name == "dialogYes" && dialog &&
                                 questionText() == GameEffect::getQuestion(kSellQuestion));
        const std::set<StockEntry> shown = shownChosen(*editor());
        const std::set<StockEntry> stocked = stockEntries();
        const engine::Node* chosen = selection();
        const int slot = chosenSlot();
        const std::string screen = driver.dump("layer");
        const std::string army = storedForm();
        faceMark_ = onFace ? std::optional<std::size_t>(driver.audioMark()) : std::nullopt;

        if (press) {
            press();
        } else {
            driver.tap(at);
        }

        if (onFace && !within(reached, dialog)) {
            watched_ =
                "a tap on the question's face reached " +
                (reached ? std::string(reached->kind()) + " \"" + name + "\"" : "the layer") +
                " beneath it";
        } else if (onFace && (driver.dump("layer") != screen || storedForm() != army)) {
            watched_ = "a tap on the question's face changed what lies beneath it";
        } else if (choosing && (selection() != chosen || chosenSlot() != slot ||
                                shownChosen(*editor()) != shown)) {
            watched_ = "a choice was taken while a question was open";
        }
        if (!watched_.empty() || !sells || !editor()) return;
        std::set<StockEntry> sold;
        const std::set<StockEntry> left = stockEntries();
        std::set_difference(stocked.begin(), stocked.end(), left.begin(), left.end(),
                            std::inserter(sold, sold.end()));
        if (!sold.empty() && sold != shown) {
            watched_ = "sold " + entryText(*sold.begin()) + " while the screen showed " +
                       (shown.empty() ? std::string("nothing") : entryText(*shown.begin())) +
                       " chosen";
        }
    }

    // A tap on a question's face plays nothing.
    std::string soundUnderTheFace() {
        if (!faceMark_) return "";
        const std::vector<std::string> played =
            driver.playedEffectsSince(*std::exchange(faceMark_, std::nullopt));
        return played.empty() ? "" : "a tap on the question's face played " + played.front();
    }

    // What the press broke, or "".
    std::string brokenInvariant(std::int64_t startWorth, int floor) const {
        if (worth() != startWorth) {
            return "the army's worth is " + std::to_string(worth()) + ", not " +
                   std::to_string(startWorth);
        }
        if (ClientLogic::get_G() < floor) {
            return "the gold fell to " + std::to_string(ClientLogic::get_G());
        }
        const struct {
            const char* name;
            const std::map<int, int>& stock;
            const ItemTable& items;
        } stocks[] = {{"weapon", client.weaponStock, client.weaponInfo},
                      {"armor", client.armorStock, client.armorInfo},
                      {"ornament", client.ornamentStock, client.ornamentInfo}};
        for (const auto& s : stocks) {
            if (const auto code = codeWithoutRow(s.stock, s.items)) {
                return std::string(s.name) + " stock holds " + std::to_string(*code);
            }
        }
        for (const auto& entry : client.editTroops) {
            if (client.editCommanders.count(entry.first) == 0) {
                return "a troop under slot " + std::to_string(entry.first) + " has no commander";
            }
        }
        if (client.inputLocked != questionOpen()) {
            return client.inputLocked ? "the input stays locked" : "a question is open unlocked";
        }
        return "";
    }

    void saveAndReadBack(int faction, const std::string& stored) {
        if (questionOpen()) driver.press("questionDialog/dialogNo");
        const std::string edited = storedForm();
        pressCommand("save");
        engine::SettingsStore* settings = engine::SettingsStore::getInstance();
        settings->reload();
        const std::string saved = settings->getString(setting_key::kFactions);
        // Only the edited faction may differ from what was stored.
        Json::Value expected = parsed(stored);
        expected[static_cast<Json::ArrayIndex>(faction)] =
            parsed(saved)[static_cast<Json::ArrayIndex>(faction)];
        EXPECT_EQ(saved, GameLogic::toUnstyledString(expected)) << "faction " << faction;
        client.factionsJson = saved;
        ClientLogic::convertToSTDUnit(faction);
        EXPECT_EQ(storedForm(), edited) << "faction " << faction;
    }

    void log(const std::string& press) {
        presses_.push_back(press);
        if (presses_.size() > kPressesShown) presses_.pop_front();
    }

    std::string recentPresses() const {
        std::string out;
        for (const std::string& press : presses_) out += "  " + press + "\n";
        return out;
    }

    std::deque<std::string> presses_;
    std::string watched_;
    std::optional<std::size_t> faceMark_;
};

TEST_P(RandomPresses, KeepTheArmysWorthAndSaveWhatWasEdited) {
    const std::string stored = GetParam().text();
    for (int faction = 0; faction < 4; ++faction) {
        SCOPED_TRACE("faction " + std::to_string(faction));
        walk(faction, stored, kSeed + static_cast<std::uint32_t>(faction));
        if (HasFailure()) return;
        engine::Director::getInstance()->popScene();
        driver.step();
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, RandomPresses, ::testing::ValuesIn(kStarts),
                         [](const ::testing::TestParamInfo<Start>& info) {
                             return std::string(info.param.name);
                         });
