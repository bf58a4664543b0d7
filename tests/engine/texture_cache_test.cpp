// Background texture loads: one completion a frame, in request order, held back on request.
#include "engine_fixture.h"

#include "engine/texture_cache.h"

using namespace engine;

// Queues picture loads and steps the director to see on which frame each one calls back. Every
// request appends its file name and the texture's size to a shared list, so that list shows both
// the order and the number of completions.
class TextureLoads : public EngineTest {
protected:
    TextureCache& cache() { return *TextureCache::getInstance(); }
    std::vector<std::pair<std::string, Size>> done;
    void request(const std::string& file) {
        cache().addImageAsync(file, [this, file](Texture2D* t) {
            done.push_back({file, t->getContentSize()});
        });
    }
};

TEST_F(TextureLoads, CompleteOneAFrameInRequestOrder) {
    writePng("map_units.png", 256, 128);
    writePng("background.png", 64, 64);
    request("map_units.png");
    request("background.png");
    // A file asked for twice still gets a callback for each request, in its own place in the
    // queue.
    request("map_units.png");
    EXPECT_TRUE(done.empty()) << "nothing completes before a frame";
    director().step();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].first, "map_units.png");
    EXPECT_EQ(done[0].second, Size(256, 128));
    director().step();
    director().step();
    // Four steps for three requests: the spare frame shows that no completion is repeated.
    director().step();
    ASSERT_EQ(done.size(), 3u);
    EXPECT_EQ(done[1].first, "background.png");
    EXPECT_EQ(done[2].first, "map_units.png");
}

TEST_F(TextureLoads, HeldLoadsWaitAndThenCompleteInOrder) {
    cache().setHoldLoads(true);
    for (int i = 0; i < 8; ++i) request("sheet" + std::to_string(i) + ".png");
    director().runFor(1.0);
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(cache().getPendingLoadCount(), 8u);
    cache().setHoldLoads(false);
    // Eight frames of 1/60 s are just enough for eight loads at one a frame.
    director().runFor(8.0 / 60);
    ASSERT_EQ(done.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(done[i].first, "sheet" + std::to_string(i) + ".png");
}

TEST_F(TextureLoads, LoadAskedForDuringAFrameCompletesOnALaterFrame) {
    // The request is made inside a frame, so the step that runs it must not complete it; the next
    // one does.
    director().runOnEngineThread([this] { request("icons.png"); });
    director().step();
    EXPECT_TRUE(done.empty());
    director().step();
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(TextureLoads, MissingPictureCompletesWithAnEmptyTexture) {
    request("absent.png");
    director().step();
    ASSERT_EQ(done.size(), 1u);
    // The callback reads the size through its pointer, so even a missing file has to deliver a
    // texture object.
    EXPECT_EQ(done[0].second, Size());
    EXPECT_TRUE(cache().getTextureForKey("absent.png")->isEmpty());
}
