// The on-screen keyboard: its keys, the typed text and its length, "del" and "ok".
#include "present_fixture.h"

#include "present/game_effect.h"

#include "client/client_logic.h"
#include "engine/label.h"
#include "engine/ui_button.h"
#include "engine/ui_layout.h"
#include "engine/ui_text.h"

#include <string>
#include <vector>

using engine::Button;
using engine::Layout;
using engine::RefPtr;
using engine::TouchPhase;
using engine::Vec2;

namespace {

const std::string kKeys = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789=+-/.";
const Vec2 kDel{520, 408};
const Vec2 kOk{664, 408};

} // namespace

class KeyboardTest : public PresentTest {
protected:
    // The keyboard on the layer as the server panel puts it there.
    Layout* open(const std::string& text) {
        RefPtr<Layout> keyboard =
            GameEffect::createInputPanel(text, [this](engine::Widget*, TouchPhase phase) {
                if (phase == TouchPhase::Ended) ++oks;
            });
        layer->addChild(keyboard, 1, "panelEdit");
        return keyboard;
    }
    // Key i's centre.
    static Vec2 key(char c) {
        const auto i = static_cast<float>(kKeys.find(c));
        const float row = static_cast<float>(static_cast<int>(i) / 13);
        return {(i - row * 13) * 48 + 112, 312 - row * 48};
    }
    void type(const std::string& keys) {
        for (char c : keys) driver.tap(key(c));
    }
    std::string field() const {
        return driver.getAs<engine::Text>("panelEdit/SN/text").getString();
    }
    static const std::string& typed() { return ClientLogic::getInstance()->keyboardText; }

    int oks = 0;
};

TEST_F(KeyboardTest, KeysStandInRowsOfThirteenBelowTheField) {
    ClientLogic::getInstance()->keyboardText = "stale";
    Layout* keyboard = open("10.0.0.2");
    EXPECT_EQ(keyboard->getContentSize(), engine::Size(800, 480));
    EXPECT_TRUE(keyboard->getBackGroundImage().isEmpty());
    EXPECT_EQ(typed(), "10.0.0.2");

    std::string labels;
    std::vector<Vec2> centres;
    for (const auto& child : keyboard->getChildren()) {
        auto* button = dynamic_cast<Button*>(child.get());
        auto* label = button ? button->getChildByName<engine::Label>("text") : nullptr;
        if (!label || label->getString().size() != 1) continue;
        labels += label->getString();
        centres.push_back(button->getPosition());
        EXPECT_EQ(button->getContentSize(), engine::Size(48, 48));
    }
    EXPECT_EQ(labels, kKeys);
    ASSERT_EQ(centres.size(), 67u);
    EXPECT_EQ(centres[0], Vec2(112, 312));  // A
    EXPECT_EQ(centres[12], Vec2(688, 312)); // M
    EXPECT_EQ(centres[13], Vec2(112, 264)); // N
    EXPECT_EQ(centres[52], Vec2(112, 120)); // 0
    EXPECT_EQ(centres[64], Vec2(688, 120)); // -
    EXPECT_EQ(centres[66], Vec2(160, 72));  // .

    auto& sn = driver.getAs<Layout>("panelEdit/SN");
    EXPECT_EQ(sn.getPosition(), Vec2(88, 384));
    EXPECT_EQ(sn.getContentSize(), engine::Size(336, 48));
    EXPECT_EQ(sn.getLocalZOrder(), 20);
    auto& text = driver.getAs<engine::Text>("panelEdit/SN/text");
    EXPECT_EQ(text.getString(), "10.0.0.2");
    EXPECT_EQ(text.getColor(), engine::Color3B(255, 127, 0));
    EXPECT_FLOAT_EQ(text.getFontSize(), 32);
    EXPECT_EQ(text.getPosition(), Vec2(168, 24));

    auto& del = driver.getAs<Button>("panelEdit/[del]");
    auto& ok = driver.getAs<Button>("panelEdit/[ok]");
    EXPECT_EQ(del.getPosition(), kDel);
    EXPECT_EQ(del.getContentSize(), engine::Size(96, 48));
    EXPECT_EQ(ok.getPosition(), kOk);
    EXPECT_EQ(ok.getContentSize(), engine::Size(96, 48));
    EXPECT_NE(ok.getActionByTag(GameEffect::kPulseActionTag), nullptr);
    driver.runFor(0.5);
    EXPECT_FLOAT_EQ(ok.getScale(), 1.12f);
    driver.runFor(0.5);
    EXPECT_FLOAT_EQ(ok.getScale(), 1.0f);
}

