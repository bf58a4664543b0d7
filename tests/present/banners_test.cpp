// Banners over the battle map: turn banner and board, game-over banner, acquisition tips.
#include "present_fixture.h"

#include "present/game_effect.h"

#include "client/client_logic.h"
#include "client/setting_keys.h"
#include "engine/actions.h"
#include "engine/audio_engine.h"
#include "engine/label.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "engine/text_dictionary.h"
#include "engine/tile_map.h"
#include "engine/ui_image_view.h"
#include "engine/ui_layout.h"
#include "engine/ui_text.h"
#include "support/json_text.h"

#include <json/value.h>

#include <string>
#include <vector>

using engine::Color3B;
using engine::Layout;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Ticks;
using engine::Vec2;

// Drives the GameEffect banners and tips on a test layer and checks them tick by tick. A test asks
// for an effect, moves the engine clock with advanceTicks or runFor, then looks up the resulting
// nodes by name on the layer. Follow-up steps push their run time into followUps, so a test can
// tell both whether a step ran and at which tick. Timing checks mostly come in pairs, one tick
// before an effect ends and on the tick itself. Tests that count covered tiles must call stage()
// first, since the cover sprites belong to the map.
class BannerTest : public PresentTest {
protected:
    void SetUp() override {
        PresentTest::SetUp();
        // Starts each test with the pump held, so that a later false messageBusy can be put down
        // to the tip under test.
        ClientLogic::holdPump();
    }

    // A follow-up step that notes the engine time it runs at.
    GameEffect::ActionPtr noteTime() {
        // Times are relative to start, not to the call that was given the step: a banner asked for
        // at 0.5 s reports 2.1 s, not 1.6 s. The callback captures the fixture, so the action must
        // not run after the test ends.
        return engine::CallFunc::create([this] { followUps.push_back(ticksNow() - start); });
    }

    // Looks the node up afresh on each call, so it gives null once hideTurn has removed the
    // banner.
    Layout* banner() const { return layer->getChildByName<Layout>("hint"); }
    Layout* board() const { return layer->getChildByName<Layout>("showTurn"); }
    // A missing parent or label gives "(none)", which keeps it distinct from a label that exists
    // with empty text.
    static std::string labelText(Node* parent, const std::string& name) {
        auto label = parent ? parent->getChildByName<engine::Label>(name) : nullptr;
        return label ? label->getString() : "(none)";
    }
    // Cover sprites of the map's "black" batch that are shown.
    std::size_t coveredTiles() const {
        // Needs a staged map with its "black" child; neither lookup is checked for null here.
        auto cover = GameEffect::getMap(layer)->getChildByName("black");
        std::size_t shown = 0;
        for (const auto& sprite : cover->getChildren()) shown += sprite->isVisible() ? 1 : 0;
        return shown;
    }
    // Keeps the order of the calls and their repeats, so restarting the same track shows up as two
    // entries.
    std::vector<std::string> musicPlayed() const {
        std::vector<std::string> out;
        for (const engine::AudioCall& call : driver.audioCalls()) {
            if (call.op == engine::AudioOp::PlayMusic) out.push_back(call.path);
        }
        return out;
    }

    // Filled by noteTime steps in the order they run; an empty vector means no follow-up has run
    // yet.
    std::vector<Ticks> followUps;
};

TEST_F(BannerTest, TheTurnBannerShowsForItsTimeThenRunsTheFollowUp) {
    GameEffect::showTurn(layer, "Turn 3", noteTime());
    Layout* shown = banner();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getLocalZOrder(), 20);
    EXPECT_EQ(shown->getContentSize(), Size(288, 76));
    // Taken as the lower left corner, this puts the middle of the 288 x 76 banner at (300 + 144,
    // 202 + 38) = (444, 240), the same spot where the game-over banner rests.
    EXPECT_EQ(shown->getPosition(), Vec2(300, 202));
    EXPECT_EQ(shown->getBackGroundImage().name, "frame4.png");
    EXPECT_TRUE(shown->isBackGroundImageScale9Enabled());
    EXPECT_EQ(shown->getBackGroundImageCapInsets(), Rect(13, 13, 2, 2));
    auto* text = shown->getChildByName<engine::Label>("hint");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Turn 3");
    EXPECT_EQ(text->getFontName(), "fonts/futura-48.fnt");
    EXPECT_FLOAT_EQ(text->getScale(), 0.6f);
    EXPECT_EQ(text->getPosition(), Vec2(144, 38));
    EXPECT_EQ(text->getLocalZOrder(), 10);

    Layout* turns = board();
    ASSERT_NE(turns, nullptr);
    EXPECT_EQ(turns->getLocalZOrder(), 10);
    EXPECT_EQ(turns->getContentSize(), Size(200, 36));
    // 600 + 200 = 800 and 444 + 36 = 480, so the board fits into the top right corner of an 800 x
    // 480 screen.
    EXPECT_EQ(turns->getPosition(), Vec2(600, 444));
    EXPECT_EQ(turns->getBackGroundImage().name, "board9335blue.png");
    EXPECT_EQ(turns->getBackGroundImageCapInsets(), Rect(46, 17, 1, 1));
    auto* count = turns->getChildByName<engine::Label>("showTurn");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "Turn 3");
    EXPECT_FLOAT_EQ(count->getScale(), 0.5f);
    EXPECT_EQ(count->getPosition(), Vec2(100, 18));

    // Stops one tick short of 1.6 s, so the next single tick pins the exact moment of hiding and
    // shows that the follow-up runs on that same tick.
    advanceTicks(ticks(1.6) - 1);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(followUps.empty());
    advanceTicks(1);
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(followUps, std::vector<Ticks>{ticks(1.6)});
    // The board keeps its text between turns.
    EXPECT_TRUE(turns->isVisible());
    EXPECT_EQ(count->getString(), "Turn 3");
}

