// DescribeTest.cpp: what the real Programs says a path or a desktop file id is, over one generated folder.
#include "platform/programs/PosixPrograms.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mastline {
namespace {

using testing::ScopedVariable;
using testing::TempDir;

std::string KindName(ProgramKind kind)
{
    switch (kind) {
    case ProgramKind::DesktopEntry:
        return "desktop entry";
    case ProgramKind::Executable:
        return "executable";
    case ProgramKind::PlainFile:
        return "plain file";
    case ProgramKind::Folder:
        return "folder";
    case ProgramKind::Special:
        return "special";
    case ProgramKind::Missing:
        return "missing";
    }
    return "?";
}

// One of each thing that can stand at a path, the entries among them also under the data folder, where
// their ids are found; a blank in the folder's name, which must not split anything.
class DescribeTest : public ::testing::Test {
protected:
    DescribeTest()
    {
        std::filesystem::create_directories(Dir("data/applications"));
        std::filesystem::create_directories(Dir("docs"));
        std::filesystem::create_directories(Dir("folder.desktop"));
        const std::string editor =
            "[Desktop Entry]\nType=Application\nName=Editor\nName[de]=Textbearbeitung\n"
            "Icon=accessories-text-editor\nExec=gedit %U\n";
        m_dir.Write("my apps/editor.desktop", editor);
        m_dir.Write("my apps/data/applications/org.example.Editor.desktop", editor);
        m_dir.Write("my apps/nameless.desktop",
                    "[Desktop Entry]\nType=Application\nExec=x\nIcon=/icons/x.png\n");
        m_dir.Write("my apps/broken.desktop", "[Desktop Entry]\nthis is no key\n");
        m_dir.Write("my apps/run me", "#!/bin/sh\n");
        ::chmod(Dir("run me").c_str(), 0755);
        m_dir.Write("my apps/notes.txt", "text");
        ::chmod(Dir("notes.txt").c_str(), 0644);
        EXPECT_EQ(::mkfifo(Dir("pipe").c_str(), 0755), 0);
        EXPECT_EQ(::mkfifo(Dir("pipe.desktop").c_str(), 0644), 0);
        EXPECT_EQ(::symlink(Dir("nothing here").c_str(), Dir("dangling").c_str()), 0);
        EXPECT_EQ(::symlink(Dir("run me").c_str(), Dir("link to run me").c_str()), 0);
    }

    std::string Dir(const std::string& name) const { return m_dir.File("my apps/" + name); }

    TempDir m_dir;
    const ScopedVariable m_dataHome {"XDG_DATA_HOME", m_dir.File("my apps/data")};
    const ScopedVariable m_dataDirs {"XDG_DATA_DIRS", m_dir.File("nothing")};
    const ScopedVariable m_language {"LANGUAGE", "de"};
};

TEST_F(DescribeTest, SaysWhatStandsAtEachPath)
{
    struct Case {
        std::string Program;
        ProgramKind Kind;
        std::string Name;
        std::string Icon;
        bool Problem; // the entry cannot be found or read, and says why
    };
    const std::vector<Case> cases {
        {Dir("editor.desktop"), ProgramKind::DesktopEntry, "Textbearbeitung", "accessories-text-editor",
         false},
        {"org.example.Editor.desktop", ProgramKind::DesktopEntry, "Textbearbeitung",
         "accessories-text-editor", false},
        {"org.example.Absent.desktop", ProgramKind::DesktopEntry, "", "", true},
        {Dir("nameless.desktop"), ProgramKind::DesktopEntry, "", "/icons/x.png", false},
        {Dir("broken.desktop"), ProgramKind::DesktopEntry, "", "", true},
        {Dir("pipe.desktop"), ProgramKind::DesktopEntry, "", "", true}, // refused unopened, never waited on
        {Dir("folder.desktop"), ProgramKind::Folder, "folder.desktop", "", false},
        {Dir("absent.desktop"), ProgramKind::Missing, "absent.desktop", "", false},
        {Dir("run me"), ProgramKind::Executable, "run me", "", false},
        {Dir("link to run me"), ProgramKind::Executable, "link to run me", "", false},
        {Dir("notes.txt"), ProgramKind::PlainFile, "notes.txt", "", false},
        {Dir("docs/"), ProgramKind::Folder, "docs", "", false},
        {Dir("pipe"), ProgramKind::Special, "pipe", "", false}, // executable bits, but no regular file
        {Dir("absent"), ProgramKind::Missing, "absent", "", false},
        {Dir("dangling"), ProgramKind::Missing, "dangling", "", false},
        {Dir("run me --verbose"), ProgramKind::Missing, "run me --verbose", "", false},
    };
    const PosixPrograms programs {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Program);
        const ProgramDescription described = programs.Describe(c.Program);
        EXPECT_EQ(KindName(described.Kind), KindName(c.Kind));
        EXPECT_EQ(described.Name, c.Name);
        EXPECT_EQ(described.Icon, c.Icon);
        EXPECT_EQ(!described.Problem.empty(), c.Problem) << described.Problem;
    }
}

// A relative path counts from the current folder, as a start of it would; the entry's problem names the file.
TEST_F(DescribeTest, ARelativePathCountsFromTheCurrentFolder)
{
    const testing::CurrentDirGuard inApps(Dir(""));
    const PosixPrograms programs {};
    EXPECT_EQ(programs.Describe("run me").Kind, ProgramKind::Executable);
    EXPECT_EQ(programs.Describe("./notes.txt").Kind, ProgramKind::PlainFile);
    EXPECT_EQ(programs.Describe("./editor.desktop").Name, "Textbearbeitung");
    EXPECT_NE(programs.Describe("./broken.desktop").Problem.find("./broken.desktop"), std::string::npos)
        << programs.Describe("./broken.desktop").Problem;
}

} // namespace
} // namespace mastline
