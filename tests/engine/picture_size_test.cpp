// Picture sizes from PNG and JPEG headers; anything else is size 0.
#include "engine_fixture.h"

#include "engine/picture_size.h"

using namespace engine;

TEST(PictureSize, ReadsPngAndJpegHeaders) {
    EXPECT_EQ(pictureSizeFromBytes(pngHeader(672, 5048)), Size(672, 5048));
    EXPECT_EQ(pictureSizeFromBytes(jpegHeader(800, 480)), Size(800, 480));
}

TEST(PictureSize, BrokenOrForeignBytesGiveSizeZero) {
    std::string png = pngHeader(10, 10);
    std::string jpeg = jpegHeader(10, 10);
    const std::string cases[] = {
        "",
        "GIF89a....",
        png.substr(0, 20),                                  // cut inside IHDR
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