// Empty text affects the two nodes differently: the banner goes blank, while the board keeps its
// last text, or reads "Turn0" if it has had none.
TEST_F(BannerTest, AnEmptyTextShowsAnEmptyBannerAndLeavesTheBoard) {
    GameEffect::showTurn(layer, "", nullptr);
    EXPECT_EQ(labelText(board(), "showTurn"), "Turn0");
    driver.runFor(2);
    GameEffect::showTurn(layer, "Turn 2", nullptr);
    driver.runFor(2);
    GameEffect::showTurn(layer, "", noteTime());
    advanceTicks(1);
    EXPECT_TRUE(banner()->isVisible());
    EXPECT_EQ(labelText(banner(), "hint"), "");
    EXPECT_EQ(labelText(board(), "showTurn"), "Turn 2");
    advanceTicks(ticks(1.6) - 1);
    EXPECT_FALSE(banner()->isVisible());
    // Two runs of 2 s come before the third call, so its follow-up is due at 4 + 1.6 = 5.6 s after
    // start.
    EXPECT_EQ(followUps, std::vector<Ticks>{ticks(4) + ticks(1.6)});
    // Three calls leave two children, one banner and one board: later calls reuse the nodes.
    EXPECT_EQ(layer->getChildrenCount(), 2u);
}

// The calls overlap: the first, at 0 s, still hides the shared banner at 1.6 s, although the
// second replaced its text at 0.5 s. The second call's follow-up keeps its full wait and comes at
// 0.5 + 1.6 = 2.1 s.
TEST_F(BannerTest, ASecondTurnTextHidesWithTheFirstBannerButKeepsItsOwnFollowUp) {
    GameEffect::showTurn(layer, "Enemy Turn", nullptr);
    driver.runFor(0.5);
    GameEffect::showTurn(layer, "Turn 2", noteTime());
    EXPECT_EQ(labelText(banner(), "hint"), "Turn 2");
    EXPECT_EQ(labelText(board(), "showTurn"), "Turn 2");
    // 0.5 s have passed already, so 1.1 s more reaches the first call's end at 1.6 s.
    advanceTicks(ticks(1.1) - 1);
    EXPECT_TRUE(banner()->isVisible());
    advanceTicks(1);
    EXPECT_FALSE(banner()->isVisible());
    EXPECT_TRUE(followUps.empty());
    advanceTicks(ticks(0.5));
    EXPECT_EQ(followUps, std::vector<Ticks>{ticks(2.1)});
    EXPECT_FALSE(banner()->isVisible());
}

TEST_F(BannerTest, HideTurnRemovesBannerAndBoard) {
    GameEffect::showTurn(layer, "Turn 1", nullptr);
    // An unrelated child, to show that hideTurn removes by name and does not clear the layer.
    layer->addChild(Layout::create(), 0, "panelControl");
    GameEffect::hideTurn(layer);
    EXPECT_EQ(banner(), nullptr);
    EXPECT_EQ(board(), nullptr);
    EXPECT_NE(layer->getChildByName("panelControl"), nullptr);
    // Hiding twice and passing a null layer must simply return; these calls have no expectation
    // beyond not crashing.
    GameEffect::hideTurn(layer);
    GameEffect::hideTurn(nullptr);
    GameEffect::showTurn(nullptr, "Turn 1", nullptr);

    // The next battle builds them again.
    GameEffect::showTurn(layer, "Enemy Turn", nullptr);
    EXPECT_EQ(labelText(board(), "showTurn"), "Enemy Turn");
}

