// MastlineApp.h: the application object: owns the model, the pictures, the bar window and the dialog.
#pragma once

#include "art/Catalogue.h"
#include "clockface/ClockMemory.h"
#include "configdialog/DialogHost.h"
#include "model/BarModel.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Later.h"
#include "settings/SettingsFile.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mastline::forms {
struct DroppedItems;
class TimerSource;
} // namespace mastline::forms

namespace mastline {

class Clock;
class ConfigDialog;
class Desktop;
class Form1;
class Pictures;
class Programs;
class Report;

// The platform services, handed in so that tests can give fakes; each outlives the application object.
struct AppServices {
    Desktop& Desk;
    Programs& Launcher;
    Pictures& Pics;
    const Clock& Time;
    Report& Reporter;
    forms::TimerSource& Timers;
    std::function<std::string()> CurrentDirectory; // where the settings file is looked for, at the first read
    forms::FileChooser ChooseFile;                 // the dialog's program and icon pickers
};

// Lives for the whole process. The bar window is rebuilt by ReloadBar; the model, the catalogue and the
// clock's memory are not. The dialog object is created on first use and released on request.
class MastlineApp : public DialogHost {
public:
    explicit MastlineApp(AppServices services);
    ~MastlineApp() override;
    MastlineApp(const MastlineApp&) = delete;
    MastlineApp& operator=(const MastlineApp&) = delete;

    // Loads the bar window. False when the settings file could not be read (already reported to the user):
    // the program then ends with a failure status.
    bool Start();

    // The right-button command: loads the dialog if needed, centres it on the screen and shows it.
    void ShowConfigCentred();

    BarModel& Model() { return m_model; }
    const Catalogue& Art() const { return m_art; }
    Form1* Bar() const { return m_form1.get(); }
    ConfigDialog* Dialog() const { return m_dialog.get(); }

    void SetBarEnabled(bool enabled) override;
    int BarIconWidth() const override;
    int BarIconHeight() const override;
    // If the file cannot be read on a rebuild, the failure is reported and the bar shows the model as it
    // stands, which holds the last settings read or saved.
    void ReloadBar() override;
    bool ReloadSettingsOnly() override;
    void ReleaseDialog() override;
    void ShutDown() override;

private:
    std::unique_ptr<Form1> MakeBar();
    void BringDialogBack();
    void AddDroppedFile(const forms::DroppedItems& items);
    void MonitorsChanged();
    LoadResult ReadSettings(std::int16_t reloadOnly, const BarLayouts& layouts);
    int ScreenWidthTwips() const;
    int ScreenHeightTwips() const;

    AppServices m_services;
    BarModel m_model;
    Catalogue m_art;
    ClockMemory m_clockMemory;
    std::unique_ptr<Form1> m_form1;
    std::unique_ptr<ConfigDialog> m_dialog;
    std::vector<std::unique_ptr<ConfigDialog>> m_released; // destroyed once control is back in the loop
    forms::Later m_later;
};

} // namespace mastline
