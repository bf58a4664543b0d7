// The application object: the attributes are asked for before the launch, the instance is the
// one made last, and a failed launch is reported.
#include "engine/application.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Recording : public engine::Application {
public:
    explicit Recording(bool launches) : launches_(launches) {}
    void initGLContextAttrs() override {
        calls += "attrs ";
        engine::GLContextAttrs attrs;
        attrs.depthBits = 16;
        setGLContextAttrs(attrs);
    }
    bool applicationDidFinishLaunching() override {
        calls += "launch ";
        return launches_;
    }
    void applicationDidEnterBackground() override { calls += "background "; }
    void applicationWillEnterForeground() override { calls += "foreground "; }
    std::string calls;

private:
    bool launches_;
};

TEST(Application, RunAsksForTheAttributesBeforeLaunching) {
    Recording app(true);
    EXPECT_EQ(engine::Application::getInstance(), &app);
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.calls, "attrs launch ");
    EXPECT_EQ(engine::Application::getGLContextAttrs().depthBits, 16);
    engine::Application::setGLContextAttrs({});
}

TEST(Application, AFailedLaunchIsReportedAndTheInstanceGoesWithTheObject) {
    {
        Recording app(false);
        EXPECT_EQ(app.run(), 1);
    }
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

} // namespace
