// Following a growing text to the end of its first value, as the reader cuts it.
#include "net/first_value.h"
#include "net/text_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using State = FirstValue::State;

TEST(FirstValue, TellsWhetherTheFirstValueHasEndedAsTheReaderSeesIt) {
    const struct {
        std::string text;
        State state;
        std::string parsesWith = ""; // for a text left open: bytes after which the reader takes it
    } cases[] = {
        {"", State::Open},
        {" \n\t", State::Open},
        {"// a line\n/* a block */", State::Open},
        {"  {\"a\":[1,2]", State::Open},
        {"{\"a\":[1,2]}", State::Closed},
        {"{\"a\":\"}\"", State::Open},
        {"{\"a\":\"\\\"}\"", State::Open},
        {"[/* ] */", State::Open},
        {"[// ]\n]", State::Closed},
        {"[1]/*", State::Closed},
        // A string: open to its closing quote.
        {"\"te", State::Open},
        {"\"te\\\"", State::Open},
        {"\"text\"", State::Closed},
        // A number: read while it may go on, ended by any byte that cannot.
        {"12", State::Unknown},
        {"-", State::Unknown},
        {"1.5e", State::Unknown},
        {"1e-", State::Unknown},
        {"12 ", State::Closed},
        {"-x", State::Closed},
        {"1.5.", State::Closed},
        {"1e+5e", State::Closed},
        // true, false, null: compared once all their bytes are there.
        {"tru", State::Unknown},
        {"fals", State::Unknown},
        {"trux", State::Closed},
        {"nul\n", State::Closed},
        {"falsey", State::Closed},
        // Nothing a value starts with: plain words, a stray bracket, a bad comment.
        {"OK", State::Closed},
        {"hello world\n", State::Closed},
        {"}", State::Closed},
        {"]\n", State::Closed},
        {":", State::Closed},
        {".5", State::Closed},
        {std::string(1, '\0'), State::Closed},
        {"/x", State::Closed},
        // Inside an object or array, a byte the reader cannot take where it stands.
        {"{x", State::Closed},
        {"[x", State::Closed},
        {"{\"code\": broken", State::Closed},
        {"[1,,", State::Closed},
        {"[1,]", State::Closed},
        {"[/**/]", State::Closed},
        {"[1 2", State::Closed},
        {"[1x", State::Closed},
        {"[1-", State::Closed},
        {"[tx", State::Closed},
        {"{\"a\":nulx", State::Closed},
        {"[true1", State::Closed},
        {"{1", State::Closed},
        {"{\"a\" 1", State::Closed},
        {"{\"a\"/**/:1}", State::Closed},
        {"{\"a\":}", State::Closed},
        {"{\"a\":1 \"b\"", State::Closed},
        {"[1/x", State::Closed},
        {"[[]]]", State::Closed},
        {"[}", State::Closed},
        {std::string("[1,\0", 4), State::Closed},
        // ...but a word or number cut off at the end, and what the reader passes over, wait.
        {"[tru", State::Open, "e]"},
        {"{\"a\":fals", State::Open, "e}"},
        {"[-", State::Open, "]"},
        {"[1.5e", State::Open, "3]"},
        {"[ ", State::Open, "]"},
        {"{\"\":1,", State::Open, "}"},
        {"[1/**/", State::Open, ",2]"},
        {"{\"a\":1/**/x", State::Open, "\"b\":2}"},
        {"{\"a\":1/**/t", State::Open, "\"b\":2}"},
        {"{\"a\":1/**//x", State::Open, "\"b\":2}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FirstValue whole;
        EXPECT_EQ(whole.follow(c.text), c.state);
        // Fed a byte at a time, the same answer.
        FirstValue grown;
        std::string text;
        for (char ch : c.text) {
            text += ch;
            grown.follow(text);
        }
        EXPECT_EQ(grown.follow(text), c.state);
        if (c.state == State::Open) {
            EXPECT_FALSE(textParses(c.text));
            if (!c.parsesWith.empty()) {
                EXPECT_TRUE(textParses(c.text + c.parsesWith));
            }
        }
        // Once ended, nothing that follows changes the reader's answer.
        if (c.state == State::Closed) {
            EXPECT_EQ(textParses(c.text + "{}\n"), textParses(c.text));
            EXPECT_EQ(textParses(c.text + "5"), textParses(c.text));
        }
    }
}

} // namespace
