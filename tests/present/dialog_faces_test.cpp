// The kit's dialogs over live widgets: a touch on a dialog's face reaches neither a widget nor
// the layer's touch listener beneath it; beside the dialog both stay live.
#include "present_fixture.h"

#include "present/game_effect.h"

#include "engine/touch_dispatcher.h"
#include "engine/ui_button.h"
#include "engine/ui_layout.h"
#include "engine/ui_page_view.h"
#include "support/json_text.h"

#include <json/value.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using engine::Layer;
using engine::Node;
using engine::RefPtr;
using engine::TouchPhase;
using engine::Vec2;

namespace {

using support::json;

// A dialog as its caller puts it up, and a point of its face away from its own controls.
struct Dialog {
    const char* name;
    std::function<void(Layer*)> open;
    Vec2 face;
    std::optional<Vec2> beside; // none for a dialog over the whole screen
};

void addAt(Layer* layer, RefPtr<Node> dialog, Vec2 corner, int z, const char* name) {
    dialog->setPosition(corner);
    layer->addChild(dialog, z, name);
}

const Dialog kDialogs[] = {
    {"questionDialog",
     [](Layer* layer) {
         GameEffect::createConfirmDialog(layer, {208, 208}, {480, 76},
                                         "Do you want to load edited teams?", {}, {});
     },
     {300, 250},
     Vec2(100, 400)},
    {"configration",
     [](Layer* layer) {
         GameEffect::showConfigration(layer, {188, 48});
     },
     {600, 150},
     Vec2(100, 440)},
    {"panelConf",
     [](Layer* layer) {
         addAt(layer, GameEffect::createConfigPanel(layer), {0, 0}, 1, "panelConf");
     },
     {560, 200},
     std::nullopt},
    {"panelEdit",
     [](Layer* layer) {
         addAt(layer, GameEffect::createInputPanel("abc", {}), {0, 0}, 1, "panelEdit");
     },
     {40, 40},
     std::nullopt},
    // Faction 3 is not offered: its place is face.
    {"facView",
     [](Layer* layer) {
         addAt(layer, GameEffect::createFactions(json(R"([{"faction":0}])")), {380, 64}, 5,
               "facView");
     },
     {692, 168},
     Vec2(100, 400)},
    {"mapView",
     [](Layer* layer) {
         addAt(layer, GameEffect::createMapView(json(R"([{"map_name":"north"}])"), "map/"), {0, 0},
               5, "mapView");
     },
     {124, 440},
     Vec2(600, 400)},
    {"dialogPanel",
     [](Layer* layer) { GameEffect::showDialog(layer, "Cmd100.gif", "Aldric", "Forward!", false); },
     {300, 200},
     Vec2(100, 440)},
    {"proList",
     [](Layer* layer) {
         GameEffect::bindProList(layer, json(R"({"code":"select_pro","data":[{"num":132}]})"));
     },
     {650, 80},
     Vec2(80, 30)},
    {"hintPanel",
     [](Layer* layer) { GameEffect::showHint(layer, "Hold the gate."); },
     {200, 240},
     Vec2(700, 240)},
    {"magicInfo",
     [](Layer* layer) { GameEffect::initMagicPanel(layer, true); },
     {710, 180},
     Vec2(80, 30)},
};

} // namespace

class DialogFaces : public PresentTest {
protected:
    void SetUp() override {
        PresentTest::SetUp();
        // The layer's own listener, as the battle map's, hears what no widget takes.
        RefPtr<engine::TouchListener> listener = engine::TouchListener::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::TouchEvent*) {
            heard.push_back("listener");
            return true;
        };
        engine::TouchDispatcher::getInstance()->addListener(listener, layer);
    }

    // A button over the whole screen beneath everything the dialog adds.
    void putButtonBeneath() {
        RefPtr<engine::Button> button = engine::Button::create(
            "frame4.png", "frame4.png", "frame4.png", engine::PictureSource::Frame);
        button->setScale9Enabled(true);
        button->setContentSize({800, 480});
        button->setPosition(400, 240);
        button->addTouchEventListener([this](engine::Widget*, TouchPhase phase) {
            if (phase == TouchPhase::Ended) heard.push_back("button");
        });
        layer->addChild(button, -1, "beneath");
    }

    std::vector<std::string> tapped(Vec2 at) {
        heard.clear();
        driver.tap(at);
        return heard;
    }

    std::vector<std::string> heard;
};

TEST_F(DialogFaces, ATapOnADialogsFaceReachesNothingBeneathIt) {
    using Heard = std::vector<std::string>;
    for (const Dialog& d : kDialogs) {
        SCOPED_TRACE(d.name);
        layer->removeAllChildren();
        putButtonBeneath();
        d.open(layer);
        Node* dialog = layer->getChildByName(d.name);
        ASSERT_NE(dialog, nullptr);
        // The point is the dialog's own face, not one of its controls.
        EXPECT_EQ(engine::TouchDispatcher::getInstance()->widgetAt(d.face), dialog);
        EXPECT_EQ(tapped(d.face), Heard{});
        if (d.beside) {
            EXPECT_EQ(tapped(*d.beside), Heard{"button"});
        }

        layer->removeChildByName("beneath");
        EXPECT_EQ(tapped(d.face), Heard{});
        if (d.beside) {
            EXPECT_EQ(tapped(*d.beside), Heard{"listener"});
        }
    }
}
