// The widget and touch tests' fixture.
#include "widget_fixture.h"

using namespace engine;

const char* phaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "began";
    case TouchPhase::Moved:
        return "moved";
    case TouchPhase::Ended:
        return "ended";
    case TouchPhase::Cancelled:
        return "cancelled";
    }
    // Reached only by a value outside the four cases. With no default label, a compiler that warns
    // about enums can point out a phase the switch lacks.
    return "?";
}

void WidgetTest::SetUp() {
    auto s = Scene::create();
    auto l = Layer::create();
    // The raw pointers stay usable only as long as the scene keeps the layer and the driver keeps
    // the scene.
    scene = s.get();
    layer = l.get();
    s->addChild(l);
    driver.runScene(s);
}

void WidgetTest::logTouches(Widget* widget) {
    widget->addTouchEventListener([this](Widget* sender, TouchPhase phase) {
        // The name is read when a touch arrives, so addButton may register this before addChild
        // names the button. The lambda holds the fixture, whose log must outlive the listener.
        log.push_back(sender->getName() + " " + phaseName(phase));
    });
}

Button* WidgetTest::addButton(Node* parent, const std::string& name, Vec2 centre, Size size,
                              int z) {
    auto b = Button::create();
    // Without nine-slice a button keeps its picture's size, whatever size is set.
    b->setScale9Enabled(true);
    b->setContentSize(size);
    b->setPosition(centre);
    logTouches(b);
    parent->addChild(b, z, name);
    return b.get();
}

Slider* WidgetTest::addSlider(Node* parent, const std::string& name, Vec2 centre, Size size) {
    auto s = Slider::create();
    s->setScale9Enabled(true);
    s->setContentSize(size);
    s->setPosition(centre);
    parent->addChild(s, 0, name);
    return s.get();
}

Layout* WidgetTest::addPanel(Node* parent, const std::string& name, Vec2 at, Size size, int z) {
    auto p = Layout::create();
    p->setContentSize(size);
    p->setPosition(at);
    parent->addChild(p, z, name);
    return p.get();
}