// The 4.8 s split into a 0.8 s slide in, a 3.2 s hold and a 0.8 s slide out. The cover stays over
// every tile until the last tick, when banner and cover go and the follow-up runs.
TEST_F(BannerTest, ALostBattleDarkensTheMapWhileItsBannerCrossesThenRunsTheFollowUp) {
    stage();
    const std::size_t tiles = static_cast<std::size_t>(GameEffect::getStageMapSize(layer).width *
                                                       GameEffect::getStageMapSize(layer).height);
    GameEffect::gameOver(layer, true, 4.8f, noteTime());
    EXPECT_EQ(musicPlayed(), std::vector<std::string>{GameEffect::getBGM(GameEffect::kDefeatBGM)});
    // The defeat track plays once instead of repeating.
    EXPECT_FALSE(driver.audioCalls().back().loop);
    EXPECT_TRUE(driver.audioCalls().front().release);
    EXPECT_EQ(coveredTiles(), tiles);

    auto* shown = layer->getChildByName<engine::Sprite>("fail");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getPictureName(), "fail.png");
    EXPECT_EQ(shown->getLocalZOrder(), 0);
    // 1025 is 225 past the right edge of an 800 wide screen, and the exit ends at -225, equally
    // far past the left edge.
    EXPECT_EQ(shown->getPosition(), Vec2(1025, 240));

    // Held past its removal to see where the exit slide left it.
    const engine::RefPtr<engine::Sprite> kept(shown);
    advanceTicks(ticks(0.8));
    EXPECT_EQ(shown->getPosition(), Vec2(444, 240));
    advanceTicks(ticks(3.2));
    EXPECT_EQ(shown->getPosition(), Vec2(444, 240));
    advanceTicks(ticks(0.4));
    // Half of the 0.8 s exit has passed, so a steady slide is midway between 444 and -225, at
    // 109.5.
    EXPECT_FLOAT_EQ(shown->getPositionX(), (444 - 225) / 2.0f);
    EXPECT_FLOAT_EQ(shown->getPositionY(), 240);
    advanceTicks(ticks(0.4) - 1);
    EXPECT_EQ(layer->getChildByName("fail"), shown);
    EXPECT_EQ(coveredTiles(), tiles);
    EXPECT_TRUE(followUps.empty());
    advanceTicks(1);
    EXPECT_EQ(followUps, std::vector<Ticks>{ticks(4.8)});
    EXPECT_EQ(layer->getChildByName("fail"), nullptr);
    EXPECT_EQ(kept->getPosition(), Vec2(-225, 240));
    EXPECT_EQ(coveredTiles(), 0u);
}

// Removal of banner and cover does not wait for the follow-up to finish: they go at 4.8 s, while
// the 2 s delay puts the note at 6.8 s.
TEST_F(BannerTest, TheGameOverBannerIsGoneWhileALongFollowUpRuns) {
    stage();
    GameEffect::gameOver(layer, true, 4.8f,
                         engine::Sequence::create(engine::DelayTime::create(2), noteTime()));
    advanceTicks(ticks(4.8));
    EXPECT_EQ(layer->getChildByName("fail"), nullptr);
    EXPECT_EQ(coveredTiles(), 0u);
    EXPECT_TRUE(followUps.empty());
    advanceTicks(ticks(2));
    EXPECT_EQ(followUps, std::vector<Ticks>{ticks(6.8)});
}

// While a banner is up, a second call plays the track again but adds no second run, and its own
// follow-up is dropped.
TEST_F(BannerTest, AWonBattleSlidesItsBannerOnceAndASecondCallOnlyRestartsTheMusic) {
    stage();
    GameEffect::gameOver(layer, false, 4.8f, noteTime());
    EXPECT_EQ(coveredTiles(), 0u);
    ASSERT_NE(layer->getChildByName("clear"), nullptr);
    driver.runFor(1);
    GameEffect::gameOver(layer, false, 4.8f, noteTime());
    const std::string victory = GameEffect::getBGM(GameEffect::kVictoryBGM);
    EXPECT_EQ(musicPlayed(), (std::vector<std::string>{victory, victory}));
    // Runs on to 11 s, well past the 5.8 s at which a second follow-up would have been noted.
    driver.runFor(10);
    EXPECT_EQ(followUps, std::vector<Ticks>{ticks(4.8)});
    EXPECT_EQ(layer->getChildByName("clear"), nullptr);

    // Without a layer only the music plays.
    GameEffect::gameOver(nullptr, true, 4.8f, noteTime());
    EXPECT_EQ(musicPlayed().back(), GameEffect::getBGM(GameEffect::kDefeatBGM));
}