TEST_F(KeyboardTest, TheTextFollowsEveryKeyAndStopsAtTwentyOneCharacters) {
    open("");
    type("Ab9");
    EXPECT_EQ(field(), "Ab9");
    EXPECT_EQ(typed(), "Ab9");
    type("=+-/.");
    EXPECT_EQ(typed(), "Ab9=+-/.");

    // Thirty keys into an empty field leave 21 characters.
    driver.tap(kDel);
    for (int i = 0; i < 7; ++i) driver.tap(kDel);
    EXPECT_EQ(field(), "");
    type("abcdefghijklmnopqrstuvwxyzABCD");
    EXPECT_EQ(field(), "abcdefghijklmnopqrstu");
    EXPECT_EQ(typed(), field());
    EXPECT_EQ(oks, 0);
}

TEST_F(KeyboardTest, ALongStoredTextTakesKeysOnlyOnceDeletedToTwenty) {
    const std::string stored = "server.example.net.xy"; // 21 characters
    open(stored + "1234");
    EXPECT_EQ(field(), stored + "1234");
    type("Z");
    EXPECT_EQ(field(), stored + "1234");
    EXPECT_EQ(typed(), stored + "1234");
    for (int i = 0; i < 4; ++i) driver.tap(kDel);
    type("Z");
    EXPECT_EQ(field(), stored);
    driver.tap(kDel);
    type("ZZ");
    EXPECT_EQ(field(), stored.substr(0, 20) + "Z");
    EXPECT_EQ(typed(), field());
}

TEST_F(KeyboardTest, DeleteTakesWholeCharactersAndLeavesAnEmptyTextEmpty) {
    open("");
    driver.tap(kDel);
    EXPECT_EQ(field(), "");
    EXPECT_EQ(typed(), "");

    // A stored name with letters the keys do not have loses one whole letter at a time.
    layer->removeChildByName("panelEdit");
    open("Jos\xC3\xA9"); // four characters, five bytes
    driver.tap(kDel);
    EXPECT_EQ(field(), "Jos");
    EXPECT_EQ(typed(), "Jos");

    // A byte that no lead byte of the right length starts goes alone.
    struct Case {
        const char* stored;
        const char* left;
    } cases[] = {
        {"ab\x80", "ab"},                       // a stray continuation byte
        {"a\x80\x80\x80\x80", "a\x80\x80\x80"}, // more than a character can have
        {"a\xC3\xA9\xA9", "a\xC3\xA9"},         // one too many for its lead
        {"ab\xE2\x82", "ab\xE2"},               // cut short
        {"a\xF0\x9F\x98\x80", "a"},             // four bytes, whole
        {"a\xE2\x82\xAC", "a"},                 // three bytes, whole
        {"\xA9", ""},
        {"\xC3\xA9", ""}, // a whole character that is the whole text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        layer->removeChildByName("panelEdit");
        open(c.stored);
        driver.tap(kDel);
        EXPECT_EQ(field(), c.left);
        EXPECT_EQ(typed(), c.left);
    }

    layer->removeChildByName("panelEdit");
    const std::string name = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                             "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                             "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"; // 20 characters, 40 bytes
    open(name);
    type("x");
    EXPECT_EQ(field(), name + "x");
}

TEST_F(KeyboardTest, OkRunsTheCallersHandlerOnRelease) {
    open("7001");
    driver.touchDown(kOk);
    driver.touchMove(300, 450);
    driver.touchUp();
    EXPECT_EQ(oks, 0);
    driver.tap(kOk);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(typed(), "7001");
}
