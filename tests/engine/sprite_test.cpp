// Sprite frames from sheets, sprites of frames and pictures, batches, the animation cache.
#include "engine_fixture.h"

#include "engine/animation_cache.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

using namespace engine;

class Sprites : public EngineTest {
protected:
    SpriteFrameCache& frames() { return *SpriteFrameCache::getInstance(); }
};

TEST_F(Sprites, SheetFramesLoadWithTheirRectanglesAndSizes) {
    writeSheet("icons.plist", {{"star.png", {2, 4, 32, 30}}, {"frame4.png", {40, 0, 64, 64}}});
    EXPECT_FALSE(frames().isSpriteFramesWithFileLoaded("icons.plist"));
    frames().addSpriteFramesWithFile("icons.plist");
    EXPECT_TRUE(frames().isSpriteFramesWithFileLoaded("icons.plist"));
    const SpriteFrame* star = frames().getSpriteFrameByName("star.png");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->rect, Rect(2, 4, 32, 30));
    EXPECT_EQ(star->originalSize, Size(32, 30));
    EXPECT_EQ(star->textureFile, "icons.png");
    EXPECT_EQ(frames().getSpriteFrameByName("absent.png"), nullptr);
}

TEST_F(Sprites, SheetFramesMayGiveNumbersSourceSizesAndATextureName) {
    writeAsset("sheets/role.plist",
               "<plist><dict><key>frames</key><dict>"
               "<key>a.png</key><dict><key>x</key><integer>1</integer><key>y</key><integer>2"
               "</integer><key>width</key><integer>3</integer><key>height</key><integer>4"
               "</integer></dict>"
               "<key>b.png</key><dict><key>frame</key><string>{{0,0},{10,20}}</string>"
               "<key>rotated</key><true/></dict>"
               "<key>c.png</key><dict><key>frame</key><string>{{0,0},{10,20}}</string>"
               "<key>sourceSize</key><string>{12,22}</string></dict>"
               "</dict><key>metadata</key><dict><key>textureFileName</key><string>role_sheet.png"
               "</string></dict></dict></plist>");
    frames().addSpriteFramesWithFile("sheets/role.plist");
    ASSERT_NE(frames().getSpriteFrameByName("a.png"), nullptr);
    EXPECT_EQ(frames().getSpriteFrameByName("a.png")->rect, Rect(1, 2, 3, 4));
    EXPECT_EQ(frames().getSpriteFrameByName("b.png")->originalSize, Size(20, 10));
    EXPECT_EQ(frames().getSpriteFrameByName("c.png")->originalSize, Size(12, 22));
    EXPECT_EQ(frames().getSpriteFrameByName("c.png")->textureFile, "sheets/role_sheet.png");
}

TEST_F(Sprites, MissingOrBrokenSheetAddsNothingAndDoesNotCountAsLoaded) {
    frames().addSpriteFramesWithFile("absent.plist");
    writeAsset("broken.plist", "<plist><dict><key>frames</key><dict><key>a.png");
    frames().addSpriteFramesWithFile("broken.plist");
    EXPECT_FALSE(frames().isSpriteFramesWithFileLoaded("absent.plist"));
    EXPECT_FALSE(frames().isSpriteFramesWithFileLoaded("broken.plist"));
    EXPECT_EQ(frames().getSpriteFrameByName("a.png"), nullptr);
}

TEST_F(Sprites, SpriteTakesItsFramesSizeAndChangesFrameByName) {
    writeSheet("map_units.plist",
               {{"map_units_01_01.png", {0, 0, 48, 48}}, {"map_units_01_02.png", {48, 0, 40, 44}}});
    frames().addSpriteFramesWithFile("map_units.plist");
    auto s = Sprite::createWithSpriteFrameName("map_units_01_01.png");
    EXPECT_EQ(s->getContentSize(), Size(48, 48));
    s->setSpriteFrame("map_units_01_02.png");
    EXPECT_EQ(s->getPictureName(), "map_units_01_02.png");
    EXPECT_EQ(s->getContentSize(), Size(40, 44));
    s->setSpriteFrame("absent.png");
    EXPECT_EQ(s->getPictureName(), "map_units_01_02.png") << "a missing frame changes nothing";
}

TEST_F(Sprites, SpriteOfAPictureFileTakesTheHeadersSize) {
    writePng("faction0.png", 120, 90);
    writeJpeg("faction1.jpg", 640, 360);
    EXPECT_EQ(Sprite::create("faction0.png")->getContentSize(), Size(120, 90));
    EXPECT_EQ(Sprite::create("faction1.jpg")->getContentSize(), Size(640, 360));
}

TEST_F(Sprites, MissingPictureOrFrameGivesAnEmptySprite) {
    for (auto s : {Sprite::create("absent.png"), Sprite::createWithSpriteFrameName("absent.png"),
                   Sprite::create()}) {
        ASSERT_TRUE(s);
        EXPECT_EQ(s->getContentSize(), Size());
    }
}

TEST_F(Sprites, BatchChildrenAreSpritesOfItsPicture) {
    writePng("blue.png", 48, 48);
    auto batch = SpriteBatchNode::create("blue.png", 145);
    auto marker = Sprite::createWithTexture(batch->getTexture());
    batch->addChild(marker, 0, 7);
    EXPECT_EQ(marker->getContentSize(), Size(48, 48));
    EXPECT_EQ(batch->getChildByTag(7), marker.get());
    EXPECT_EQ(SpriteBatchNode::create("absent.png")->getTexture()->getContentSize(), Size());
}

TEST_F(Sprites, AnimationCacheKeepsTheFirstAnimationOfAName) {
    auto& cache = *AnimationCache::getInstance();
    EXPECT_EQ(cache.getAnimation("Inferno"), nullptr);
    SpriteFrame f;
    f.name = "Inferno1.png";
    const SpriteFrame* frame = frames().addSpriteFrame(f);
    cache.addAnimation(Animation::create({frame, nullptr, frame}, 0.08f, 1), "Inferno");
    cache.addAnimation(Animation::create({frame}, 0.12f, 3), "Inferno");
    auto a = cache.getAnimation("Inferno");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->frames.size(), 2u) << "missing frames are left out";
    EXPECT_EQ(a->delay, toTicks(0.08));
    EXPECT_EQ(a->loops, 1);
    EXPECT_EQ(a->getDuration(), toTicks(0.16));
}
