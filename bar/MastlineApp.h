// MastlineApp.h: the application object: owns the model, the pictures, the bar window and the dialog.
#pragma once

#include "art/Catalogue.h"
#include "clockface/ClockMemory.h"
#include "configdialog/DialogHost.h"
#include "forms/CommonDialog.h"
#include "forms/Later.h"
#include "model/BarModel.h"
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
class Files;
class Form1;
class Pictures;
class Programs;
class Report;
class SettingsWatch;

// The platform services, handed in so that tests can give fakes; each outlives the application object.
struct AppServices {
    Desktop& Desk;
    Programs& Launcher;
    Pictures& Pics;
    const Clock& Time;
    Report& Reporter;
    forms::TimerSource& Timers;
    Files& FileService;                            // the settings file's reads and saves
    std::function<std::string()> CurrentDirectory; // where the settings file is looked for, at the first read
    forms::FileChooser ChooseFile;                 // the dialog's program and icon pickers
};

// Lives for the whole process. The bar window is rebuilt by ReloadBar; the model, the catalogue and the
// clock's memory are not. The dialog object is created on first use and released on request.
// Once started, the application follows the settings file on disk: a change that has settled (see
// SettingsWatch) is read into the model and the bar is rebuilt from it, as after Apply. A file that cannot
// be read then, or is gone, is told on stderr and the bar keeps what it shows. While the dialog is open a
// change waits until it closes, since the model holds the dialog's edits. A change that the bar's own save
// made reloads nothing, since the bar was rebuilt from it already.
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

    // User button number (1 to VisibleCount) asked for from outside the mouse, by the launch socket or a
    // key: flashes and starts it as a double click does. While the dialog is open the bar takes no input,
    // so nothing happens then.
    enum class OutsideLaunch { Started, NoSuchButton, Busy };
    OutsideLaunch LaunchFromOutside(int number);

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
    // Asks before a save overwrites a file that changed on disk since the model was read from it: "Save over
    // it" lets the save go ahead; "Keep the file" loads the dialog anew from the file and shows it.
    bool MaySaveSettings() override;

    // A change to the settings file was seen and waits for the quiet delay; for tests.
    bool SettingsChangeWaiting() const;

private:
    // Where a rebuilt bar takes its settings from: the file, as the start-up does, or the model as it
    // stands, when it was just read from the file.
    enum class BarSource { SettingsFile, Model };
    std::unique_ptr<Form1> MakeBar(BarSource source = BarSource::SettingsFile);
    void RebuildBar(BarSource source);
    LoadResult LayOutModel(const BarLayouts& layouts) const;
    void FollowSettingsFile();
    void ReloadChangedFile();
    void SayFileIsGone();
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
    std::unique_ptr<SettingsWatch> m_watch;
    SettingsStamp m_modelStamp {}; // what the file held when the model was last read from it
    SettingsStamp m_barStamp {};   // what the file held when the bar was last built from it
    SettingsStamp m_seenStamp {};  // the file as the watch last dealt with it: shown, or told of
    bool m_changeHeld {false};     // a change came while the dialog was open
};

} // namespace mastline
