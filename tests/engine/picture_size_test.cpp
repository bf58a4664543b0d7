// Picture sizes from PNG and JPEG headers; anything else is size 0.
#include "engine_fixture.h"

#include "engine/picture_size.h"

using namespace engine;

TEST(PictureSize, ReadsPngAndJpegHeaders) {
    EXPECT_EQ(pictureSizeFromBytes(pngHeader(672, 5048)), Size(672, 5048));
    EXPECT_EQ(pictureSizeFromBytes(jpegHeader(800, 480)), Size(800, 480));
    // The largest size each way, and headers cut right after the size.
    EXPECT_EQ(pictureSizeFromBytes(pngHeader(0x7FFFFFFFu, 1)), Size(2147483647.0f, 1));
    EXPECT_EQ(pictureSizeFromBytes(pngHeader(1, 0x7FFFFFFFu)), Size(1, 2147483647.0f));
    EXPECT_EQ(pictureSizeFromBytes(pngHeader(10, 10).substr(0, 24)), Size(10, 10));
    EXPECT_EQ(pictureSizeFromBytes(jpegHeader(10, 10).substr(0, 29)), Size(10, 10));
}

// Every start-of-frame marker, C0 to CF but for C4, C8 and CC, carries the size; the markers
// without a length (D0 to D7) and an empty segment (length 2) are passed over.
TEST(PictureSize, JpegMarkersAtTheEndsOfTheirRanges) {
    const std::string jpeg = jpegHeader(12, 34);
    const std::size_t frame = 21; // the frame marker's byte
    ASSERT_EQ(static_cast<std::uint8_t>(jpeg[frame]), 0xC0);
    const std::pair<int, bool> frames[] = {
        {0xC0, true}, {0xC1, true},  {0xCF, true},  {0xC3, true},  {0xC5, true},  {0xCB, true},
        {0xCD, true}, {0xC4, false}, {0xC8, false}, {0xCC, false}, {0xBF, false}, {0xD0, false}};
    for (auto [marker, sized] : frames) {
        std::string bytes = jpeg;
        bytes[frame] = static_cast<char>(marker);
        EXPECT_EQ(pictureSizeFromBytes(bytes), sized ? Size(12, 34) : Size()) << marker;
    }
    const std::string passedOver[] = {std::string("\xFF\xD0", 2), std::string("\xFF\xD7", 2),
                                      std::string("\xFF\xE1\x00\x02", 4)};
    for (const std::string& inserted : passedOver) {
        std::string bytes = jpeg;
        bytes.insert(2, inserted);
        EXPECT_EQ(pictureSizeFromBytes(bytes), Size(12, 34)) << inserted.size();
    }
}

TEST(PictureSize, BrokenOrForeignBytesGiveSizeZero) {
    std::string png = pngHeader(10, 10);
    std::string jpeg = jpegHeader(10, 10);
    const std::string cases[] = {
        "",
        "GIF89a....",
        png.substr(0, 20), // cut inside IHDR
        png.substr(0, 23),
        jpeg.substr(0, 10),                                 // cut inside APP0
        jpeg.substr(0, 28),                                 // cut inside the frame header
        std::string("\xFF\xD8\xFF\xE0\x00\x01", 6),         // a segment length below 2
        std::string("\xFF\xD8\xFF\xDA\x00\x04\x00\x00", 8), // scan before any frame
        pngHeader(0, 10),                                   // sizes a picture cannot have
        pngHeader(10, 0),
        pngHeader(0x80000000u, 10),
        pngHeader(10, 0xFFFFFFFFu),
        jpegHeader(0, 10),
        jpegHeader(10, 0),
    };
    for (const auto& bytes : cases) EXPECT_EQ(pictureSizeFromBytes(bytes), Size()) << bytes.size();
}

class PictureFiles : public EngineTest {};

TEST_F(PictureFiles, MissingFileHasSizeZero) {
    EXPECT_EQ(pictureSizeOfFile("absent.png"), Size());
    writeJpeg("faction2.jpg", 300, 200);
    EXPECT_EQ(pictureSizeOfFile("faction2.jpg"), Size(300, 200));
}
