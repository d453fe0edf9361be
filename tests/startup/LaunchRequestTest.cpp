// LaunchRequestTest.cpp: the launch socket's bytes: what the bar takes as a request and the client as an
// answer.
#include "platform/instance/LaunchRequest.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace mastline {
namespace {

TEST(LaunchRequest, OnlyOneLineOfOneToThreeDigitsIsARequest)
{
    struct Case {
        std::string Bytes;
        std::optional<int> Number;
    };
    const std::vector<Case> cases {
        {"1\n", 1},
        {"15\n", 15},
        {"99\n", 99},
        {"999\n", 999},
        {"0\n", 0},   // asked for; the bar says it is out of range
        {"007\n", 7}, // digits as written
        {"", std::nullopt},
        {"\n", std::nullopt},
        {"2", std::nullopt},      // cut short
        {"1000\n", std::nullopt}, // more than a request holds
        {"-1\n", std::nullopt},
        {"+1\n", std::nullopt},
        {" 1\n", std::nullopt},
        {"1 \n", std::nullopt},
        {"1\r\n", std::nullopt},
        {"1\n2\n", std::nullopt}, // two requests in one connection
        {"x\n", std::nullopt},
        {"xterm\n", std::nullopt}, // never a command line
        {std::string("1\0\n", 3), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseLaunchRequest(c.Bytes), c.Number) << ::testing::PrintToString(c.Bytes);
}

TEST(LaunchRequest, TheClientsRequestIsReadBackAsItsNumber)
{
    for (const int number : {0, 1, 9, 10, 15, 99, 999}) {
        const std::string bytes = LaunchRequestBytes(number);
        EXPECT_LE(bytes.size(), kLaunchRequestMostBytes);
        EXPECT_TRUE(LaunchRequestEnded(bytes));
        EXPECT_EQ(ParseLaunchRequest(bytes), number);
    }
}

TEST(LaunchRequest, TheBarStopsReadingAtALineFeedOrAFullRequest)
{
    EXPECT_FALSE(LaunchRequestEnded(""));
    EXPECT_FALSE(LaunchRequestEnded("12"));
    EXPECT_FALSE(LaunchRequestEnded("123"));
    EXPECT_TRUE(LaunchRequestEnded("1\n"));
    EXPECT_TRUE(LaunchRequestEnded("\n"));
    EXPECT_TRUE(LaunchRequestEnded("1234")) << "a sender of more bytes than a request gets no further read";
}

TEST(LaunchAnswer, EachAnswerIsReadBackAsSent)
{
    const std::vector<LaunchReply> replies {{LaunchAnswer::Started, 0},
                                            {LaunchAnswer::Busy, 0},
                                            {LaunchAnswer::OutOfRange, 0},
                                            {LaunchAnswer::OutOfRange, 4},
                                            {LaunchAnswer::OutOfRange, 15}};
    for (const LaunchReply& reply : replies) {
        const std::string bytes = LaunchAnswerBytes(reply);
        EXPECT_LE(bytes.size(), kLaunchAnswerMostBytes) << bytes;
        const std::optional<LaunchReply> read = ParseLaunchAnswer(bytes);
        ASSERT_TRUE(read) << bytes;
        EXPECT_EQ(read->Answer, reply.Answer) << bytes;
        EXPECT_EQ(read->ShownButtons, reply.ShownButtons) << bytes;
    }
    EXPECT_EQ(LaunchAnswerBytes({LaunchAnswer::Started, 0}), "ok\n");
    EXPECT_EQ(LaunchAnswerBytes({LaunchAnswer::Busy, 0}), "busy\n");
    EXPECT_EQ(LaunchAnswerBytes({LaunchAnswer::OutOfRange, 3}), "range 3\n");
}

TEST(LaunchAnswer, AnythingElseIsNoAnswer)
{
    for (const std::string bytes : {"", "ok", "ok\n\n", "OK\n", "busy \n", "range\n", "range \n", "range x\n",
                                    "range 100\n", "range -1\n", "started\n", "ok\r\n"})
        EXPECT_FALSE(ParseLaunchAnswer(bytes)) << ::testing::PrintToString(bytes);
}

} // namespace
} // namespace mastline
