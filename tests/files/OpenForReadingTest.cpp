// OpenForReadingTest.cpp: opening refuses what is not a regular file without blocking on it, reads what
// it opened, and tells who controls the file.
#include "platform/files/Files.h"
#include "platform/files/PosixFiles.h"
#include "tests/support/FaultyCalls.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace mastline {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(InputFile& file)
{
    std::string bytes;
    char buffer[4];
    for (std::ptrdiff_t count; (count = file.Read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(count));
    return bytes;
}

void MakeSocket(const std::string& path)
{
    const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(descriptor, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(descriptor);
}

TEST(OpenForReading, ReadsARegularFile)
{
    PosixFiles files;
    testing::TempDir dir;
    dir.Write("mastline.ini", "line one\r\nline two\r\n");
    OpenResult opened = files.OpenForReading(dir.File("mastline.ini"));
    ASSERT_TRUE(opened.File) << opened.Failure.Sentence;
    EXPECT_EQ(ReadAll(*opened.File), "line one\r\nline two\r\n");
}

// A FIFO without a writer would block an ordinary open for ever; a test that hangs here has found that.
TEST(OpenForReading, RefusesWhatIsNotARegularFileWithoutBlocking)
{
    PosixFiles files;
    testing::TempDir dir;
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0644), 0);
    MakeSocket(dir.File("socket"));
    fs::create_directory(dir.File("folder"));
    fs::create_symlink("fifo", dir.File("link-to-fifo"));
    const std::pair<std::string, std::string> cases[] = {
        {dir.File("fifo"), "it is a FIFO (named pipe), not a regular file"},
        {dir.File("link-to-fifo"), "it is a FIFO (named pipe), not a regular file"},
        {dir.File("socket"), "it is a socket, not a regular file"},
        {"/dev/null", "it is a device, not a regular file"},
        {dir.File("folder"), "it is a folder, not a regular file"},
    };
    for (const auto& [path, reason] : cases) {
        OpenResult opened = files.OpenForReading(path);
        EXPECT_FALSE(opened.File) << path;
        EXPECT_EQ(opened.Failure.Problem, FileProblem::NotRegularFile) << path;
        EXPECT_EQ(opened.Failure.Reason, reason);
        EXPECT_NE(opened.Failure.Sentence.find("\"" + path + "\""), std::string::npos)
            << opened.Failure.Sentence;
    }
}

TEST(OpenForReading, TellsAMissingFileFromOneThatCannotBeOpened)
{
    PosixFiles files;
    testing::TempDir dir;
    dir.Write("plain", "a file, not a folder");
    const std::pair<std::string, FileProblem> cases[] = {
        {dir.File("missing.ini"), FileProblem::Missing},
        {dir.File("plain/mastline.ini"), FileProblem::Other},
    };
    for (const auto& [path, problem] : cases) {
        OpenResult opened = files.OpenForReading(path);
        EXPECT_FALSE(opened.File) << path;
        EXPECT_EQ(opened.Failure.Problem, problem) << path;
        EXPECT_NE(opened.Failure.ErrorNumber, 0) << path;
    }
}

TEST(OpenForReading, PassesAReadErrorOn)
{
    testing::TempDir dir;
    dir.Write("mastline.ini", "bytes");
    testing::FaultyFiles files(testing::FaultyCalls::Step::Read, EIO);
    OpenResult opened = files.OpenForReading(dir.File("mastline.ini"));
    ASSERT_TRUE(opened.File);
    char buffer[8];
    errno = 0;
    EXPECT_EQ(opened.File->Read(buffer, sizeof buffer), -1);
    EXPECT_EQ(errno, EIO);
}

// The owner and mode of the file, and of each folder that holds an entry leading to it: the folder of
// the path as given and, through a link, the folder of the file it names, each up to the home folder.
TEST(OpenForReading, TellsWhoControlsTheFileAndItsFolders)
{
    testing::TempDir dir;
    fs::create_directory(dir.File("real"));
    dir.Write("real/mastline.ini", "bytes");
    ASSERT_EQ(chmod(dir.File("real/mastline.ini").c_str(), 0620), 0);
    ASSERT_EQ(chmod(dir.File("real").c_str(), 01777), 0);
    fs::create_symlink("real/mastline.ini", dir.File("mastline.ini"));
    ASSERT_EQ(chmod(dir.Path().c_str(), 0750), 0);
    SystemCalls calls;
    PosixFiles files(calls, dir.Path());

    OpenResult direct = files.OpenForReading(dir.File("real/mastline.ini"));
    ASSERT_TRUE(direct.File);
    const FileFacts& facts = direct.File->Facts();
    EXPECT_EQ(facts.Owner, geteuid());
    EXPECT_EQ(facts.Mode, 0620u);
    ASSERT_EQ(facts.Folders.size(), 2u);
    EXPECT_EQ(facts.Folders[0].Path, dir.File("real"));
    EXPECT_EQ(facts.Folders[0].Mode, 01777u);
    EXPECT_EQ(facts.Folders[1].Path, dir.Path());

    OpenResult linked = files.OpenForReading(dir.File("mastline.ini"));
    ASSERT_TRUE(linked.File);
    const FileFacts& through = linked.File->Facts();
    ASSERT_EQ(through.Folders.size(), 2u);
    EXPECT_EQ(through.Folders[0].Path, dir.Path());
    EXPECT_EQ(through.Folders[0].Mode, 0750u);
    EXPECT_EQ(through.Folders[0].Owner, geteuid());
    EXPECT_EQ(through.Folders[1].Path, dir.File("real"));
    EXPECT_EQ(through.Folders[1].Mode, 01777u);
}

// Whoever may rename a folder higher up can swap the whole branch: the facts climb to the home folder,
// itself included, or, for a file outside it, to the root folder.
TEST(OpenForReading, TheFoldersClimbToTheHomeFolderOrTheRoot)
{
    testing::TempDir dir;
    fs::create_directories(dir.File("home/me/settings"));
    dir.Write("home/me/settings/mastline.ini", "bytes");
    fs::create_directory_symlink("home/me", dir.File("me"));
    const std::string file = dir.File("me/settings/mastline.ini");
    struct Case {
        const char* What;
        std::string Home;
        std::vector<std::string> Folders;
    };
    const std::vector<std::string> toTheRoot = [&] {
        std::vector<std::string> folders {dir.File("home/me/settings"), dir.File("home/me"),
                                          dir.File("home")};
        for (fs::path up = fs::path(dir.Path()); up != up.root_path(); up = up.parent_path())
            folders.push_back(up.string());
        folders.push_back("/");
        return folders;
    }();
    const Case cases[] = {
        {"inside home", dir.File("home/me"), {dir.File("home/me/settings"), dir.File("home/me")}},
        {"home named through a link", dir.File("me"), {dir.File("home/me/settings"), dir.File("home/me")}},
        {"home is the file's own folder", dir.File("home/me/settings"), {dir.File("home/me/settings")}},
        {"outside home", "/nonexistent-home", toTheRoot},
        {"no home at all", "", toTheRoot},
    };
    for (const Case& c : cases) {
        SystemCalls calls;
        PosixFiles files(calls, c.Home);
        OpenResult opened = files.OpenForReading(file);
        ASSERT_TRUE(opened.File) << c.What;
        std::vector<std::string> paths;
        for (const FileFacts::Folder& folder : opened.File->Facts().Folders)
            paths.push_back(folder.Path);
        EXPECT_EQ(paths, c.Folders) << c.What;
    }
}

} // namespace
} // namespace mastline
