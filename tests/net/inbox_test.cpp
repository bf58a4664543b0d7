// The inbox between the network thread and the scene: texts in order, and a count of those taken.
#include "net/inbox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Inbox, CountsTheTextsTakenOffItsFrontButNotThoseCleared) {
    Inbox inbox;
    ASSERT_TRUE(inbox.append("a", 1));
    ASSERT_TRUE(inbox.append("b", 1));
    ReceivedText taken;
    ASSERT_TRUE(inbox.take(taken));
    EXPECT_EQ(taken.text, "a");
    // A text landing as one is taken leaves the size as it was; the count still moves.
    ASSERT_TRUE(inbox.append("c", 2));
    EXPECT_EQ(inbox.size(), 2u);
    EXPECT_EQ(inbox.takenCount(), 1u);
    inbox.pop();
    EXPECT_EQ(inbox.takenCount(), 2u);
    inbox.clear();
    EXPECT_FALSE(inbox.take(taken));
    inbox.pop();
    EXPECT_EQ(inbox.takenCount(), 2u);
}

// Both caps hold exactly: a text reaching either is taken, one past it is refused; a text
// leaving by take, pop or clear gives its room back.
TEST(Inbox, TakesTextsUpToEachCapExactlyAndGetsTheRoomBackAsTheyLeave) {
    Inbox counted(InboxCaps{2, 100});
    EXPECT_TRUE(counted.append("a"));
    EXPECT_TRUE(counted.append("b"));
    EXPECT_FALSE(counted.append("c"));
    ReceivedText taken;
    ASSERT_TRUE(counted.take(taken));
    EXPECT_TRUE(counted.append("d"));
    EXPECT_FALSE(counted.append("e"));
    counted.pop();
    EXPECT_TRUE(counted.append("f"));
    counted.clear();
    EXPECT_TRUE(counted.append("g"));
    EXPECT_TRUE(counted.append("h"));
    EXPECT_EQ(counted.size(), 2u);

    Inbox sized(InboxCaps{100, 6});
    EXPECT_TRUE(sized.append("abc"));
    EXPECT_TRUE(sized.append("def")); // exactly 6 bytes
    EXPECT_FALSE(sized.append("g"));
    ASSERT_TRUE(sized.take(taken));
    EXPECT_FALSE(sized.append("wxyz"));
    EXPECT_TRUE(sized.append("xyz"));
    sized.pop();
    EXPECT_TRUE(sized.append("uvw"));
    EXPECT_FALSE(sized.append("t"));
    sized.clear();
    EXPECT_TRUE(sized.append("abcdef"));
    EXPECT_EQ(sized.size(), 1u);
}

TEST(Inbox, TheDefaultCapsAreTenThousandTextsAndSixteenMebibytes) {
    Inbox counted;
    for (int i = 0; i < 10000; ++i) ASSERT_TRUE(counted.append("x")) << i;
    EXPECT_FALSE(counted.append("x"));

    Inbox sized;
    EXPECT_TRUE(sized.append(std::string((16u << 20) - 1, 'x')));
    EXPECT_TRUE(sized.append("y"));
    EXPECT_FALSE(sized.append("z"));
}

} // namespace
