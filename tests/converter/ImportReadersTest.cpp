// ImportReadersTest.cpp: each reader of another bar's configuration text, on small fixtures, malformed ones
// included.
#include "converter/import/GVariantStrings.h"
#include "converter/import/LxqtLaunchers.h"
#include "converter/import/PlankLaunchers.h"
#include "converter/import/Tint2Launchers.h"
#include "converter/import/XfceLaunchers.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace mastline {
namespace {

using Strings = std::vector<std::string>;
using namespace std::literals;

bool AnyNoteHas(const LauncherTexts& texts, const std::string& part)
{
    for (const std::string& note : texts.Notes)
        if (note.find(part) != std::string::npos)
            return true;
    return false;
}

TEST(Tint2Launchers, TakesTheLauncherItemsInTheirOrder)
{
    struct Case {
        std::string Text;
        Strings Items;
    };
    const Case cases[] = {
        {"launcher_item_app = tint2conf.desktop\nlauncher_item_app = ~/apps/x.desktop\n",
         {"tint2conf.desktop", "~/apps/x.desktop"}},
        // CR LF, tabs, no blanks, comments and other keys; an empty value names nothing.
        {"# launcher_item_app = commented.desktop\r\nlauncher_icon_size = 24\r\n"
         "launcher_item_app=\t/usr/share/applications/a b.desktop \r\nlauncher_item_app =\n",
         {"/usr/share/applications/a b.desktop"}},
        // A value keeps a '=' of its own; keys are compared whole.
        {"launcher_item_app = /a=b.desktop\nlauncher_item_apps = /no.desktop\nlauncher_item_app\n",
         {"/a=b.desktop"}},
        // Malformed text gives what it can, never more than its lines hold.
        {std::string("\0\0\n launcher_item_app = x\0y\n[broken\n=\n"sv), {std::string("x\0y"sv)}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadTint2Launchers(c.Text).Items, c.Items) << ::testing::PrintToString(c.Text);

    const LauncherTexts folder = ReadTint2Launchers("launcher_apps_dir = ~/menu\n");
    EXPECT_TRUE(folder.Items.empty());
    EXPECT_TRUE(AnyNoteHas(folder, "\"~/menu\" was not imported")) << ::testing::PrintToString(folder.Notes);
}

TEST(Tint2Launchers, LooksAtABoundedNumberOfItems)
{
    std::string text;
    for (std::size_t i = 0; i < kMaxLaunchersRead + 10; ++i)
        text += "launcher_item_app = /a" + std::to_string(i) + ".desktop\n";
    const LauncherTexts texts = ReadTint2Launchers(text);
    EXPECT_EQ(texts.Items.size(), kMaxLaunchersRead);
    EXPECT_EQ(texts.Items.front(), "/a0.desktop");
    EXPECT_TRUE(AnyNoteHas(texts, "more than 256 launchers")) << ::testing::PrintToString(texts.Notes);
}

TEST(LxqtLaunchers, TakesTheQuickLaunchDesktopsByNumber)
{
    struct Case {
        std::string Text;
        Strings Items;
    };
    const Case cases[] = {
        // As the panel writes it: numbered keys, then the size.
        {"[quicklaunch]\nalignment=Left\napps\\1\\desktop=/usr/share/applications/pcmanfm-qt.desktop\n"
         "apps\\2\\desktop=/usr/share/applications/qterminal.desktop\napps\\size=2\ntype=quicklaunch\n",
         {"/usr/share/applications/pcmanfm-qt.desktop", "/usr/share/applications/qterminal.desktop"}},
        // By number, not by line, 10 after 9; numbers past the size are stale.
        {"[quicklaunch]\napps\\10\\desktop=/j\napps\\9\\desktop=/i\napps\\11\\desktop=/k\napps\\size=10\n",
         {"/i", "/j"}},
        // Qt's quoting: a comma or a blank at an end makes the value quoted, with escapes.
        {"[quicklaunch]\napps\\1\\desktop=\"/a,b.desktop\"\napps\\2\\desktop=\"/c\\\\d \\\"e\\\".desktop\"\n",
         {"/a,b.desktop", "/c\\d \"e\".desktop"}},
        // Another section's apps are not the quick launch's; a second quick launch is, by its type.
        {"[desktopswitch]\napps\\1\\desktop=/no\n[quicklaunch2]\ntype=quicklaunch\napps\\1\\desktop=/yes\n",
         {"/yes"}},
        {"[quicklaunch]\n", {}},
        // Malformed keys and numbers are passed over.
        {"[quicklaunch]\napps\\x\\desktop=/x\napps\\-1\\desktop=/y\napps\\1desktop=/z\n"
         "apps\\99999999999\\desktop=/w\napps\\2\\desktop=/ok\napps\\size=many\n",
         {"/ok"}},
        {"apps\\1\\desktop=/before-any-section\n", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadLxqtQuickLaunch(c.Text).Items, c.Items) << ::testing::PrintToString(c.Text);
}

TEST(LxqtLaunchers, SaysWhichButtonsAreNoDesktopEntries)
{
    struct Case {
        std::string Text;
        std::string Note;
    };
    const Case cases[] = {
        {"[quicklaunch]\napps\\1\\file=/home/u/notes.txt\n",
         "\"/home/u/notes.txt\" starts a file or an action"},
        {"[quicklaunch]\napps\\1\\desktop=/a.desktop, /b.desktop\n", "button 1"},
        {"[quicklaunch]\napps\\1\\desktop=\"/unterminated\n", "button 1"},
        {"[quicklaunch]\napps\\1\\desktop=@Variant(\\0\\0)\n", "button 1"},
    };
    for (const Case& c : cases) {
        const LauncherTexts texts = ReadLxqtQuickLaunch(c.Text);
        EXPECT_TRUE(texts.Items.empty()) << c.Text;
        EXPECT_TRUE(AnyNoteHas(texts, c.Note)) << c.Text << ::testing::PrintToString(texts.Notes);
    }
}

TEST(PlankLaunchers, ReadsTheLauncherOfADockItem)
{
    struct Case {
        std::string Text;
        std::optional<std::string> Launcher;
    };
    const Case cases[] = {
        {"[PlankDockItemPreferences]\nLauncher=file:///usr/share/applications/firefox-esr.desktop\n",
         "file:///usr/share/applications/firefox-esr.desktop"},
        {"[PlankDockItemPreferences]\nLauncher=docklet://clock\n", "docklet://clock"},
        {"[Other]\nLauncher=file:///x.desktop\n", std::nullopt},
        {"Launcher=file:///x.desktop\n", std::nullopt},
        {"[PlankDockItemPreferences]\nLaunchers=file:///x\n", std::nullopt},
        {"", std::nullopt},
        {std::string("\0\xff[PlankDockItemPreferences\nLauncher=file:///x\n"sv), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadPlankLauncher(c.Text), c.Launcher) << ::testing::PrintToString(c.Text);
}

TEST(PlankLaunchers, TakesOnlyLocalFileAddresses)
{
    struct Case {
        std::string Uri;
        std::optional<std::string> Path;
    };
    const Case cases[] = {
        {"file:///usr/share/applications/a.desktop", "/usr/share/applications/a.desktop"},
        {"file:///home/u/My%20Apps/b%2Bc.desktop", "/home/u/My Apps/b+c.desktop"},
        {"file://localhost/a.desktop", "/a.desktop"},
        {"file://otherhost/a.desktop", std::nullopt},
        {"docklet://clock", std::nullopt},
        {"/usr/share/applications/a.desktop", std::nullopt},
        {"file:///a%2", std::nullopt},
        {"file:///a%zz", std::nullopt},
        {"file:///a%00b", std::nullopt},
        {std::string("file:///a\0b"sv), std::nullopt},
        {"file:///a%0Ab", "/a\nb"}, // a line break reaches the button check, which refuses it with a note
        {"file://", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathOfFileUri(c.Uri), c.Path) << c.Uri;
}

TEST(PlankLaunchers, OrdersTheItemsAsTheDockDoes)
{
    struct Case {
        Strings DockItems;
        Strings Files;
        Strings Ordered;
    };
    const Case cases[] = {
        {{"c.dockitem", "a.dockitem"},
         {"a.dockitem", "b.dockitem", "c.dockitem"},
         {"c.dockitem", "a.dockitem", "b.dockitem"}},
        {{}, {"b.dockitem", "a.dockitem"}, {"a.dockitem", "b.dockitem"}},
        {{"gone.dockitem", "a.dockitem", "a.dockitem"}, {"a.dockitem"}, {"a.dockitem"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrderPlankItems(c.DockItems, c.Files), c.Ordered) << ::testing::PrintToString(c.DockItems);
}

TEST(GVariantStrings, ReadsPrintedStringArrays)
{
    struct Case {
        std::string Text;
        std::optional<Strings> Items;
    };
    const Case cases[] = {
        {"['firefox-esr.desktop', 'org.gnome.Nautilus.desktop']\n",
         Strings {"firefox-esr.desktop", "org.gnome.Nautilus.desktop"}},
        {"@as []\n", Strings {}},
        {"[]", Strings {}},
        {"[\"it's.desktop\", 'a\\'b', 'c\\\\d']", Strings {"it's.desktop", "a'b", "c\\d"}},
        {"['caf\\u00e9', '\\U0001F600']", Strings {"caf\xc3\xa9", "\xf0\x9f\x98\x80"}},
        {"['a\\nb']", Strings {"a\nb"}},
        // Malformed: unterminated, stray text, missing commas, NUL escapes, other types.
        {"['a'", std::nullopt},
        {"['a', ]", std::nullopt},
        {"['a' 'b']", std::nullopt},
        {"['a'] x", std::nullopt},
        {"['\\u0000']", std::nullopt},
        {"['\\0']", std::nullopt},
        {std::string("['a\0b']"sv), std::nullopt},
        {std::string("['a\\\0b']"sv), std::nullopt},
        {"['\\ud800']", std::nullopt},
        {"['\\u12']", std::nullopt},
        {"[1, 2]", std::nullopt},
        {"'a'", std::nullopt},
        {"", std::nullopt},
        {"['a\\", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadGVariantStrings(c.Text), c.Items) << c.Text;

    EXPECT_EQ(ReadGVariantStrings("['a', 'b', 'c']", 2), std::nullopt) << "more items than the limit";
}

TEST(XfceLaunchers, OrdersByPluginNumberThenFileName)
{
    const Strings entries {"launcher-12/1.desktop", "launcher-2/20.desktop", "launcher-2/10.desktop",
                           "launcher-x/1.desktop",  "other-3/1.desktop",     "launcher-3",
                           "launcher-4/",           "launcher-/1.desktop",   "launcher-5/a/b.desktop"};
    EXPECT_EQ(OrderXfceLaunchers(entries),
              (Strings {"launcher-2/10.desktop", "launcher-2/20.desktop", "launcher-12/1.desktop"}));
    EXPECT_TRUE(OrderXfceLaunchers({}).empty());
}

} // namespace
} // namespace mastline