// The two slides take 1.6 s on their own, so a length of 1.0 s leaves no time to hold and the
// follow-up comes at 1.6 s, not 1.0 s. No stage is built, so there is no map to darken.
TEST_F(BannerTest, AGameOverShorterThanItsSlidesDoesNotHoldAndNeedsNoMap) {
    GameEffect::gameOver(layer, true, 1.0f, noteTime());
    auto* shown = layer->getChildByName("fail");
    ASSERT_NE(shown, nullptr);
    advanceTicks(ticks(0.8));
    EXPECT_EQ(shown->getPosition(), Vec2(444, 240));
    advanceTicks(ticks(0.8));
    EXPECT_EQ(followUps, std::vector<Ticks>{ticks(1.6)});
    EXPECT_EQ(layer->getChildByName("fail"), nullptr);
}

namespace {

// One row per kind of target. Rows with a picture expect green text starting at 48, clear of the
// picture centred at 24; rows without one expect yellow text starting at 8. The "X" row stands for
// an unknown target, which still gives a tip with just the suffix.
struct TipCase {
    const char* target;
    int data;
    const char* picture; // "" for none
    // Compared only when picture is not empty; the 0 in the other rows is a filler.
    float scale;
    const char* text;
    Color3B colour;
    float textLeft;
    int sound;
};

// clang-format off
const TipCase kTips[] = {
    {"G",  500, "",                    0,    "500G Acquired!",         {255, 255, 0}, 8,  GameEffect::kGoldSound},
    {"E",  30,  "",                    0,    "30EXP Acquired!",        {255, 255, 0}, 8,  GameEffect::kLevelUpSound},
    {"M",  3,   "skill3.png",          0.5f, "Resist Acquired!",       {0, 255, 0},   48, GameEffect::kLevelUpSound},
    {"WP", 12,  "wp12.gif",            2.0f, "Caladbolg Acquired!",    {0, 255, 0},   48, GameEffect::kLevelUpSound},
    {"AR", 3,   "ar3.gif",             2.0f, "Plate Armor Acquired!",  {0, 255, 0},   48, GameEffect::kLevelUpSound},
    {"OM", 9,   "om9.gif",             2.0f, "Pavise Acquired!",       {0, 255, 0},   48, GameEffect::kLevelUpSound},
    {"U",  3,   "map_units_01_05.png", 1.0f, "Principes Acquired!",    {0, 255, 0},   48, GameEffect::kLevelUpSound},
    {"X",  7,   "",                    0,    " Acquired!",             {255, 255, 0}, 8,  GameEffect::kLevelUpSound},
};
// clang-format on

} // namespace

TEST_F(BannerTest, TipsShowWhatWasAcquired) {
    for (const TipCase& c : kTips) {
        SCOPED_TRACE(c.target);
        Json::Value message;
        message["code"] = "show_tip";
        message["target"] = c.target;
        message["data"] = c.data;
        // The end of the previous tip cleared messageBusy, so the pump is held again for each row.
        ClientLogic::holdPump();
        // Several rows share the level-up sound, so the check below counts one more than before
        // instead of expecting exactly one.
        const std::size_t heard = effectTicks(GameEffect::getSound(c.sound)).size();
        const Ticks asked = ticksNow();
        GameEffect::showTip(layer, message);

        auto* tip = layer->getChildByName<Layout>("tip");
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->getContentSize(), Size(452, 48));
        EXPECT_EQ(tip->getPosition(), Vec2(168, 48));
        EXPECT_EQ(tip->getLocalZOrder(), 20);
        EXPECT_TRUE(tip->getBackGroundImage().isEmpty());
        EXPECT_TRUE(tip->isVisible());
        EXPECT_EQ(tip->getOpacity(), 0);
        const bool withPicture = c.picture[0] != '\0';
        ASSERT_EQ(tip->getChildrenCount(), withPicture ? 2u : 1u);
        if (withPicture) {
            // The picture, when there is one, is the first child and the text the last, so back()
            // finds the text in both layouts.
            auto* picture = dynamic_cast<engine::ImageView*>(tip->getChildren()[0].get());
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->getPicture().name, c.picture);
            EXPECT_GT(picture->getContentSize().width, 0);
            EXPECT_FLOAT_EQ(picture->getScale(), c.scale);
            EXPECT_EQ(picture->getPosition(), Vec2(24, 24));
        }
        auto* text = dynamic_cast<engine::Text*>(tip->getChildren().back().get());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), c.text);
        EXPECT_FLOAT_EQ(text->getFontSize(), 24);
        EXPECT_EQ(text->getFontName(), "");
        EXPECT_EQ(text->getColor(), c.colour);
        EXPECT_FLOAT_EQ(text->getBoundingBox().getMinX(), c.textLeft);
        EXPECT_FLOAT_EQ(text->getPositionY(), 24);

        advanceTicks(1);
        ASSERT_EQ(effectTicks(GameEffect::getSound(c.sound)).size(), heard + 1);
        // The sound carries the tick of the request itself, so it does not wait for the fade.
        EXPECT_EQ(effectTicks(GameEffect::getSound(c.sound)).back(), asked);
        // A tip lasts 1.12 s in all, so this run outlasts it and the next row finds none showing.
        driver.runFor(1.2);
        EXPECT_FALSE(tip->isVisible());
        EXPECT_FALSE(ClientLogic::getInstance()->messageBusy);
    }
    // Each tip replaces the last one's contents.
    EXPECT_EQ(layer->getChildByName("tip")->getChildrenCount(), 1u);
}

