// The inbox between the network thread and the scene: texts in order, and a count of those taken.
#include "net/inbox.h"

#include <gtest/gtest.h>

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

} // namespace
