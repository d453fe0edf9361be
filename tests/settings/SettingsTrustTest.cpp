// SettingsTrustTest.cpp: the bar takes buttons only from a settings file that no one else controls.
#include "settings/SettingsTrust.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mastline {
namespace {

constexpr unsigned kMe = 1000;
constexpr unsigned kOther = 1001;
constexpr unsigned kRoot = 0;

std::string NameOf(unsigned user)
{
    return user == kMe ? "me" : user == kRoot ? "root" : "user" + std::to_string(user);
}

FileFacts Facts(unsigned owner, unsigned mode, unsigned folderMode, unsigned linkedFolderMode = 0)
{
    FileFacts facts;
    facts.Owner = owner;
    facts.Mode = mode;
    facts.Folders.push_back({"/home/me", kMe, folderMode});
    if (linkedFolderMode != 0)
        facts.Folders.push_back({"/srv/dotfiles", kMe, linkedFolderMode});
    return facts;
}

// A file in /srv/bar/conf/settings with the given folders above it, nearest first.
FileFacts Chain(const std::vector<FileFacts::Folder>& above)
{
    FileFacts facts;
    facts.Owner = kMe;
    facts.Mode = 0644;
    facts.Folders.push_back({"/srv/bar/conf/settings", kMe, 0755});
    facts.Folders.insert(facts.Folders.end(), above.begin(), above.end());
    return facts;
}

TEST(SettingsTrust, TakesOnlyAFileThatNoOneElseControls)
{
    struct Case {
        const char* What;
        FileFacts Facts;
        std::vector<std::string> Says; // empty: the file is used
    };
    const Case cases[] = {
        {"my own file", Facts(kMe, 0644, 0755), {}},
        {"group write is allowed", Facts(kMe, 0664, 0775), {}},
        {"owned by root", Facts(kRoot, 0644, 0755), {}},
        {"private file", Facts(kMe, 0600, 0700), {}},
        {"world-writable folder with the sticky bit, as /tmp", Facts(kMe, 0644, 01777), {}},
        {"another user's file",
         Facts(kOther, 0644, 0755),
         {"owner user1001, mode 0644", "belongs to user1001, not to you",
          "chown me \"/home/me/mastline.ini\""}},
        {"writable by every user",
         Facts(kMe, 0666, 0755),
         {"owner me, mode 0666", "every user may write it", "chmod o-w \"/home/me/mastline.ini\""}},
        {"root's file that every user may write",
         Facts(kRoot, 0646, 0755),
         {"owner root, mode 0646", "chmod o-w"}},
        {"in a folder every user may write",
         Facts(kMe, 0644, 0777),
         {"its folder \"/home/me\" (mode 0777)", "chmod o-w \"/home/me\""}},
        {"a link into a folder every user may write",
         Facts(kMe, 0644, 0755, 0757),
         {"its folder \"/srv/dotfiles\" (mode 0757)", "chmod o-w \"/srv/dotfiles\""}},
        {"all at once",
         Facts(kOther, 0666, 0777),
         {"owner user1001, mode 0666", "chown me",
          "&& chmod o-w \"/home/me/mastline.ini\" && chmod o-w \"/home/me\""}},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> sentence = Distrusted("/home/me/mastline.ini", c.Facts, kMe, NameOf);
        ASSERT_EQ(sentence.has_value(), !c.Says.empty()) << c.What << ": " << sentence.value_or("");
        for (const std::string& part : c.Says)
            EXPECT_NE(sentence->find(part), std::string::npos) << c.What << ": " << *sentence;
        if (sentence) {
            EXPECT_NE(sentence->find("\"/home/me/mastline.ini\""), std::string::npos) << *sentence;
        }
    }
}

// A folder higher up counts as much as the file's own: whoever may rename an entry there can swap the
// whole branch below it.
TEST(SettingsTrust, TheFoldersAboveTheFileCountAsMuchAsItsOwn)
{
    struct Case {
        const char* What;
        FileFacts Facts;
        std::vector<std::string> Says; // empty: the file is used
    };
    const Case cases[] = {
        {"root's folders up to the root",
         Chain({{"/srv/bar/conf", kRoot, 0755},
                {"/srv/bar", kRoot, 0755},
                {"/srv", kRoot, 0755},
                {"/", kRoot, 0755}}),
         {}},
        {"a sticky folder every user may write, as /tmp",
         Chain({{"/srv/bar/conf", kRoot, 01777}, {"/", kRoot, 0755}}),
         {}},
        {"a folder of my group", Chain({{"/srv/bar/conf", kMe, 0775}}), {}},
        {"a folder every user may write, two levels up",
         Chain({{"/srv/bar/conf", kMe, 0755}, {"/srv/bar", kRoot, 0777}, {"/", kRoot, 0755}}),
         {"every user may replace it in its folder \"/srv/bar\" (mode 0777)", "chmod o-w \"/srv/bar\""}},
        {"a folder above that belongs to another user",
         Chain({{"/srv/bar/conf", kOther, 0755}, {"/", kRoot, 0755}}),
         {"its folder \"/srv/bar/conf\" belongs to user1001", "chown me \"/srv/bar/conf\""}},
        {"a sticky folder of another user, who may remove anything in it",
         Chain({{"/srv/bar/conf", kOther, 01777}}),
         {"its folder \"/srv/bar/conf\" belongs to user1001"}},
        {"the file's own folder belongs to another user",
         [] {
             FileFacts facts = Chain({});
             facts.Folders[0].Owner = kOther;
             return facts;
         }(),
         {"its folder \"/srv/bar/conf/settings\" belongs to user1001"}},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> sentence =
            Distrusted("/srv/bar/conf/settings/mastline.ini", c.Facts, kMe, NameOf);
        ASSERT_EQ(sentence.has_value(), !c.Says.empty()) << c.What << ": " << sentence.value_or("");
        for (const std::string& part : c.Says)
            EXPECT_NE(sentence->find(part), std::string::npos) << c.What << ": " << *sentence;
    }
}

// Running as root, a file or a folder of another user is as foreign as for anyone.
TEST(SettingsTrust, RootTakesOnlyRootsOwnFile)
{
    const auto inRootsHome = [](unsigned owner) {
        FileFacts facts = Facts(owner, 0644, 0700);
        facts.Folders[0] = {"/root", kRoot, 0700};
        return facts;
    };
    EXPECT_FALSE(Distrusted("/root/mastline.ini", inRootsHome(kRoot), kRoot, NameOf));
    EXPECT_TRUE(Distrusted("/root/mastline.ini", inRootsHome(kMe), kRoot, NameOf));
    EXPECT_TRUE(Distrusted("/home/me/mastline.ini", Facts(kRoot, 0644, 0700), kRoot, NameOf))
        << "root's file in a folder that belongs to me";
}

} // namespace
} // namespace mastline
