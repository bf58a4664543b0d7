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
}

} // namespace
