// Fitting the 800 x 480 design area onto frames of several shapes with the two policies.
#include "engine_fixture.h"

#include "engine/window_view.h"

using namespace engine;

namespace {

// The launch's rule: stretch when width / height > 1.44, else show whole.
ResolutionPolicy policyFor(Size frame) {
    // The comparison is strict, so a ratio of exactly 1.44 is shown whole: 720 / 500 rounds to the
    // same float as 1.44f.
    return frame.width / frame.height > 1.44f ? ResolutionPolicy::ExactFit
                                              : ResolutionPolicy::ShowAll;
}

} // namespace

TEST(WindowView, FitsTheDesignAreaByPolicy) {
    struct Case {
        Size frame;
        ResolutionPolicy policy;
        float scaleX, scaleY;
        // In frame pixels. ShowAll takes the smaller of the two ratios: for 1024 x 768 these are
        // 1.28 and 1.6, so the height is 480 * 1.28 = 614.4 and each border (768 - 614.4) / 2 =
        // 76.8.
        Rect viewport;
    } cases[] = {
        // 1.78: stretched to fill the frame exactly.
        {{1280, 720}, ResolutionPolicy::ExactFit, 1.6f, 1.5f, {0, 0, 1280, 720}},
        // 1.33: shown whole, borders above and below.
        {{1024, 768}, ResolutionPolicy::ShowAll, 1.28f, 1.28f, {0, 76.8f, 1024, 614.4f}},
        // exactly 1.44: shown whole, borders above and below.
        {{720, 500}, ResolutionPolicy::ShowAll, 0.9f, 0.9f, {0, 34, 720, 432}},
    };
    for (const auto& c : cases) {
        auto view = WindowView::create("Varnhold");
        view->setFrameSize(c.frame.width, c.frame.height);
        // Ties the table to the launch's rule: a row whose policy the rule would not choose stops
        // the test.
        ASSERT_EQ(policyFor(c.frame), c.policy) << c.frame.width;
        view->setDesignResolutionSize(800, 480, c.policy);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scaleX) << c.frame.width;
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scaleY) << c.frame.width;
        Rect v = view->getViewportRect();
        EXPECT_NEAR(v.origin.x, c.viewport.origin.x, 1e-3) << c.frame.width;
        EXPECT_NEAR(v.origin.y, c.viewport.origin.y, 1e-3) << c.frame.width;
        EXPECT_NEAR(v.size.width, c.viewport.size.width, 1e-3) << c.frame.width;
        EXPECT_NEAR(v.size.height, c.viewport.size.height, 1e-3) << c.frame.width;
        // Neither policy crops, so the whole design area stays visible from the origin.
        EXPECT_EQ(view->getVisibleSize(), Size(800, 480));
        EXPECT_EQ(view->getVisibleOrigin(), Vec2());
    }
}

TEST(WindowView, ChangingTheFrameRefitsTheDesignArea) {
    auto view = WindowView::create("Varnhold");
    view->setDesignResolutionSize(800, 480, ResolutionPolicy::ShowAll);
    // The frame changes after the policy is set, the reverse of the order above. Both ratios are
    // 2, so there are no borders.
    view->setFrameSize(1600, 960);
    EXPECT_FLOAT_EQ(view->getScaleX(), 2.0f);
    EXPECT_EQ(view->getViewportRect(), Rect(0, 0, 1600, 960));
}

class DirectorView : public EngineTest {};

TEST_F(DirectorView, VisibleSizeComesFromTheView) {
    EXPECT_EQ(director().getOpenGLView(), nullptr);
    // With no view set, the director falls back to 800 x 480.
    EXPECT_EQ(director().getVisibleSize(), Size(800, 480));
    auto view = WindowView::create("Varnhold");
    // A size unlike the fallback, so the checks below can pass only if it comes from the view.
    view->setDesignResolutionSize(1024, 768, ResolutionPolicy::ShowAll);
    // Ownership moves to the director, so the title is read back through it.
    director().setOpenGLView(std::move(view));
    EXPECT_EQ(director().getOpenGLView()->getTitle(), "Varnhold");
    EXPECT_EQ(director().getVisibleSize(), Size(1024, 768));
    // A new scene takes the visible size in force when it is created.
    EXPECT_EQ(Scene::create()->getContentSize(), Size(1024, 768));
}
