// The widget and touch tests' fixture: a driver on the asset pack, a running scene with one layer,
// and widgets that log the phases their touches reach them with.
#pragma once

#include "tools/harness/engine_driver.h"

#include "engine/scene.h"
#include "engine/ui_button.h"
#include "engine/ui_layout.h"
#include "engine/ui_slider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override;

    // A nine-slice button of the size centred at the point, added to the parent, that logs
    // "<name> <phase>" for each phase it gets.
    engine::Button* addButton(engine::Node* parent, const std::string& name, engine::Vec2 centre,
                              engine::Size size, int z = 0);
    // A nine-slice slider of the size centred at the point, added to the parent.
    engine::Slider* addSlider(engine::Node* parent, const std::string& name, engine::Vec2 centre,
                              engine::Size size);
    // A panel of the size with its lower-left corner at the point.
    engine::Layout* addPanel(engine::Node* parent, const std::string& name, engine::Vec2 at,
                             engine::Size size, int z = 0);
    // Makes the widget log its phases as addButton's do.
    void logTouches(engine::Widget* widget);

    harness::EngineDriver driver;
    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;
    std::vector<std::string> log;
};

const char* phaseName(engine::TouchPhase phase);
