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
        // Once ended, nothing that follows changes the reader's answer.
        if (c.state == State::Closed) {
            EXPECT_EQ(textParses(c.text + "{}\n"), textParses(c.text));
            EXPECT_EQ(textParses(c.text + "5"), textParses(c.text));
        }
    }
}

} // namespace
