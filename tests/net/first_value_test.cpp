// Following a growing text to the end of its first object or array, as the reader cuts it.
#include "net/first_value.h"
#include "net/text_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using State = FirstValue::State;

TEST(FirstValue, TellsWhetherTheRootHasClosedAsTheReaderSeesIt) {
    const struct {
        std::string text;
        State state;
    } cases[] = {
        {"", State::Open},
        {"  {\"a\":[1,2]", State::Open},
        {"{\"a\":[1,2]}", State::Closed},
        {"{\"a\":\"}\"", State::Open},
        {"{\"a\":\"\\\"}\"", State::Open},
        {"[/* ] */", State::Open},
        {"[// ]\n]", State::Closed},
        {"[1]/*", State::Closed},
        {"\"text\"", State::Unknown},
        {"12", State::Unknown},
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
        }
    }
}

} // namespace
