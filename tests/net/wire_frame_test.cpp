// The wire frame: cutting texts into fragments, header checks, joining received fragments.
#include "net/chat_message.h"
#include "net/fragment_stream.h"
#include "net/text_joiner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string wire(const chat_message& fragment) {
    return std::string(fragment.data, fragment.length());
}

chat_message fragmentOf(const std::string& body, char continuation) {
    chat_message fragment;
    fragment.init(body);
    fragment.set_continuation(continuation);
    return fragment;
}

// A text of `size` bytes whose bytes differ from their neighbours, so that a slice taken from
// the wrong place shows.
std::string patterned(std::size_t size) {
    std::string text(size, ' ');
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 23);
    return text;
}

struct SplitCase {
    std::size_t size;
    std::vector<std::string> headers;
    std::string continuations;
};

TEST(FrameSplit, CutsTextsIntoFragmentsOfAtMost1455Bytes) {
    const SplitCase cases[] = {
        {0, {"   0"}, "-"},
        {1, {"   1"}, "-"},
        {1454, {"1454"}, "-"},
        {1455, {"1455"}, "-"},
        {1456, {"1455", "   1"}, "+-"},
        {2909, {"1455", "1454"}, "+-"},
        {2910, {"1455", "1455", "   0"}, "++-"},
        {2911, {"1455", "1455", "   1"}, "++-"},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE("text of " + std::to_string(c.size) + " bytes");
        const std::string text = patterned(c.size);
        std::vector<chat_message> fragments;
        chat_message::split_data(fragments, text);
        ASSERT_EQ(fragments.size(), c.headers.size());
        std::string joined;
        for (std::size_t i = 0; i < fragments.size(); ++i) {
            const chat_message& f = fragments[i];
            EXPECT_EQ(std::string(f.data, 4), c.headers[i]);
            EXPECT_EQ(f.continuation(), c.continuations[i]);
            EXPECT_EQ(f.length(), static_cast<std::size_t>(f.body_length) + 5);
            EXPECT_EQ(wire(f),
                      c.headers[i] + text.substr(i * 1455, f.body_length) + c.continuations[i]);
            joined.append(f.body(), f.body_length);
        }
        EXPECT_EQ(joined, text);
    }
}

TEST(FrameSplit, AppendsToWhatTheVectorHolds) {
    std::vector<chat_message> fragments;
    chat_message::split_data(fragments, "ab");
    chat_message::split_data(fragments, "cd");
    ASSERT_EQ(fragments.size(), 2u);
    EXPECT_EQ(wire(fragments[0]), "   2ab-");
    EXPECT_EQ(wire(fragments[1]), "   2cd-");
}

TEST(FrameSplit, TheMessageNewlineIsPartOfTheLastBody) {
    std::vector<chat_message> fragments;
    chat_message::split_data(fragments, "{\"code\":\"logout\"}\n");
    ASSERT_EQ(fragments.size(), 1u);
    EXPECT_EQ(wire(fragments[0]), "  18{\"code\":\"logout\"}\n-");
}

TEST(FrameInit, TakesAtMostOneBodyAndLeavesTheContinuationByte) {
    chat_message fragment;
    fragment.data[4 + 1455] = '?';
    fragment.init(patterned(5000));
    EXPECT_EQ(fragment.body_length, 1455);
    EXPECT_EQ(std::string(fragment.data, 4), "1455");
    EXPECT_EQ(std::string(fragment.body(), 1455), patterned(1455));
    EXPECT_EQ(fragment.continuation(), '?');
}

struct HeaderCase {
    const char* header;
    bool accepted;
    int length;
};

TEST(FrameHeader, ReadsTheLengthTheWayAtoiDoesAndRefusesWhatIsOutOfRange) {
    const HeaderCase cases[] = {
        {"1455", true, 1455}, {"1456", false, 0},  {"  -1", false, 0}, {"    ", true, 0},
        {"12ab", true, 12},   {"   0", true, 0},   {"  57", true, 57}, {" +12", true, 12},
        {"-000", true, 0},    {"\t\n 9", true, 9}, {"9999", false, 0}, {"-999", false, 0},
        {"ab12", true, 0},    {" 1 2", true, 1},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(std::string("header \"") + c.header + "\"");
        chat_message fragment;
        fragment.body_length = 77;
        std::memcpy(fragment.data, c.header, 4);
        EXPECT_EQ(fragment.decode_header(), c.accepted);
        EXPECT_EQ(fragment.body_length, c.length);
    }
}

