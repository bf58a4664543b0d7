// The completeness check: always the lenient reader's answer, found quickly for plain texts.
#include "net/text_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool plain(const std::string& s) {
    return isPlainJsonObject(s.data(), s.data() + s.size());
}
bool reader(const std::string& s) {
    return readerParses(s.data(), s.data() + s.size());
}

struct CheckCase {
    std::string text;
    bool plain;  // recognised without the reader
    bool parses; // the reader's answer
};

TEST(TextCheck, AnswersAsTheReaderDoes) {
    const CheckCase cases[] = {
        {"{\"code\":\"identify\"}\n", true, true},
        {" \t{ \"a\" : [1, -2, 0, true, false, null, {}, []], \"b\": {\"c\": \"\\n\\u00e9\"} }\r\n",
         true, true},
        {"{\"big\":999999999999999999}", true, true},
        {"{\"big\":1000000000000000000}", false, true}, // 19 digits: left to the reader
        {"{\"a\":01}", false, true},
        {"{\"s\":\"\\u0afA\\uF9fa\"}", true, true}, // every end of the hex digits
        {"{\"s\":\"\\u00g0\"}", false, false},
        {"{\"s\":\"\\u00`0\"}", false, false},
        {"{\"s\":\"\\u00G0\"}", false, false},
        {"{\"s\":\"\\u00@0\"}", false, false},
        {"{\"s\":\"\\uD7FF\"}", true, true},
        {"{\"s\":\"\\uDBFF\"}", false, false}, // the last first half of a pair
        {"{\"s\":\"\\uDC00\"}", true, true},
        {"{\"s\":\"\\ud83d\\ude00\"}", false, true}, // surrogate pairs: left to the reader
        {"{\"a\":1}{\"b\"", false, true},            // trailing bytes after a value
        {"{\"a\":1} // note\n", false, true},
        {"{\"a\":012}", false, true},
        {"{\"a\":1.5}", false, true},
        {"{\"\":1,}", false, true},
        {"{\"a\":\"x\ty\"}", false, true}, // a raw control character inside a string
        {"[1,2]", false, true},            // not an object
        {"{\"a\":1e400}", false, false},
        {"{\"a\":tru}", false, false},
        {"{\"a\":\"\\ud800\"}", false, false},
        {"{\"code\":", false, false},
        {"{\"a\":\"\\q\"}", false, false},
        {"", false, false},
        {"  \n", false, false},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(plain(c.text), c.plain);
        EXPECT_EQ(reader(c.text), c.parses);
        EXPECT_EQ(textParses(c.text), c.parses);
    }
}

TEST(TextCheck, DeepNestingIsNoMessageAndDoesNotThrow) {
    const std::string deep = "{\"a\":" + std::string(5000, '[') + std::string(5000, ']') + "}";
    EXPECT_FALSE(plain(deep));
    EXPECT_NO_THROW(EXPECT_FALSE(textParses(deep)));
}

TEST(TextCheck, NestingWithinTheLimitIsPlain) {
    const std::string nested = "{\"a\":" + std::string(60, '[') + std::string(60, ']') + "}";
    EXPECT_TRUE(plain(nested));
    EXPECT_TRUE(reader(nested));
    // Depths 0 (the root) to 64, in arrays and in objects; one more is left to the reader.
    for (int levels : {65, 66}) {
        const std::string arrays =
            "{\"a\":" + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
        std::string objects;
        for (int i = 0; i < levels; ++i) objects += i + 1 < levels ? "{\"a\":" : "{";
        objects += std::string(levels, '}');
        EXPECT_EQ(plain(arrays), levels == 65) << levels;
        EXPECT_EQ(plain(objects), levels == 65) << levels;
        EXPECT_TRUE(reader(arrays));
        EXPECT_TRUE(reader(objects));
    }
}

} // namespace
