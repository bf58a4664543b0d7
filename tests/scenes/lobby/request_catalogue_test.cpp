// The check of sent texts against the request catalogue: what it lets through and what it
// refuses, so that the whole battles and the pump's fuzz target cannot pass on a check that
// refuses nothing.
#include "tools/harness/request_catalogue.h"

#include <gtest/gtest.h>

namespace {

TEST(RequestCatalogue, TakesExactlyTheRequestsOfTheGameAndSaysWhyNot) {
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"{\"code\":\"move\",\"move_to\":5,\"tag\":101}\n", ""},
        {"{\"code\":\"taking_turn\"}\n", ""},
        {"{\"code\":\"casting_mac\",\"magic_num\":3,\"move_to\":5,\"tag\":101,\"target\":7}\n", ""},
        {"{\"code\":\"casting_mac\",\"magic_num\":9,\"move_to\":5,\"tag\":101,\"target\":7,"
         "\"tel_tag\":102}\n",
         ""},
        // Only a teleport carries "tel_tag", and a teleport always does.
        {"{\"code\":\"casting_mac\",\"magic_num\":9,\"move_to\":5,\"tag\":101,\"target\":7}\n",
         "other members than its own"},
        {"{\"code\":\"casting_mac\",\"magic_num\":9,\"move_to\":5,\"tag\":101,\"target\":7,"
         "\"x\":102}\n",
         "no \"tel_tag\""},
        {"{\"code\":\"casting_mac\",\"magic_num\":3,\"move_to\":5,\"tag\":101,\"target\":7,"
         "\"tel_tag\":102}\n",
         "other members than its own"},
        {"{\"code\":\"move\",\"tag\":101}\n", "other members than its own"},
        {"{\"code\":\"move\",\"move_to\":5,\"tag\":101,\"x\":1}\n", "other members than its own"},
        {"{\"code\":\"move\",\"move_to\":5,\"x\":101}\n", "no \"tag\""},
        {"{\"code\":\"move\",\"move_to\":\"5\",\"tag\":101}\n", "\"move_to\" of the wrong type"},
        {"{\"code\":\"move\",\"tag\":101,\"move_to\":5}\n", "not compact with sorted members"},
        {"{\"code\":\"move\",\"move_to\":5,\"tag\":101}", "not compact with sorted members"},
        {"{\"code\":\"dance\"}\n", "no such request"},
        {"{\"code\":5}\n", "no code"},
        {"[1]\n", "not a JSON object"},
        {"{\"code\":", "not a JSON object"},
    };
    for (const auto& c : cases) EXPECT_EQ(harness::requestFault(c.text), c.fault) << c.text;
    EXPECT_EQ(harness::requestFaults({"{\"code\":\"logout\"}\n", "{\"code\":\"dance\"}\n"}),
              std::vector<std::string>{"no such request: {\"code\":\"dance\"}\n"});
}

} // namespace
