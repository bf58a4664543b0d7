// dump(): one indented line a node with kind, name, tag, z, position, size, visibility, detail.
#include "engine_fixture.h"

#include "engine/dump.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"

using namespace engine;

// Builds a small tree of layer, sprite and label and compares its dump with the exact text, so a
// change of spacing or field order shows up here.
class Dump : public EngineTest {};

TEST_F(Dump, ListsTheSubtreeOneNodeALine) {
    SpriteFrame f;
    f.name = "cursor.png";
    f.originalSize = {48, 48};
    // Registering the frame by hand gives the sprite its 48 by 48 size without loading a sheet.
    SpriteFrameCache::getInstance()->addSpriteFrame(f);
    auto layer = Layer::create();
    layer->setName("layer");
    auto cursor = Sprite::createWithSpriteFrameName("cursor.png");
    cursor->setPosition(12.5f, 34);
    layer->addChild(cursor, 50, "cursor");
    auto hp = Label::createWithSystemFont("18", "", 10);
    hp->setVisible(false);
    cursor->addChild(hp, 10, 18);
    // Depth adds two spaces a level, and whole numbers print without decimals: 12.5 but 34.
    EXPECT_EQ(dump(layer), "Layer \"layer\" tag=-1 z=0 pos=(0,0) size=(800,480) visible\n"
                           "  Sprite \"cursor\" tag=-1 z=50 pos=(12.5,34) size=(48,48) visible "
                           "frame=\"cursor.png\"\n"
                           "    Label tag=18 z=10 pos=(0,0) size=(10,10) hidden text=\"18\"\n");
    EXPECT_EQ(dump(nullptr), "");
}
