// The help panel with its pages by language, and the portrait dialog.
#include "present_fixture.h"

#include "present/game_effect.h"

#include "client/client_logic.h"
#include "client/setting_keys.h"
#include "engine/actions.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"
#include "engine/ui_image_view.h"
#include "engine/ui_layout.h"
#include "engine/ui_rich_text.h"
#include "engine/ui_scroll_view.h"
#include "engine/ui_text.h"

#include <string>
#include <vector>

using engine::Color3B;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// The tests compare this with the colour of the RichText node and, separately, with the colour of
// its text element, so both have to carry it.
constexpr Color3B kTextColour{255, 208, 117};

// The help pages in the order they were added, with their boxes in the panel's content.
struct Page {
    std::string file;
    Rect box;
};

// Walks the panel's direct children and keeps the ones that cast to ImageView, so the hint text
// and the arrow do not count as pages. The child order is kept, and the tests rely on it: the
// English pages come bottom first, the localized ones top first.
std::vector<Page> pagesOf(const engine::ScrollView& panel) {
    std::vector<Page> out;
    for (const auto& child : panel.getChildren()) {
        if (auto image = dynamic_cast<engine::ImageView*>(child.get())) {
            out.push_back({image->getPicture().name, image->getBoundingBox()});
        }
    }
    return out;
}

} // namespace

class DialogTest : public PresentTest {
protected:
    // Searches the layer on each call instead of keeping a pointer, so after the panel is toggled
    // away the result is nullptr and not a stale address.
    engine::ScrollView* hintPanel() const {
        return layer->getChildByName<engine::ScrollView>("hintPanel");
    }
    // Dereferences hintPanel() directly, so a test must first have asserted that the panel exists.
    engine::RichText* hintText() const {
        return hintPanel()->getChildByName<engine::RichText>("hint");
    }
};

TEST_F(DialogTest, TheEnglishHelpPanelStacksItsPagesUnderTheHint) {
    GameEffect::showHint(layer, "Hold the gate.");
    engine::ScrollView* panel = hintPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), 30);
    EXPECT_EQ(panel->getPosition(), Vec2(0, 0));
    EXPECT_EQ(panel->getContentSize(), Size(672, 480));
    EXPECT_EQ(panel->getDirection(), engine::ScrollDirection::Vertical);
    EXPECT_EQ(panel->getBackGroundImage().name, "frame4.png");
    EXPECT_TRUE(panel->isBackGroundImageScale9Enabled());
    EXPECT_EQ(panel->getBackGroundImageCapInsets(), Rect(13, 13, 2, 2));
    // The scrolled content is far taller than the 480 window. The hint's centre at 4808 lies 240
    // below the top of 5048, half a window, so it sits in the middle of the first screen.
    EXPECT_EQ(panel->getInnerContainerSize(), Size(672, 5048));

    engine::RichText* hint = hintText();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getLocalZOrder(), 1);
    EXPECT_EQ(hint->getContentSize(), Size(480, 400));
    EXPECT_EQ(hint->getPosition(), Vec2(336, 4808));
    EXPECT_EQ(hint->getColor(), kTextColour);
    ASSERT_EQ(hint->getElements().size(), 1u);
    const auto& element = *hint->getElements()[0];
    EXPECT_EQ(element.getText(), "Hold the gate.");
    EXPECT_EQ(element.getColor(), kTextColour);
    EXPECT_EQ(element.getOpacity(), 255);
    EXPECT_EQ(element.getFontName(), "");
    EXPECT_FLOAT_EQ(element.getFontSize(), 32);

    // Seven pages from the bottom up, each resting on the one below, "Etip1.png" on top.
    const std::vector<Page> pages = pagesOf(*panel);
    ASSERT_EQ(pages.size(), 7u);
    // Carries the top edge of the page just checked. It starts at 0 because the lowest page must
    // touch the bottom of the content.
    float below = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(pages[i].file);
        // The numbering runs against the child order: i = 0 expects "Etip7.png" and i = 6 expects
        // "Etip1.png". The count asserted above keeps 7 - i from wrapping around in the unsigned
        // type.
        EXPECT_EQ(pages[i].file, "Etip" + std::to_string(7 - i) + ".png");
        // Without this check, pages of zero height would satisfy the stacking test below, since
        // each would start and end at 0.
        EXPECT_GT(pages[i].box.size.height, 0);
        EXPECT_FLOAT_EQ(pages[i].box.getMidX(), 336);
        EXPECT_FLOAT_EQ(pages[i].box.getMinY(), below);
        below = pages[i].box.getMaxY();
    }
    // After the loop this is the top edge of "Etip1.png". It has to stay under the arrow's centre
    // at 4600, or the page would run into the arrow.
    EXPECT_LT(below, 4600);

    auto* arrow = panel->getChildByName<engine::Button>("roleDown");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getNormalPicture().name, "arrow3.png");
    EXPECT_EQ(arrow->getPressedPicture().name, "arrow3.png");
    EXPECT_EQ(arrow->getDisabledPicture().name, "arrow3.png");
    EXPECT_FLOAT_EQ(arrow->getRotation(), 90);
    EXPECT_EQ(arrow->getPosition(), Vec2(336, 4600));
    EXPECT_NE(arrow->getActionByTag(GameEffect::kPulseActionTag), nullptr);
    // One pulse takes 0.6 seconds: the arrow has shrunk to 0.4 after the first 0.3 and is back at
    // 0.5 after the second.
    advanceTicks(ticks(0.3));
    EXPECT_FLOAT_EQ(arrow->getScale(), 0.4f);
    advanceTicks(ticks(0.3));
    EXPECT_FLOAT_EQ(arrow->getScale(), 0.5f);
}

