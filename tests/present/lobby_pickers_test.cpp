// The lobby pickers: the map pager's cards, the faction picker's choice and colours, and the
// roster's portrait widgets.
#include "present_fixture.h"

#include "present/game_effect.h"

#include "engine/ui_button.h"
#include "engine/ui_image_view.h"
#include "engine/ui_layout.h"
#include "engine/ui_page_view.h"
#include "engine/ui_text.h"
#include "support/json_text.h"

#include <json/value.h>

#include <string>

using engine::Button;
using engine::Color3B;
using engine::ImageView;
using engine::Layout;
using engine::Node;
using engine::PageView;
using engine::RefPtr;
using engine::Vec2;

namespace {

const Color3B kCardText{255, 208, 117};
const Color3B kLightBlue{39, 169, 255};

using support::json;

// The card's map picture: its one image view.
ImageView* pictureOf(Node* card) {
    for (const auto& child : card->getChildren()) {
        if (auto image = dynamic_cast<ImageView*>(child.get())) return image;
    }
    return nullptr;
}

// The card's framed text that reads the text, or null.
Layout* textBox(Node* card, const std::string& text) {
    for (const auto& child : card->getChildren()) {
        auto* box = dynamic_cast<Layout*>(child.get());
        if (box && harness::labelOf(box) == text) return box;
    }
    return nullptr;
}

} // namespace

class LobbyPickersTest : public PresentTest {
protected:
    // The picker where the lobby puts it.
    Layout* addPicker(const std::string& list) {
        RefPtr<Layout> picker = GameEffect::createFactions(json(list));
        picker->setPosition(380, 64);
        layer->addChild(picker, 5, "facView");
        return picker;
    }
    static Button* factionButton(Node* picker, int faction) {
        return picker->getChildByTag<Button>(faction);
    }
    // Taps the faction's picture where a player sees it.
    void touchFaction(int faction) {
        const Vec2 centres[] = {{104, 312}, {312, 312}, {104, 104}, {312, 104}};
        driver.tap(380 + centres[faction].x, 64 + centres[faction].y);
    }
};

TEST_F(LobbyPickersTest, EachMapHasACardWithPictureNameAndPlayers) {
    RefPtr<PageView> view = GameEffect::createMapView(
        json(R"([{"map_name":"plains","map_display":"Open Plains","max_player_num":4},
                  {"map_name":"fortress","map_display":"Old Fort","max_player_num":3},
                  {"map_name":"duel","map_display":"Duel","max_player_num":2}])"),
        "map/");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getDirection(), engine::ScrollDirection::Vertical);
    EXPECT_EQ(view->getContentSize(), engine::Size(248, 480));
    ASSERT_EQ(view->getPageCount(), 3u);

    auto* card = dynamic_cast<Layout*>(view->getPage(0));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getContentSize(), engine::Size(248, 480));
    EXPECT_EQ(card->getBackGroundImage().name, "frame4.png");
    EXPECT_EQ(card->getBackGroundImageCapInsets(), engine::Rect(13, 13, 2, 2));

    // 320 x 112, wider than high: turned, its short side scaled to 232.
    ImageView* wide = pictureOf(card);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->getPicture().name, "map/plains.png");
    EXPECT_EQ(wide->getPicture().source, engine::PictureSource::File);
    EXPECT_FLOAT_EQ(wide->getRotation(), 90);
    EXPECT_FLOAT_EQ(wide->getScale(), 232.0f / 112);
    EXPECT_EQ(wide->getPosition(), Vec2(124, 300));
    EXPECT_EQ(wide->getLocalZOrder(), 1);
    // 192 x 240, higher than wide: upright.
    ImageView* tall = pictureOf(view->getPage(1));
    EXPECT_FLOAT_EQ(tall->getRotation(), 0);
    EXPECT_FLOAT_EQ(tall->getScale(), 232.0f / 192);

    Layout* name = textBox(card, "Open Plains");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getPosition(), Vec2(16, 72));
    EXPECT_EQ(name->getContentSize(), engine::Size(216, 48));
    EXPECT_EQ(name->getChildByName("text")->getColor(), kCardText);
    EXPECT_FLOAT_EQ(name->getChildByName<engine::Text>("text")->getFontSize(), 32);
    Layout* players = textBox(card, "2 vs 2");
    ASSERT_NE(players, nullptr);
    EXPECT_EQ(players->getPosition(), Vec2(52, 20));
    EXPECT_EQ(players->getContentSize(), engine::Size(144, 48));
    EXPECT_EQ(players->getLocalZOrder(), 1);
    EXPECT_EQ(players->getChildByName("text")->getColor(), kCardText);
    EXPECT_FLOAT_EQ(players->getChildByName<engine::Text>("text")->getFontSize(), 32);
    EXPECT_NE(textBox(view->getPage(1), "1 vs 2"), nullptr);
    EXPECT_NE(textBox(view->getPage(2), "1 vs 1"), nullptr);

    // Every card but the last points down to the next.
    auto* arrow = card->getChildByName<Button>("roleDown");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getNormalPicture().name, "arrow3.png");
    EXPECT_FLOAT_EQ(arrow->getRotation(), 90);
    EXPECT_FLOAT_EQ(arrow->getScale(), 0.5f);
    EXPECT_EQ(arrow->getPosition(), Vec2(124, 12));
    EXPECT_EQ(arrow->getLocalZOrder(), 1);
    EXPECT_NE(arrow->getActionByTag(GameEffect::kPulseActionTag), nullptr);
    EXPECT_NE(view->getPage(1)->getChildByName("roleDown"), nullptr);
    EXPECT_EQ(view->getPage(2)->getChildByName("roleDown"), nullptr);

    // The pulse runs once the pager is on screen.
    layer->addChild(view, 5, "mapView");
    driver.runFor(0.3);
    EXPECT_FLOAT_EQ(arrow->getScale(), 0.4f);
}

