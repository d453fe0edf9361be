// DropToAddTest.cpp: files dropped on the bar and on the dialog's button list become prefilled entries.
#include "bar/Form1.h"
#include "bar/MastlineApp.h"
#include "configdialog/ConfigDialog.h"
#include "configdialog/ConfigForm.h"
#include "settings/SettingsFile.h"
#include "tests/bar/AppFixture.h"
#include "tests/support/ScopedVariable.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <cctype>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace mastline::testing {
namespace {

std::unique_ptr<QMimeData> UriList(const std::vector<QUrl>& urls)
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls(QList<QUrl>(urls.begin(), urls.end()));
    return data;
}

std::unique_ptr<QMimeData> Files(const std::vector<std::string>& paths)
{
    std::vector<QUrl> urls;
    urls.reserve(paths.size());
    for (const std::string& path : paths)
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
    return UriList(urls);
}

// The list as a source on another process sends it, byte for byte. QMimeData's own setData would parse a
// uri-list into addresses and write them out again, as a drag within the process does.
class RawUriList : public QMimeData {
public:
    explicit RawUriList(const std::string& bytes)
        : m_bytes(bytes.data(), static_cast<qsizetype>(bytes.size()))
    {
    }
    bool hasFormat(const QString& type) const override { return type == kUriListType; }
    QStringList formats() const override { return {kUriListType}; }

private:
    static constexpr const char* kUriListType = "text/uri-list";
    QVariant retrieveData(const QString& type, QMetaType) const override
    {
        return type == kUriListType ? QVariant(m_bytes) : QVariant();
    }
    QByteArray m_bytes;
};

std::unique_ptr<QMimeData> RawList(const std::string& bytes)
{
    return std::make_unique<RawUriList>(bytes);
}

// A path as a file address with the given host, every byte but the unreserved ones escaped.
std::string Address(const std::string& host, const std::string& path)
{
    std::string address = "file://" + host;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || std::strchr("/-._~", c))
            address += c;
        else
            address += QByteArray(1, c).toPercentEncoding().toStdString();
    }
    return address;
}

std::string HostName()
{
    char name[256] {};
    EXPECT_EQ(gethostname(name, sizeof name - 1), 0);
    return name;
}

class DropToAddTest : public AppFixture {
protected:
    DropToAddTest()
    {
        Dir.Write("editor.desktop",
                  "[Desktop Entry]\nType=Application\nName=Editor\nName[de]=Textbearbeitung\n"
                  "Icon=accessories-text-editor\nExec=gedit %U\n");
        Dir.Write("nameless.desktop", "[Desktop Entry]\nType=Application\nExec=x\n");
        Dir.Write("broken.desktop", "[Desktop Entry]\nthis is no key\n");
        Dir.Write("run tool", "#!/bin/sh\n");
        chmod(Dir.File("run tool").c_str(), 0755);
        Dir.Write("notes \"v2\".txt", "text");
        Dir.Write("two lines.desktop", "[Desktop Entry]\nType=Application\nName=two\\nlines\nExec=x\n");
    }

    // Drags the mime data over the widget and drops it, as the window system would; true when it was taken.
    // Nothing reaches the user before the drop is answered, so that the drag's source is never kept waiting
    // on a message box or the dialog; what the drop does is done once the event loop runs again.
    bool Drop(QWidget& widget, const QMimeData& data)
    {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &enter);
        if (!enter.isAccepted())
            return false;
        const auto seen = [this] {
            return std::tuple(Reporter.Messages.size(), Dialog() && Dialog()->IsShown(),
                              Dialog() ? Dialog()->ButtonList().List1().ListCount() : 0);
        };
        const auto before = seen();
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &drop);
        EXPECT_EQ(seen(), before) << "the user was told of the drop before it was answered";
        QCoreApplication::sendPostedEvents();
        return drop.isAccepted();
    }

    void Start(int entries)
    {
        WriteSettings({"Flat", 0, 0, Entries(entries)});
        ASSERT_TRUE(App().Start());
    }
    ConfigForm* Dialog() { return App().Dialog() ? App().Dialog()->LoadedForm() : nullptr; }
    QWidget& ListView()
    {
        return *qobject_cast<QAbstractScrollArea*>(Dialog()->ButtonList().List1().Widget())->viewport();
    }

    // The dialog shows the entry as the last line of the list, selected, on its page, in edit mode.
    void ExpectShownInEditMode(const ButtonEntry& expected, int count)
    {
        ConfigForm* form = Dialog();
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->IsShown());
        EXPECT_EQ(form->TabStrip1().SelectedIndex(), 2);
        EXPECT_TRUE(form->ButtonTab().Visible());
        ButtonListPage& page = form->ButtonList();
        EXPECT_EQ(page.List1().ListCount(), count);
        EXPECT_EQ(page.List1().ListIndex(), count - 1);
        EXPECT_EQ(page.List1().List(count - 1), expected.Name);
        EXPECT_EQ(page.Modify().Caption(), "Set");
        EXPECT_EQ(page.Text1().Text(), expected.Name);
        EXPECT_EQ(page.Text2().Text(), expected.ProgramPath);
        EXPECT_EQ(page.Text3().Text(), expected.IconPath);
        EXPECT_EQ(App().Model().EntryCount, count);
        EXPECT_EQ(App().Model().Entries[static_cast<std::size_t>(count - 1)],
                  (ButtonEntry {static_cast<std::int16_t>(count), expected.Name, expected.IconPath,
                                expected.ProgramPath}));
    }
};