TEST_F(DialogTest, TheLocalizedHelpPanelPlacesItsFourPages) {
    // Language 0 selects the localized pages. It is written before showHint because that call
    // builds the panel and picks its pages.
    engine::SettingsStore::getInstance()->setInt(setting_key::kLanguage, 0);
    GameEffect::showHint(layer, "");
    engine::ScrollView* panel = hintPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getInnerContainerSize(), Size(672, 3914));
    EXPECT_EQ(hintText()->getPosition(), Vec2(336, 3700));
    // An empty hint still produces one element with empty text, so reading index 0 is valid.
    EXPECT_EQ(hintText()->getElements()[0]->getText(), "");
    EXPECT_EQ(panel->getChildByName("roleDown"), nullptr);

    const std::vector<Page> pages = pagesOf(*panel);
    // The numbers are the vertical centres of the pages, not their lower edges. Unlike the English
    // stack these pages stand at fixed heights, listed from the top down.
    const std::vector<std::pair<std::string, float>> expected = {
        {"tip1.png", 3048}, {"tip2.png", 2541}, {"tip3.png", 1605}, {"tip4.png", 356}};
    ASSERT_EQ(pages.size(), expected.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].file, expected[i].first);
        EXPECT_FLOAT_EQ(pages[i].box.getMidX(), 336);
        // Lower edge plus half the height gives the centre, which keeps the expectation
        // independent of how tall each picture is.
        EXPECT_FLOAT_EQ(pages[i].box.getMinY() + pages[i].box.size.height / 2, expected[i].second);
    }
}

// The second call closes the open panel and drops its own text; it does not replace "one" with
// "two". The third call finds no panel and builds a fresh one with "three".
TEST_F(DialogTest, ShowHintTogglesThePanel) {
    GameEffect::showHint(layer, "one");
    GameEffect::showHint(layer, "two");
    EXPECT_EQ(hintPanel(), nullptr);
    GameEffect::showHint(layer, "three");
    ASSERT_NE(hintPanel(), nullptr);
    EXPECT_EQ(hintText()->getElements()[0]->getText(), "three");
    // Nothing is checked after this call: a null layer has to be tolerated, and returning normally
    // is the whole expectation.
    GameEffect::showHint(nullptr, "four");
}

