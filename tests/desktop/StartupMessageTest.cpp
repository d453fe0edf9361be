// StartupMessageTest.cpp: the texts of startup notification, their pieces and the launch ids.
#include "platform/x11/StartupMessage.h"

#include <gtest/gtest.h>

namespace mastline {
namespace {

TEST(StartupMessageText, QuotesTheValuesThatNeedIt)
{
    struct Case {
        std::string Value;
        std::string Written;
    };
    const std::vector<Case> cases {
        {"plain", "plain"},
        {"two words", "\"two words\""},
        {"", "\"\""},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {std::string("nu\0l", 4), "nul"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartupMessageText("new", {{"ID", "x"}, {"NAME", c.Value}}), "new: ID=x NAME=" + c.Written)
            << c.Value;
    EXPECT_EQ(StartupMessageText("remove", {{"ID", "a-1_TIME5"}}), "remove: ID=a-1_TIME5");
}

TEST(StartupMessagePieces, CutTheTextAndItsNulIntoTwentyBytePieces)
{
    struct Case {
        std::size_t Length;
        std::size_t Pieces;
    };
    for (const Case& c :
         {Case {0, 1}, Case {18, 1}, Case {19, 1}, Case {20, 2}, Case {39, 2}, Case {45, 3}}) {
        std::string text;
        for (std::size_t i = 0; i < c.Length; ++i)
            text += static_cast<char>('a' + i % 26);
        const auto pieces = StartupMessagePieces(text);
        ASSERT_EQ(pieces.size(), c.Pieces) << c.Length;
        std::string joined;
        for (const auto& piece : pieces)
            joined.append(piece.data(), piece.size());
        EXPECT_EQ(joined.substr(0, c.Length), text);
        // Exactly one NUL ends the text; what follows it is padding.
        EXPECT_EQ(joined.find('\0'), c.Length);
        EXPECT_EQ(joined.find_first_not_of('\0', c.Length), std::string::npos);
    }
}

TEST(MakeStartupId, IsOneWordWithTheServerTimeAtTheEnd)
{
    EXPECT_EQ(MakeStartupId("my host", 42, "gnome calc", 3, 123456),
              "mastline-42-my_host-gnome_calc-3_TIME123456");
    EXPECT_EQ(MakeStartupId("h.example-1", 7, "x-terminal_emulator", 1, 0),
              "mastline-7-h.example-1-x-terminal_emulator-1_TIME0");
    EXPECT_NE(MakeStartupId("h", 1, "p", 1, 9), MakeStartupId("h", 1, "p", 2, 9));
}

} // namespace
} // namespace mastline