TEST_F(DropToAddTest, AFileDroppedOnTheBarOpensTheDialogWithItsEntryAndCancelDropsIt)
{
    ScopedVariable language("LANGUAGE", "de");
    const std::string notes = Dir.File("notes \"v2\".txt");
    struct Case {
        std::string File;
        ButtonEntry Expected; // Name, IconPath, ProgramPath
    };
    const std::vector<Case> cases {
        {Dir.File("editor.desktop"),
         {0, "Textbearbeitung", "accessories-text-editor", Dir.File("editor.desktop")}},
        {Dir.File("nameless.desktop"), {0, "nameless", "", Dir.File("nameless.desktop")}},
        {Dir.File("run tool"), {0, "run tool", "", Dir.File("run tool")}},
        {notes, {0, "notes \"v2\".txt", "", "xdg-open \"" + Dir.File("notes \"\"\"v2\"\"\".txt") + "\""}},
        {Dir.Path(),
         {0, Dir.Path().substr(Dir.Path().rfind('/') + 1), "", "xdg-open \"" + Dir.Path() + "\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        Start(2);
        const std::string saved = Dir.Read(kSettingsFileName);
        ASSERT_TRUE(Drop(App().Bar()->Window(), *Files({c.File, Dir.File("run tool")})));
        ExpectShownInEditMode(c.Expected, 3);
        EXPECT_EQ(Dir.Read(kSettingsFileName), saved) << "nothing is saved before OK or Apply";

        Dialog()->Command3().Click(); // Cancel
        EXPECT_EQ(App().Model().EntryCount, 2);
        EXPECT_EQ(App().Dialog(), nullptr);
        EXPECT_TRUE(Reporter.Messages.empty());
        Restart();
    }
}

TEST_F(DropToAddTest, OkSavesTheDroppedEntryAndTheRebuiltBarShowsIt)
{
    Start(1);
    ASSERT_TRUE(Drop(App().Bar()->Window(), *Files({Dir.File("run tool")})));
    Dialog()->Command1().Click(); // OK
    // The rebuilt bar read the model back from the saved file.
    EXPECT_EQ(App().Model().EntryCount, 2);
    EXPECT_EQ(App().Model().Entries[1], (ButtonEntry {2, "run tool", "", Dir.File("run tool")}));
    EXPECT_EQ(App().Bar()->ButtonElements(), 2);
    EXPECT_NE(Dir.Read(kSettingsFileName).find("\r\n" + Dir.File("run tool") + "\r\n"), std::string::npos);
}

TEST_F(DropToAddTest, AFullBarOrADropOfNoFileIsASentenceAndNoDialog)
{
    struct Case {
        int Entries;
        std::vector<QUrl> Urls;
        std::string Sentence;
    };
    const std::vector<Case> cases {
        {15,
         {QUrl::fromLocalFile(QString::fromStdString(Dir.File("run tool")))},
         "The bar is full: it holds 15 buttons, the most it can. Delete a button in the configuration dialog "
         "to make room for another."},
        {2,
         {QUrl("https://example.org/page")},
         "Nothing was added: https://example.org/page is not a file on this computer. Drop a program, a "
         "desktop entry or a document."},
        {2,
         {QUrl::fromLocalFile(QString::fromStdString(Dir.File("broken.desktop")))},
         "Nothing was added: " + Dir.File("broken.desktop") + " is not a valid desktop entry ("},
        {2,
         {QUrl::fromLocalFile(QString::fromStdString(Dir.File("two lines.desktop")))},
         "Nothing was added: the name or the icon of the desktop entry " + Dir.File("two lines.desktop") +
             " holds a line break, which the settings file cannot hold."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sentence);
        Start(c.Entries);
        Reporter.Messages.clear();
        EXPECT_TRUE(Drop(App().Bar()->Window(), *UriList(c.Urls)));
        ASSERT_EQ(Reporter.Messages.size(), 1u);
        EXPECT_EQ(Reporter.Messages[0].Sentence.substr(0, c.Sentence.size()), c.Sentence);
        EXPECT_EQ(App().Dialog(), nullptr);
        EXPECT_EQ(App().Model().EntryCount, c.Entries);
        Restart();
    }
}

// The addresses that QUrl took apart wrongly or that could break the settings file, as sources send them.
TEST_F(DropToAddTest, ALocalAddressInAnyFormAddsItsFileAndAnythingElseIsRefusedWithASentence)
{
    const std::string tool = Dir.File("run tool");
    const ButtonEntry toolEntry {0, "run tool", "", tool};
    const std::string nul = "Nothing was added: the path of the dropped file holds a NUL byte, which the "
                            "settings file cannot hold.";
    const std::string advice = " Drop a program, a desktop entry or a document.";
    struct Case {
        std::string List;
        std::optional<ButtonEntry> Expected; // else the sentence
        std::string Sentence;
    };
    const std::vector<Case> cases {
        {Address("localhost", tool) + "\r\n", toolEntry, ""},
        {Address(HostName(), tool) + "\r\n", toolEntry, ""},
        {"# a comment first\r\nfile://elsewhere.invalid/x\r\n" + Address("", tool) + "\r\n", toolEntry, ""},
        {"file://elsewhere.invalid" + tool + "\r\n", std::nullopt,
         "Nothing was added: file://elsewhere.invalid" + tool + " is not a file on this computer." + advice},
        {"file://\r\n", std::nullopt, "Nothing was added: file:// names no file." + advice},
        {Address("", tool) + "%00.txt\r\n", std::nullopt, nul},
        {Address("", tool) + std::string(1, '\0') + ".txt\r\n", std::nullopt, nul},
        {Address("", tool) + "%0D%0A4\r\n", std::nullopt,
         "Nothing was added: the path of the dropped file holds a line break, which the settings file cannot "
         "hold."},
        {"file:///" + std::string(std::size_t {8} * 1024 * 1024, 'a') + "\r\n", std::nullopt,
         "Nothing was added: the drop's list of files is longer than 1 MiB. Drop the one file that the "
         "button "
         "is for."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.List.substr(0, 100));
        Start(2);
        const std::string saved = Dir.Read(kSettingsFileName);
        EXPECT_TRUE(Drop(App().Bar()->Window(), *RawList(c.List)));
        if (c.Expected) {
            ExpectShownInEditMode(*c.Expected, 3);
            EXPECT_TRUE(Reporter.Messages.empty());
        } else {
            std::vector<std::string> sentences;
            for (const FakeReport::Message& message : Reporter.Messages)
                sentences.push_back(message.Sentence);
            EXPECT_EQ(sentences, std::vector<std::string> {c.Sentence});
            EXPECT_EQ(App().Dialog(), nullptr);
            EXPECT_EQ(App().Model().EntryCount, 2);
        }
        EXPECT_EQ(Dir.Read(kSettingsFileName), saved);
        Restart();
        Reporter.Messages.clear();
    }
}

// A name is bytes: one that is no UTF-8 still names its file, in the list and in the saved settings.
TEST_F(DropToAddTest, OkSavesTheBytesOfANameThatIsNoUtf8)
{
    const std::string latin1 = Dir.File("caf\xe9.txt");
    Dir.Write("caf\xe9.txt", "text");
    Start(0);
    ASSERT_TRUE(Drop(App().Bar()->Window(), *RawList(Address("", latin1) + "\r\n")));
    const ButtonEntry expected {1, "caf\xe9.txt", "", "xdg-open \"" + latin1 + "\""};
    EXPECT_EQ(App().Model().Entries[0], expected);
    Dialog()->Command1().Click(); // OK
    EXPECT_EQ(App().Model().Entries[0], expected);
    EXPECT_NE(Dir.Read(kSettingsFileName).find("\r\ncaf\xe9.txt\r\n\r\n" + expected.ProgramPath + "\r\n"),
              std::string::npos);
}

TEST_F(DropToAddTest, PlainTextIsNotTakenAndTheDisabledBarTakesNothing)
{
    Start(2);
    QMimeData text;
    text.setText("just some words");
    EXPECT_FALSE(Drop(App().Bar()->Window(), text));
    EXPECT_EQ(App().Dialog(), nullptr);

    App().ShowConfigCentred(); // the dialog disables the bar
    EXPECT_FALSE(Drop(App().Bar()->Window(), *Files({Dir.File("run tool")})));
    EXPECT_EQ(App().Model().EntryCount, 2);
    EXPECT_EQ(Dialog()->ButtonList().List1().ListCount(), 2);
    EXPECT_TRUE(Reporter.Messages.empty());
}

TEST_F(DropToAddTest, ADropOnTheDialogsListAddsTheEntryThereUntilTheListIsFull)
{
    Start(13);
    App().ShowConfigCentred();
    Dialog()->ShowButtonPage(); // the list shows on its page only
    ASSERT_TRUE(Drop(ListView(), *Files({Dir.File("run tool")})));
    ExpectShownInEditMode({0, "run tool", "", Dir.File("run tool")}, 14);
    ASSERT_TRUE(Drop(ListView(), *Files({Dir.File("editor.desktop")})));
    EXPECT_EQ(App().Model().EntryCount, 15);
    EXPECT_TRUE(Reporter.Messages.empty());

    ASSERT_TRUE(Drop(ListView(), *Files({Dir.File("run tool")})));
    EXPECT_EQ(App().Model().EntryCount, 15);
    ASSERT_EQ(Reporter.Messages.size(), 1u);
    EXPECT_EQ(Reporter.Messages[0].Sentence.rfind("The bar is full", 0), 0u);
}

} // namespace
} // namespace mastline::testing