TEST_F(LobbyPickersTest, PlayerCountsOneMapAndEmptyLists) {
    struct Case {
        const char* max;
        const char* shows;
    };
    for (const Case& c : {Case{"2", "1 vs 1"}, Case{"3", "1 vs 2"}, Case{"4", "2 vs 2"},
                          Case{"5", "1 vs 1"}, Case{"\"4\"", "1 vs 1"}, Case{"null", "1 vs 1"}}) {
        SCOPED_TRACE(c.max);
        RefPtr<PageView> view = GameEffect::createMapView(
            json(std::string(R"([{"map_name":"duel","max_player_num":)") + c.max + "}]"), "map/");
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->getPageCount(), 1u);
        EXPECT_NE(textBox(view->getPage(0), c.shows), nullptr);
        EXPECT_EQ(view->getPage(0)->getChildByName("roleDown"), nullptr); // a lone card
    }

    for (const char* list : {"[]", "null", "{}", R"({"map_name":"duel"})", "7"}) {
        SCOPED_TRACE(list);
        EXPECT_EQ(GameEffect::createMapView(json(list), "map/"), nullptr);
    }
}

// A square picture is not wider than high: it stays upright.
TEST_F(LobbyPickersTest, ASquareMapPictureStaysUpright) {
    RefPtr<PageView> view = GameEffect::createMapView(json(R"([{"map_name":"Cure"}])"), "");
    ASSERT_NE(view, nullptr);
    ImageView* square = pictureOf(view->getPage(0));
    ASSERT_NE(square, nullptr);
    ASSERT_EQ(square->getContentSize(), engine::Size(512, 512));
    EXPECT_FLOAT_EQ(square->getRotation(), 0);
    EXPECT_FLOAT_EQ(square->getScale(), 232.0f / 512);
}

TEST_F(LobbyPickersTest, AMapWithoutAPictureGetsAnEmptyOne) {
    RefPtr<PageView> view =
        GameEffect::createMapView(json(R"([{"map_name":"nowhere"},{"map_display":7},5])"), "map/");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->getPageCount(), 3u);
    for (int page = 0; page < 3; ++page) {
        ImageView* picture = pictureOf(view->getPage(page));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getContentSize(), engine::Size(0, 0));
        EXPECT_FLOAT_EQ(picture->getScale(), 1);
        EXPECT_FLOAT_EQ(picture->getRotation(), 0);
    }
    EXPECT_EQ(pictureOf(view->getPage(0))->getPicture().name, "map/nowhere.png");
    EXPECT_TRUE(pictureOf(view->getPage(1))->getPicture().isEmpty()) << "no name, no file";
    EXPECT_NE(textBox(view->getPage(1), ""), nullptr);
}

