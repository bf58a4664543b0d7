// Labels: text get and set, and widths from .fnt metrics or the code-point rule.
#include "engine_fixture.h"

#include "engine/bitmap_font.h"
#include "engine/label.h"

using namespace engine;

class Labels : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        writeAsset("fonts/futura-48.fnt",
                   "info face=\"Futura\" size=48 bold=0\r\n"
                   "common lineHeight=58 base=46 scaleW=512 scaleH=512 pages=1\r\n"
                   "page id=0 file=\"futura-48.png\"\r\n"
                   "chars count=3\r\n"
                   "char id=49   x=0 y=0 width=20 height=40 xoffset=0 yoffset=0 xadvance=26\r\n"
                   "char id=50   x=20 y=0 width=20 height=40 xoffset=0 yoffset=0 xadvance=28\r\n"
                   "char id=32   x=40 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=12\r\n");
    }
};

TEST_F(Labels, BitmapFontWidthComesFromTheGlyphAdvances) {
    auto hp = Label::createWithBMFont("fonts/futura-48.fnt", "12");
    EXPECT_EQ(hp->getFontKind(), Label::FontKind::Bitmap);
    // The advances 26 and 28 add up to 54, not the glyph widths of 20; the height is the
    // lineHeight, 58.
    EXPECT_EQ(hp->getContentSize(), Size(54, 58));
    hp->setString("1 1");
    EXPECT_EQ(hp->getString(), "1 1");
    // The space counts with its own advance: 26 + 12 + 26.
    EXPECT_EQ(hp->getContentSize().width, 64);
    hp->setString("1x"); // no glyph for 'x': half the font size
    // 26 for the 1 plus 24 for the unknown glyph.
    EXPECT_EQ(hp->getContentSize().width, 50);
    hp->setString("12\n1");
    // The widest line gives the width, and two lines of 58 give 116.
    EXPECT_EQ(hp->getContentSize(), Size(54, 116));
    hp->setString("");
    // Empty text has no height either, not one line's worth.
    EXPECT_EQ(hp->getContentSize(), Size());
}

TEST_F(Labels, OtherFontsMeasureCodePointsTimesSizeTimesHalf) {
    auto status = Label::createWithTTF("Unconnected", "fonts/Marker Felt.ttf", 24);
    // Eleven letters at half of 24 each; the height is the font size.
    EXPECT_EQ(status->getContentSize(), Size(11 * 12, 24));
    auto longer = Label::createWithSystemFont("Unconnected!", "Arial", 24);
    EXPECT_GT(longer->getContentSize().width, status->getContentSize().width);
    // "Zürich" is six code points in seven bytes.
    EXPECT_EQ(Label::createWithSystemFont("Z\xC3\xBCrich", "", 10)->getContentSize().width, 30);
    EXPECT_EQ(countCodePoints("\xE6\x97\xA5\xE6\x9C\xAC"), 2u);
    // FF cannot start a sequence, and C3 lacks the byte that should follow it.
    EXPECT_EQ(countCodePoints("\xFF\xC3"), 2u) << "bad bytes count one each";
}

TEST_F(Labels, MissingFontFileFallsBackWithoutFailing) {
    auto l = Label::createWithBMFont("fonts/absent.fnt", "99");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->getString(), "99");
    // Without metrics the size stays zero, although the text is kept.
    EXPECT_EQ(l->getContentSize(), Size());
}

TEST(BitmapFont, UnknownLinesAreSkipped) {
    BitmapFont f = parseBitmapFont("garbage\nchar id=65 xadvance=9\nkernings count=0\n"
                                   "char id=444444444444449 xadvance=1\nchar id=-3 xadvance=1\n");
    // Only the line for id 65 yields a glyph, so two of them measure 9 + 9.
    EXPECT_EQ(f.lineWidth("AA"), 18);
    EXPECT_EQ(f.advances.size(), 1u) << "ids that are no code points are skipped";
}