TEST(FrameHeader, IgnoresStaleBodyBytesAfterTheFourHeaderBytes) {
    chat_message fragment;
    std::memcpy(fragment.data, "   512345", 9); // "   5", then the body of an earlier fragment
    ASSERT_TRUE(fragment.decode_header());
    EXPECT_EQ(fragment.body_length, 5);
}

TEST(TextJoiner, WaitsForAnEndingFragmentBeforeParsing) {
    TextJoiner joiner;
    EXPECT_EQ(joiner.join(fragmentOf("{\"code\":", '+')), TextJoiner::Result::More);
    EXPECT_EQ(joiner.join(fragmentOf("\"identify\"}\n", '-')), TextJoiner::Result::Complete);
    EXPECT_EQ(joiner.take(), "{\"code\":\"identify\"}\n");
    EXPECT_EQ(joiner.pending(), "");
}

TEST(TextJoiner, JoinsSeveralEndingFragmentsUntilTheWholeParses) {
    TextJoiner joiner;
    EXPECT_EQ(joiner.join(fragmentOf("{\"code\":", '-')), TextJoiner::Result::Pending);
    EXPECT_EQ(joiner.join(fragmentOf("\"identify\"", '-')), TextJoiner::Result::Pending);
    EXPECT_EQ(joiner.join(fragmentOf("}\n", '-')), TextJoiner::Result::Complete);
    EXPECT_EQ(joiner.take(), "{\"code\":\"identify\"}\n");
}

TEST(TextJoiner, AnyContinuationByteButPlusEndsTheText) {
    for (char c : {'-', '*', '\0', 'x'}) {
        TextJoiner joiner;
        EXPECT_EQ(joiner.join(fragmentOf("{}", c)), TextJoiner::Result::Complete) << int(c);
    }
}

TEST(TextJoiner, ReportsOverflowPastItsCap) {
    TextJoiner joiner(10);
    EXPECT_EQ(joiner.join(fragmentOf("{\"a\":", '-')), TextJoiner::Result::Pending);
    EXPECT_EQ(joiner.join(fragmentOf("\"123456", '+')), TextJoiner::Result::Overflow);
}

// A text of exactly the cap is taken; one byte more overflows, for a cap given and for the
// default one.
TEST(TextJoiner, TakesATextOfExactlyItsCapAndOverflowsOneByteOver) {
    for (std::size_t cap : {std::size_t{10}, TextJoiner::kMaxTextBytes}) {
        for (std::size_t size : {cap, cap + 1}) {
            SCOPED_TRACE("cap " + std::to_string(cap) + ", text of " + std::to_string(size));
            const std::string text = "{\"s\":\"" + std::string(size - 9, 'x') + "\"}\n";
            ASSERT_EQ(text.size(), size);
            std::vector<chat_message> fragments;
            chat_message::split_data(fragments, text);
            TextJoiner joiner = cap == TextJoiner::kMaxTextBytes ? TextJoiner() : TextJoiner(cap);
            TextJoiner::Result r = TextJoiner::Result::More;
            for (const chat_message& f : fragments) {
                r = joiner.join(f);
                if (r == TextJoiner::Result::Overflow) break;
            }
            EXPECT_EQ(r, size == cap ? TextJoiner::Result::Complete : TextJoiner::Result::Overflow);
        }
    }
    EXPECT_EQ(TextJoiner::kMaxTextBytes, 256u * 1024);
}

// The reader's work is bounded exactly: a text parsed to exactly the budget is still asked.
TEST(TextJoiner, TheReadersBudgetHoldsExactly) {
    for (std::size_t budget : {std::size_t{8}, std::size_t{7}}) {
        TextJoiner joiner(100, budget);
        EXPECT_EQ(joiner.join(fragmentOf("\"ab", '-')), TextJoiner::Result::Pending); // 3 read
        const TextJoiner::Result r = joiner.join(fragmentOf("\"", '-')); // 4 more: 7 read in all
        EXPECT_EQ(r, TextJoiner::Result::Complete) << budget;
        joiner.take();
    }
    TextJoiner joiner(100, 6);
    EXPECT_EQ(joiner.join(fragmentOf("\"ab", '-')), TextJoiner::Result::Pending);
    EXPECT_EQ(joiner.join(fragmentOf("\"", '-')), TextJoiner::Result::Overflow);
}