TEST_F(LobbyPickersTest, AMapNameThatIsNoPlainNameReadsNoFile) {
    // "../map/duel" would reach a picture that is there, by way of the folder above.
    const std::string names[] = {
        "../map/duel", "..", ".", "map/duel", "map\\duel", std::string("duel\0x", 6), "duel"};
    Json::Value maps(Json::arrayValue);
    for (const std::string& name : names) {
        Json::Value map(Json::objectValue);
        map["map_name"] = Json::Value(name.data(), name.data() + name.size());
        map["map_display"] = "shown " + std::to_string(maps.size());
        maps.append(map);
    }
    RefPtr<PageView> view = GameEffect::createMapView(maps, "map/");
    ASSERT_NE(view, nullptr);
    const std::size_t count = sizeof names / sizeof names[0];
    ASSERT_EQ(view->getPageCount(), count);
    for (std::size_t page = 0; page < count; ++page) {
        SCOPED_TRACE(page);
        Node* card = view->getPage(static_cast<int>(page));
        ImageView* picture = pictureOf(card);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getPicture().isEmpty(), page + 1 < count);
        EXPECT_NE(textBox(card, "shown " + std::to_string(page)), nullptr) << "page i is map i";
    }
    EXPECT_EQ(pictureOf(view->getPage(static_cast<int>(count - 1)))->getPicture().name,
              "map/duel.png");
}

TEST_F(LobbyPickersTest, OnlyOfferedFactionsAreShown) {
    Layout* picker =
        addPicker(R"([{"faction":2},{"faction":3},{"faction":9},{"faction":-1},{"faction":3}])");
    EXPECT_EQ(picker->getContentSize(), engine::Size(416, 416));
    EXPECT_EQ(picker->getTag(), -1);
    EXPECT_EQ(picker->getUserObject(), nullptr);
    const Vec2 centres[] = {{104, 312}, {312, 312}, {104, 104}, {312, 104}};
    for (int faction = 0; faction < 4; ++faction) {
        SCOPED_TRACE(faction);
        Button* button = factionButton(picker, faction);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isVisible(), faction >= 2);
        EXPECT_EQ(button->getPosition(), centres[faction]);
        EXPECT_EQ(button->getNormalPicture().name, "faction" + std::to_string(faction) + ".jpg");
        EXPECT_EQ(button->getNormalPicture().source, engine::PictureSource::File);
        EXPECT_TRUE(button->getPressedPicture().isEmpty());
        EXPECT_TRUE(button->getDisabledPicture().isEmpty());
        ASSERT_EQ(button->getChildrenCount(), 1u);
        auto* frame = dynamic_cast<Layout*>(button->getChildren()[0].get());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getBackGroundImage().name, "frame11.png");
        EXPECT_EQ(frame->getBackGroundImageCapInsets(), engine::Rect(23, 23, 2, 2));
        EXPECT_EQ(frame->getContentSize(), engine::Size(206, 206));
        EXPECT_EQ(frame->getPosition(), Vec2(-7, -7));
        EXPECT_EQ(frame->getLocalZOrder(), -1);
    }
    EXPECT_EQ(factionButton(picker, 4), nullptr) << "four factions, no more";
    // A hidden faction cannot be chosen.
    touchFaction(0);
    EXPECT_EQ(picker->getTag(), -1);

    for (const char* list : {"[]", "null", R"({"faction":1})", R"([{"faction":4}])"}) {
        SCOPED_TRACE(list);
        RefPtr<Layout> none = GameEffect::createFactions(json(list));
        EXPECT_EQ(none->getTag(), -1);
        for (int faction = 0; faction < 4; ++faction) {
            EXPECT_FALSE(factionButton(none, faction)->isVisible());
        }
    }
}

