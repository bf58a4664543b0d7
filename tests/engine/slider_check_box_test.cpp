// Sliders and check boxes: a user's touch changes them and fires their events; code does not.
#include "widget_fixture.h"

#include "engine/ui_check_box.h"
#include "engine/ui_slider.h"

using namespace engine;
using Log = std::vector<std::string>;

TEST_F(WidgetTest, SliderTakesItsPercentFromTheFingerAndFiresOnChange) {
    Slider* s = addSlider(layer, "slider", {221, 48}, {250, 19}); // the bar spans x 96 to 346
    s->addEventListener([&](Widget* sender, Slider::EventType) {
        log.push_back("percent " + std::to_string(static_cast<Slider*>(sender)->getPercent()));
    });

    s->setPercent(140);
    EXPECT_EQ(s->getPercent(), 100);
    s->setPercent(-3);
    EXPECT_EQ(s->getPercent(), 0);
    EXPECT_TRUE(log.empty());

    driver.tap(221, 48);
    driver.tap(221, 50); // the same percent: no event
    driver.drag({96, 48}, {400, 48}, 2);
    EXPECT_EQ(log, (Log{"percent 50", "percent 0", "percent 61", "percent 100"}));
}

TEST_F(WidgetTest, CheckBoxTogglesOnReleaseAfterTheTouchCallback) {
    auto box = CheckBox::create("check_box_normal.png", "check_box_normal_press.png",
                                "check_box_active.png", "check_box_normal_disable.png",
                                "check_box_active_disable.png", PictureSource::Frame);
    EXPECT_EQ(box->getContentSize(), Size(0, 0));
    box->setContentSize({40, 40});
    box->setPosition(96, 336);
    box->setName("vibrate");
    logTouches(box.get());
    box->addEventListener([this](Widget*, CheckBox::EventType type) {
        log.push_back(type == CheckBox::EventType::Selected ? "selected" : "unselected");
    });
    layer->addChild(box);

    box->setSelected(true);
    EXPECT_TRUE(log.empty());
    driver.tap(96, 336);
    EXPECT_FALSE(box->isSelected());
    driver.drag({96, 336}, {300, 300}, 1); // released elsewhere: unchanged
    EXPECT_FALSE(box->isSelected());
    driver.tap(100, 340);
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(log,
              (Log{"vibrate began", "vibrate ended", "unselected", "vibrate began", "vibrate moved",
                   "vibrate cancelled", "vibrate began", "vibrate ended", "selected"}));
}

TEST_F(WidgetTest, ACheckBoxItsOwnCallbackRemovedDoesNotToggle) {
    auto box = CheckBox::create();
    box->setContentSize({40, 40});
    box->setPosition(96, 336);
    box->addTouchEventListener([this](Widget* sender, TouchPhase phase) {
        log.push_back(phaseName(phase));
        if (phase == TouchPhase::Ended) sender->removeFromParent();
    });
    box->addEventListener([this](Widget*, CheckBox::EventType) { log.push_back("toggled"); });
    layer->addChild(box);

    driver.tap(96, 336);
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(log, (Log{"began", "ended"}));
}