TEST_F(DialogTest, APreparedDialogWaitsHiddenWithItsParts) {
    // With the last argument true the panel is built but the given speaker is not applied. The
    // checks below therefore find an empty picture name, the placeholder "Name" and an empty text,
    // not "Cmd100.gif", "Aldric" and "Forward!".
    GameEffect::showDialog(layer, "Cmd100.gif", "Aldric", "Forward!", true);
    auto* panel = layer->getChildByName<engine::Layout>("dialogPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->getLocalZOrder(), 20);
    EXPECT_EQ(panel->getContentSize(), Size(544, 304));
    EXPECT_EQ(panel->getPosition(), Vec2(172, 48));
    EXPECT_EQ(panel->getBackGroundImage().name, "frame4.png");
    EXPECT_EQ(panel->getBackGroundImageCapInsets(), Rect(13, 13, 2, 2));

    auto* picture = panel->getChildByName<engine::Sprite>("pic");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPictureName(), "");
    EXPECT_FLOAT_EQ(picture->getScale(), 1.5f);
    EXPECT_EQ(picture->getPosition(), Vec2(48, 352));
    EXPECT_EQ(picture->getLocalZOrder(), 1);

    auto* name = panel->getChildByName<engine::Text>("name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Name");
    EXPECT_FLOAT_EQ(name->getFontSize(), 32);
    // The x depends on the measured width of the text, which puts the left edge at 0. Once a
    // speaker is shown, the same sum gains 4.
    EXPECT_EQ(name->getPosition(), Vec2(name->getContentSize().width / 2, 288));

    auto* dialog = panel->getChildByName<engine::RichText>("dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(dialog->getScale(), 1.6f);
    EXPECT_EQ(dialog->getContentSize(), Size(300, 288));
    EXPECT_EQ(dialog->getPosition(), Vec2(248, 40));
    EXPECT_EQ(dialog->getColor(), kTextColour);
    ASSERT_EQ(dialog->getElements().size(), 1u);
    EXPECT_EQ(dialog->getElements()[0]->getText(), "");
    EXPECT_FLOAT_EQ(dialog->getElements()[0]->getFontSize(), 24);

    auto* arrow = panel->getChildByName<engine::Button>("arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getNormalPicture().name, "arrow3.png");
    EXPECT_EQ(arrow->getPosition(), Vec2(504, 37));

    // Preparing again builds nothing new.
    GameEffect::showDialog(layer, "", "", "", true);
    // A second panel would raise the count to 2, so the call must have found the existing
    // "dialogPanel".
    EXPECT_EQ(layer->getChildrenCount(), 1u);
}

TEST_F(DialogTest, ADialogShowsItsSpeakerAndItsArrowClosesIt) {
    ClientLogic* client = ClientLogic::getInstance();
    // No preparing call comes first: with the last argument false, one call both builds the panel
    // and fills it.
    GameEffect::showDialog(layer, "Cmd100.gif", "Aldric", "Forward!", false);
    auto* panel = layer->getChildByName<engine::Layout>("dialogPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getChildByName<engine::Sprite>("pic")->getPictureName(), "Cmd100.gif");
    auto* name = panel->getChildByName<engine::Text>("name");
    EXPECT_EQ(name->getString(), "Aldric");
    // The position is worked out again for the new name. A name 80 wide would be centred at 44,
    // leaving its left edge at 4 whatever its length.
    EXPECT_EQ(name->getPosition(), Vec2(name->getContentSize().width / 2 + 4, 288));
    auto* dialog = panel->getChildByName<engine::RichText>("dialog");
    ASSERT_EQ(dialog->getElements().size(), 1u);
    const auto& element = *dialog->getElements()[0];
    EXPECT_EQ(element.getText(), "Forward!");
    EXPECT_EQ(element.getColor(), kTextColour);
    EXPECT_EQ(element.getOpacity(), 255);
    // The size comes from the client's setting when the text is shown, replacing the 24 that a
    // prepared dialog starts with.
    EXPECT_FLOAT_EQ(element.getFontSize(), static_cast<float>(client->fontSize));

    // A portrait the sheets lack keeps the one shown; the text is replaced, not added.
    GameEffect::showDialog(layer, "nobody.gif", "Brannoc", "Hold.", false);
    // The pointers taken above are still good here because the second dialog reuses the same panel
    // and its children.
    EXPECT_EQ(panel->getChildByName<engine::Sprite>("pic")->getPictureName(), "Cmd100.gif");
    ASSERT_EQ(dialog->getElements().size(), 1u);
    EXPECT_EQ(dialog->getElements()[0]->getText(), "Hold.");

    // While a confirmation box is open the arrow does nothing.
    panel->runAction(engine::DelayTime::create(10));
    ClientLogic::holdPump();
    client->inputLocked = true;
    // The panel's position plus the arrow's position inside it gives the point to tap, (676, 85).
    driver.tap(172 + 504, 48 + 37);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(client->messageBusy);
    EXPECT_EQ(panel->getNumberOfRunningActions(), 1u);
    // The lock has to be lifted before the next touch, or the release would be ignored just like
    // the tap above.
    client->inputLocked = false;

    // Only the release closes it: it stops what the panel was running and hides it, kept on the
    // layer for the next dialog.
    driver.touchDown("dialogPanel/arrow");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(client->messageBusy);
    EXPECT_EQ(panel->getNumberOfRunningActions(), 1u);
    driver.touchUp();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(client->messageBusy);
    EXPECT_EQ(panel->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(panel->getParent(), layer);
}