TEST_F(LobbyPickersTest, AnEntryWithoutAWholeFactionOffersFactionZero) {
    for (const char* entry : {"{}", R"({"faction":null})", R"({"faction":"2"})",
                              R"({"faction":2.0})", R"({"faction":true})", R"("x")", "[1]"}) {
        SCOPED_TRACE(entry);
        RefPtr<Layout> picker = GameEffect::createFactions(json("[" + std::string(entry) + "]"));
        EXPECT_EQ(picker->getTag(), -1);
        for (int faction = 0; faction < 4; ++faction) {
            EXPECT_EQ(factionButton(picker, faction)->isVisible(), faction == 0) << faction;
        }
    }
}

TEST_F(LobbyPickersTest, TheTouchedFactionIsChosenAndTinted) {
    Layout* picker = addPicker(R"([{"faction":0},{"faction":1},{"faction":2},{"faction":3}])");
    touchFaction(2);
    EXPECT_EQ(picker->getTag(), 2);
    EXPECT_EQ(factionButton(picker, 2)->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(picker->getUserObject(), factionButton(picker, 2));

    touchFaction(0);
    EXPECT_EQ(picker->getTag(), 0);
    EXPECT_EQ(factionButton(picker, 2)->getColor(), Color3B::white());
    EXPECT_EQ(factionButton(picker, 0)->getColor(), kLightBlue);
    EXPECT_EQ(picker->getUserObject(), factionButton(picker, 0));

    // The same faction again keeps it chosen and tinted.
    touchFaction(0);
    EXPECT_EQ(picker->getTag(), 0);
    EXPECT_EQ(factionButton(picker, 0)->getColor(), kLightBlue);

    // A finger that leaves the picture before it lifts chooses nothing.
    driver.drag({380 + 312, 64 + 104}, {380 + 312, 64 + 250}, 4);
    EXPECT_EQ(picker->getTag(), 0);
    EXPECT_EQ(factionButton(picker, 3)->getColor(), Color3B::white());
}

TEST_F(LobbyPickersTest, FactionColours) {
    struct Case {
        int faction;
        Color3B colour;
    };
    for (const Case& c : {Case{0, kLightBlue}, Case{1, {0, 255, 0}}, Case{2, {255, 0, 0}},
                          Case{3, {255, 0, 255}}, Case{4, kLightBlue}, Case{-1, kLightBlue}}) {
        EXPECT_EQ(GameEffect::getFactionColor(c.faction), c.colour) << c.faction;
    }
}

TEST_F(LobbyPickersTest, RosterTilesAndPortraits) {
    RefPtr<Layout> tile = GameEffect::drawRoleInfo(layer, 0, 105, 0);
    EXPECT_EQ(tile->getContentSize(), engine::Size(72, 72));
    auto* portrait = tile->getChildByName<ImageView>("roleImg");
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->getPicture().name, "Cmd105.gif");
    EXPECT_EQ(portrait->getPicture().source, engine::PictureSource::Frame);
    EXPECT_GT(portrait->getContentSize().width, 0);
    EXPECT_EQ(portrait->getPosition(), Vec2(36, 36));
    EXPECT_EQ(portrait->getLocalZOrder(), 5);
    auto* cursor = tile->getChildByName<ImageView>("cursor");
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->getPicture().name, "cursor.png");
    EXPECT_FALSE(cursor->isVisible());
    EXPECT_FLOAT_EQ(cursor->getScale(), 1.5f);
    EXPECT_EQ(cursor->getPosition(), Vec2(36, 36));
    EXPECT_EQ(cursor->getLocalZOrder(), 10);

    RefPtr<Layout> placeholder = GameEffect::drawRoleInfo(nullptr, 0, 105, 1);
    EXPECT_EQ(placeholder->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(placeholder->getChildrenCount(), 0u);

    EXPECT_EQ(GameEffect::getFaceImage(0, 105)->getPicture().name, "Cmd105.gif");
    // A hero the tables do not know has no picture, and an empty image stands in.
    RefPtr<ImageView> unknown = GameEffect::getFaceImage(599, 105);
    EXPECT_EQ(unknown->getPicture().name, ".gif");
    EXPECT_EQ(unknown->getContentSize(), engine::Size(0, 0));
}