// The reader is lenient: bytes after a complete value do not stop a text from parsing.
TEST(TextJoiner, AcceptsWhatTheLenientReaderAccepts) {
    TextJoiner joiner;
    EXPECT_EQ(joiner.join(fragmentOf("{\"a\":1}{\"b\"", '-')), TextJoiner::Result::Complete);
}

// However a text is cut into ending fragments, the reader is asked about it a bounded number
// of times while its first object or array is open, and once more when that has closed.
TEST(TextJoiner, AsksTheReaderABoundedNumberOfTimesHoweverTheTextIsCut) {
    struct Case {
        const char* name;
        std::string head; // sent first, then `pieces` ending fragments of `piece`
        std::string piece;
        int pieces;
        std::string tail; // the last ending fragment
        TextJoiner::Result last;
        std::size_t maxParses;
    };
    const Case cases[] = {
        {"object open until the end", "{\"list\":[", "1,", 500, "2]}", TextJoiner::Result::Complete,
         2},
        {"braces inside strings", "{\"s\":\"", "}]\\\"", 300, "\"}", TextJoiner::Result::Complete,
         2},
        {"braces inside comments", "{/*", "}}", 300, "*/}", TextJoiner::Result::Complete, 2},
        {"broken inside, closed at the end", "{\"a\":\"\\q\"", ",\"b\":1", 300, "}",
         TextJoiner::Result::Dropped, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextJoiner joiner;
        EXPECT_EQ(joiner.join(fragmentOf(c.head, '-')), TextJoiner::Result::Pending);
        for (int i = 0; i < c.pieces; ++i)
            ASSERT_EQ(joiner.join(fragmentOf(c.piece, '-')), TextJoiner::Result::Pending);
        EXPECT_EQ(joiner.join(fragmentOf(c.tail, '-')), c.last);
        EXPECT_LE(joiner.parses(), c.maxParses);
        if (c.last == TextJoiner::Result::Dropped) {
            EXPECT_EQ(joiner.pending(), "");
        }
    }
}

// Refused once its first value has closed, a text can never parse: it goes, and the next
// fragment starts a text of its own.
TEST(TextJoiner, DropsATextThatCanNeverParseAndStartsTheNext) {
    TextJoiner joiner;
    EXPECT_EQ(joiner.join(fragmentOf("{\"a\":x}\n", '-')), TextJoiner::Result::Dropped);
    EXPECT_EQ(joiner.pending(), "");
    EXPECT_EQ(joiner.join(fragmentOf("{}\n", '-')), TextJoiner::Result::Complete);
    EXPECT_EQ(joiner.take(), "{}\n");

    // Its root closes in a later piece; a '+' piece is only appended.
    EXPECT_EQ(joiner.join(fragmentOf("{\"a\":", '-')), TextJoiner::Result::Pending);
    EXPECT_EQ(joiner.join(fragmentOf("[1,", '+')), TextJoiner::Result::More);
    EXPECT_EQ(joiner.join(fragmentOf("x]}", '-')), TextJoiner::Result::Dropped);
    EXPECT_EQ(joiner.join(fragmentOf("{\"b\":1}", '-')), TextJoiner::Result::Complete);
    EXPECT_EQ(joiner.take(), "{\"b\":1}");
}

// Whatever a stray text starts with: once its first value has ended, or it starts with
// nothing a value starts with, a refused text goes and the message after it arrives whole.
// Blanks alone wait and go with the next text.
TEST(TextJoiner, DropsAStrayLineWhateverItStartsWith) {
    const struct {
        std::string stray;
        TextJoiner::Result result;
    } cases[] = {
        {"OK\n", TextJoiner::Result::Dropped},  {"hello world\n", TextJoiner::Result::Dropped},
        {"}\n", TextJoiner::Result::Dropped},   {"trux\n", TextJoiner::Result::Dropped},
        {"-e5\n", TextJoiner::Result::Dropped}, {"\"a\\q\"\n", TextJoiner::Result::Dropped},
        {"\n", TextJoiner::Result::Pending},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stray);
        TextJoiner joiner;
        EXPECT_EQ(joiner.join(fragmentOf(c.stray, '-')), c.result);
        EXPECT_EQ(joiner.join(fragmentOf("{\"code\":\"t\"}\n", '-')), TextJoiner::Result::Complete);
        const std::string kept = c.result == TextJoiner::Result::Pending ? c.stray : "";
        EXPECT_EQ(joiner.take(), kept + "{\"code\":\"t\"}\n");
    }
    // A stray word cut over ending fragments goes once the reader has all its bytes.
    TextJoiner joiner;
    EXPECT_EQ(joiner.join(fragmentOf("t", '-')), TextJoiner::Result::Pending);
    EXPECT_EQ(joiner.join(fragmentOf("ttt", '-')), TextJoiner::Result::Dropped);
    EXPECT_EQ(joiner.join(fragmentOf("{}", '-')), TextJoiner::Result::Complete);
}

