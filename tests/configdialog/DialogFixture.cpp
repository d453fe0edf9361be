// DialogFixture.cpp: the recording host, the picture fake and the dialog test's helpers.
#include "tests/configdialog/DialogFixture.h"

#include "platform/pictures/IconLoads.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <chrono>

namespace mastline::testing {

FakeDialogHost::FakeDialogHost(BarModel& model, Report& report, Files& files)
    : m_model(model), m_context {report, [] { return 768 * 15; }, [] { return std::string("/nowhere"); },
                                 files}
{
}

void FakeDialogHost::SetBarEnabled(bool enabled)
{
    Calls.push_back(enabled ? "SetBarEnabled(true)" : "SetBarEnabled(false)");
    BarEnabled = enabled;
}

void FakeDialogHost::ReloadBar()
{
    Calls.push_back("ReloadBar");
    ++BarReloads;
    BarEnabled = true; // a new bar window is enabled
    LoadSettings(m_model, 0, m_context, {});
}

bool FakeDialogHost::ReloadSettingsOnly()
{
    Calls.push_back("ReloadSettingsOnly");
    return LoadSettings(m_model, 1, m_context, {}) != LoadResult::Failed;
}

void FakeDialogHost::ReleaseDialog()
{
    Calls.push_back("ReleaseDialog");
    if (Owner)
        m_later.Run([owner = Owner] { owner->reset(); });
}

FakePictures::~FakePictures()
{
    ReleaseSlowLoads();
    WaitForIconWorkers();
}

void FakePictures::ReleaseSlowLoads()
{
    const std::lock_guard lock(m_lock);
    m_slowReleased = true;
    m_released.notify_all();
}

PictureLoad FakePictures::LoadPictureFile(const std::string& path)
{
    if (path.find("slow") != std::string::npos) {
        std::unique_lock lock(m_lock);
        m_released.wait_for(lock, std::chrono::seconds(10), [this] { return m_slowReleased; });
    }
    if (path.empty())
        return std::make_shared<const Picture>(QImage(), PictureOrigin {});
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return std::make_shared<const Picture>(image, PictureOrigin {{}, 0, path});
}

std::vector<std::string> SettingsLines(const std::string& texture, const std::string& startup,
                                       const std::string& hidden, int entries)
{
    std::vector<std::string> lines {
        "*VERSION 2*",    "*TEXTURE*", texture,    "*NUMENTRIES*", std::to_string(entries),
        "*STARTUPSTATE*", startup,     "*YOURIQ*", hidden,         "*Begin*"};
    for (int k = 1; k <= entries; ++k) {
        lines.push_back(std::to_string(k));
        lines.push_back("Name " + std::to_string(k));
        lines.push_back("/icons/icon" + std::to_string(k) + ".png");
        lines.push_back("/usr/bin/program" + std::to_string(k));
    }
    return lines;
}

DialogTest::DialogTest()
{
    model.SettingsDir = dir.Path();
    model.SettingsDirSet = true;
    model.ButtonSize = 960;
    host.Owner = &dialog;
}

DialogTest::~DialogTest()
{
    dialog.reset();
    Settle();
}

void DialogTest::WriteSettings(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    dir.Write(kSettingsFileName, bytes);
    SettingsContext context {report, [] { return 768 * 15; }, [] { return std::string("/nowhere"); }, files};
    ASSERT_EQ(LoadSettings(model, 0, context, {}), LoadResult::Read);
}

std::vector<std::string> DialogTest::FileLines() const
{
    std::vector<std::string> lines;
    const std::string bytes = FileBytes();
    std::string::size_type start = 0;
    for (auto end = bytes.find("\r\n"); end != std::string::npos; end = bytes.find("\r\n", start)) {
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

ConfigForm& DialogTest::Open()
{
    if (!dialog)
        dialog = std::make_unique<ConfigDialog>(
            DialogServices {model, art, pictures, programs, report, files, host, chooser.Chooser()});
    dialog->EnsureLoaded().Show();
    return Form();
}

ConfigForm& DialogTest::Form() const
{
    if (!dialog || !dialog->LoadedForm())
        throw std::logic_error("the dialog is not loaded");
    return *dialog->LoadedForm();
}

void DialogTest::Settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void DialogTest::Click(forms::Control& control)
{
    QTest::mouseClick(control.Widget(), Qt::LeftButton);
}

void DialogTest::ClickCaption(forms::Control& control)
{
    QWidget* widget = control.Widget();
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(24, widget->height() / 2));
}

void DialogTest::Type(forms::TextBox& box, const std::string& text)
{
    auto* edit = qobject_cast<QLineEdit*>(box.Widget());
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    if (text.empty())
        QTest::keyClick(edit, Qt::Key_Delete);
    // Each character as a key that carries its text, as an input method delivers letters beyond ASCII.
    for (const QChar character : QString::fromStdString(text))
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// Picks the tab as the user does, so that the strip's Click runs.
void DialogTest::SelectTab(int index)
{
    QTabBar* bar = Form().TabStrip1().Widget()->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index - 1).center());
}

} // namespace mastline::testing
