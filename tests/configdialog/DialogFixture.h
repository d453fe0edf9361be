// DialogFixture.h: a configuration dialog over a temporary settings file, with a host that records calls.
#pragma once

#include "art/Catalogue.h"
#include "configdialog/ConfigDialog.h"
#include "configdialog/ConfigForm.h"
#include "configdialog/DialogHost.h"
#include "forms/Later.h"
#include "model/BarModel.h"
#include "platform/Pictures.h"
#include "settings/SettingsFile.h"
#include "tests/configdialog/PrintEntry.h"
#include "tests/support/FakeFileChooser.h"
#include "tests/support/Fakes.h"
#include "tests/support/FaultyCalls.h"
#include "tests/support/TempDir.h"

#include <condition_variable>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace mastline::testing {

// Records every call in order. ReloadBar and ReloadSettingsOnly read the real file as the application does;
// ReleaseDialog releases the dialog once control is back in the event loop.
class FakeDialogHost : public DialogHost {
public:
    FakeDialogHost(BarModel& model, Report& report, Files& files);

    void SetBarEnabled(bool enabled) override;
    int BarIconWidth() const override { return IconWidth; }
    int BarIconHeight() const override { return IconHeight; }
    void ReloadBar() override;
    bool ReloadSettingsOnly() override;
    void ReleaseDialog() override;
    void ShutDown() override { Calls.push_back("ShutDown"); }

    std::vector<std::string> Calls;
    bool BarEnabled {true};
    int BarReloads {0};
    int IconWidth {720};
    int IconHeight {720};
    std::unique_ptr<ConfigDialog>* Owner {nullptr}; // the application's dialog pointer

private:
    BarModel& m_model;
    SettingsContext m_context;
    forms::Later m_later;
};

// Loads pictures by path without reading any file: what the icon box was given is what a test checks. The
// icon workers call it, so a path holding "slow" is held back until ReleaseSlowLoads (or ten seconds, so
// that a faulty dialog cannot hang a test); it outlives the loads, as the real service does.
class FakePictures : public Pictures {
public:
    ~FakePictures() override;
    PictureLoad LoadPictureFile(const std::string& path) override;
    PictureLoad LoadIcon(const std::string& path, IconSize) override { return LoadPictureFile(path); }
    void ReleaseSlowLoads();

private:
    std::mutex m_lock;
    std::condition_variable m_released;
    bool m_slowReleased {false};
};

class DialogTest : public ::testing::Test {
protected:
    DialogTest();
    ~DialogTest() override;

    // Writes mastline.ini from lines, each ended by CR LF, and reads it into the model as the bar's
    // start-up would.
    void WriteSettings(const std::vector<std::string>& lines);
    std::string FileBytes() const { return dir.Read(kSettingsFileName); }
    std::vector<std::string> FileLines() const;

    // The right click on the bar: creates the dialog object on first use, loads and shows the window.
    ConfigForm& Open();
    ConfigForm& Form() const;
    // Lets the event loop run the deferred release and destructions.
    static void Settle();
    void ClearCalls() { host.Calls.clear(); }

    // Clicks through the widget, as the user does.
    static void Click(forms::Control& control);
    // An option or check box is clicked on its caption's first letters, where every style takes the click.
    static void ClickCaption(forms::Control& control);
    static void Type(forms::TextBox& box, const std::string& text);
    void SelectTab(int index);

    TempDir dir;
    BarModel model;
    FakeReport report;
    FaultyFiles files {FaultyCalls::Step::None}; // a test may make a step of the next save fail
    FakePictures pictures;
    FakePrograms programs; // what each program is: what a test puts in its table, else missing
    Catalogue art;
    FakeDialogHost host {model, report, files};
    FakeFileChooser chooser; // cancels unless a test gives an answer
    std::unique_ptr<ConfigDialog> dialog;
};

// A settings file of the given texture, start state, hidden mode and entries "Name k" with paths.
std::vector<std::string> SettingsLines(const std::string& texture, const std::string& startup,
                                       const std::string& hidden, int entries);

} // namespace mastline::testing