// A text whose first value is a number still being read is asked about at each ending
// fragment that brought new bytes, within a budget of reader work; past it the text counts as
// past its cap.
TEST(TextJoiner, ATextWithANumberStillBeingReadIsAskedAgainWithinABudget) {
    TextJoiner joiner(1000, 100);
    EXPECT_EQ(joiner.join(fragmentOf("\"abc", '-')), TextJoiner::Result::Pending);
    EXPECT_EQ(joiner.join(fragmentOf("", '-')), TextJoiner::Result::Pending); // nothing new
    EXPECT_EQ(joiner.parses(), 1u);
    EXPECT_EQ(joiner.join(fragmentOf("d\"", '-')), TextJoiner::Result::Complete);
    EXPECT_EQ(joiner.take(), "\"abcd\"");

    EXPECT_EQ(joiner.join(fragmentOf("1e", '-')), TextJoiner::Result::Pending);
    EXPECT_EQ(joiner.join(fragmentOf("5", '-')), TextJoiner::Result::Complete);
    EXPECT_EQ(joiner.take(), "1e5");

    EXPECT_EQ(joiner.join(fragmentOf(std::string(60, '1'), '-')), TextJoiner::Result::Complete);
    joiner.take();
    TextJoiner::Result r = TextJoiner::Result::Pending;
    // An exponent too large for a double never parses, however long it grows.
    for (int i = 0; i < 20 && r == TextJoiner::Result::Pending; ++i)
        r = joiner.join(fragmentOf(i == 0 ? "1e999" : "9", '-'));
    EXPECT_EQ(r, TextJoiner::Result::Overflow);
}

class Collect : public FragmentStream::Sink {
public:
    void fragment(const chat_message& f) override { fragments.push_back(wire(f)); }
    void text(std::string t) override { texts.push_back(std::move(t)); }
    std::vector<std::string> fragments;
    std::vector<std::string> texts;
};

TEST(FragmentStream, DeliversTwoTextsThatArriveInOnePiece) {
    const std::string bytes = "   3{}\n-   8{\"a\":1}\n-";
    FragmentStream stream;
    Collect sink;
    EXPECT_EQ(stream.feed(bytes.data(), bytes.size(), sink), FragmentStream::State::Open);
    EXPECT_EQ(sink.texts, (std::vector<std::string>{"{}\n", "{\"a\":1}\n"}));
    EXPECT_EQ(sink.fragments, (std::vector<std::string>{"   3{}\n-", "   8{\"a\":1}\n-"}));
}

TEST(FragmentStream, DeliversAFragmentOnlyOnceAllItsBytesArrived) {
    const std::string bytes = "   8{\"a\":1}\n-";
    FragmentStream stream;
    Collect sink;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        stream.feed(&bytes[i], 1, sink);
        EXPECT_TRUE(sink.fragments.empty()) << "after byte " << i;
    }
    stream.feed(&bytes.back(), 1, sink);
    EXPECT_EQ(sink.texts, (std::vector<std::string>{"{\"a\":1}\n"}));
}

TEST(FragmentStream, StopsAtARefusedHeader) {
    const std::string bytes = "   3{}\n-1456   3{}\n-";
    FragmentStream stream;
    Collect sink;
    EXPECT_EQ(stream.feed(bytes.data(), bytes.size(), sink), FragmentStream::State::Refused);
    EXPECT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(stream.feed("   3{}\n-", 8, sink), FragmentStream::State::Refused);
    EXPECT_EQ(sink.texts.size(), 1u);
}

} // namespace