// The tip takes 0.48 s to fade in and is hidden 0.64 s later, 1.12 s after the request;
// messageBusy turns false on that same tick.
TEST_F(BannerTest, ATipFadesInAndItsLastStepClearsTheBusyFlag) {
    Json::Value message;
    message["target"] = "AR";
    message["data"] = 3;
    GameEffect::showTip(layer, message);
    auto* tip = layer->getChildByName<Layout>("tip");
    advanceTicks(ticks(0.24));
    // Halfway through the fade the opacity should be near 255 / 2, about 127; the bounds leave
    // room for rounding to ticks.
    EXPECT_GT(tip->getOpacity(), 100);
    EXPECT_LT(tip->getOpacity(), 155);
    advanceTicks(ticks(0.24));
    EXPECT_EQ(tip->getOpacity(), 255);

    // A tip asked for while one shows is dropped.
    Json::Value gold;
    gold["target"] = "G";
    gold["data"] = 9;
    GameEffect::showTip(layer, gold);
    // The dropped tip makes no sound and leaves the text alone, and the checks below show that it
    // does not lengthen the tip already up.
    EXPECT_TRUE(effectTicks(GameEffect::getSound(GameEffect::kGoldSound)).empty());
    auto* text = dynamic_cast<engine::Text*>(tip->getChildren().back().get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Plate Armor Acquired!");

    advanceTicks(ticks(0.64) - 1);
    EXPECT_TRUE(ClientLogic::getInstance()->messageBusy);
    EXPECT_TRUE(tip->isVisible());
    advanceTicks(1);
    EXPECT_FALSE(ClientLogic::getInstance()->messageBusy);
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(BannerTest, TipMembersReadWithDefaultsAndNamesFollowTheLanguage) {
    struct Case {
        const char* json;
        const char* text;
    };
    const Case cases[] = {
        {R"({"target": "G", "data": "7"})", "0G Acquired!"},
        {R"({"target": 5, "data": 7})", " Acquired!"},
        {R"({"target": "E", "data": 2.5})", "0EXP Acquired!"},
        {R"({"target": "E"})", "0EXP Acquired!"},
        {R"([1, 2])", " Acquired!"},
        {R"({"target": "WP", "data": 12})", "Waffe 12 Acquired!"},
        // A troop type without a record: an empty picture and no name.
        {R"({"target": "U", "data": 99})", " Acquired!"},
    };
    // With this dictionary loaded and the language set to 0, weapon 12 reads "Waffe 12" where the
    // table above expects "Caladbolg".
    engine::TextDictionary::getInstance()->loadFile("dialog.plist");
    engine::SettingsStore::getInstance()->setInt(setting_key::kLanguage, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        GameEffect::showTip(layer, support::json(c.json));
        Node* tip = layer->getChildByName("tip");
        auto* text = dynamic_cast<engine::Text*>(tip->getChildren().back().get());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), c.text);
        // Lets the tip end first, because a tip asked for while one shows is dropped and the next
        // case would read the old text.
        driver.runFor(1.2);
    }
}

// With no layer there is nothing to run the closing step, so the flag must be cleared within the
// call itself; no tick passes before the check.
TEST_F(BannerTest, ATipWithoutALayerReleasesThePumpAtOnce) {
    GameEffect::showTip(nullptr, Json::Value());
    EXPECT_FALSE(ClientLogic::getInstance()->messageBusy);
}
