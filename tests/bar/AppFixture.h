// AppFixture.h: the application object over fake services, with a settings file in a temporary start folder.
#pragma once

#include "bar/MastlineApp.h"
#include "configdialog/ConfigDialog.h"
#include "configdialog/ConfigForm.h"
#include "settings/SettingsFile.h"
#include "tests/bar/BarFixture.h"
#include "tests/support/FakeFileChooser.h"

#include <memory>

namespace mastline::testing {

class AppFixture : public ::testing::Test, protected FakeServices {
protected:
    // Made on first use, so that a test can set the services up first.
    MastlineApp& App()
    {
        if (!m_app)
            m_app = std::make_unique<MastlineApp>(
                AppServices {Desk, Launcher, Pics, Time, Reporter, Time.Timers, FileService,
                             [this] { return Dir.Path(); }, Chooser.Chooser()});
        return *m_app;
    }
    // Ends the application object; the next App() makes a new one.
    void Restart() { m_app.reset(); }
    void WriteSettings(const SettingsContent& content)
    {
        Dir.Write(kSettingsFileName, SettingsText(content));
    }
    ConfigForm& DialogForm() { return *App().Dialog()->LoadedForm(); }

    FakeFileChooser Chooser;

private:
    std::unique_ptr<MastlineApp> m_app;
};

} // namespace mastline::testing
