// ConfigDialog.h: the program-wide configuration dialog object: loads its window on demand, runs its
// commands.
#pragma once

#include "configdialog/EditorFlags.h"
#include "forms/CommonDialog.h"
#include "forms/Later.h"
#include "model/BarModel.h"

#include <memory>

namespace mastline {

class Catalogue;
class Pictures;
class Programs;
class Report;
class Files;
class DialogHost;
class ConfigForm;

namespace forms {
class Form;
}

// What the dialog works with; every reference outlives the dialog object.
struct DialogServices {
    BarModel& Model;
    const Catalogue& Art;
    Pictures& Pics;
    const Programs& Launcher; // says what a dropped file is and what the settings folder holds
    Report& Reporter;
    Files& FileService; // where the settings are saved
    DialogHost& Host;
    forms::FileChooser ChooseFile;
};

// Created by the application on first use and released by OK and Cancel through
// DialogHost::ReleaseDialog(). A close by the close box unloads the window but keeps the object, and with it
// the list editor's four flags, until the next load assigns them.
class ConfigDialog {
public:
    explicit ConfigDialog(DialogServices services);
    ~ConfigDialog();
    ConfigDialog(const ConfigDialog&) = delete;
    ConfigDialog& operator=(const ConfigDialog&) = delete;

    // Loads the window if it is not loaded: the Load steps run (the bar is disabled, the pages are filled
    // from the model, the window becomes 7035 x 5955 twips). The window is still hidden: the caller centres
    // and shows it.
    forms::Form& EnsureLoaded();
    bool IsLoaded() const;

    // Reads the settings file back into the model and, when it could, loads the window anew from it while
    // the dialog stays open: the pages show what the file holds, as at an opening, and the new window is
    // hidden until the caller shows it. False when the file could not be read (reported): the window and
    // its edits stay as they were.
    bool LoadFromFile();

    // Loads the window if needed and shows its button page with a new entry filled in as given, selected and
    // in edit mode, as Create makes one (nothing with 15 entries). Nothing is saved until OK or Apply.
    void AddEntry(const ButtonEntry& filled);
    // Raises the loaded window above the others; nothing when it is not loaded.
    void BringToFront();

    // The loaded window, or nullptr; for tests and for the application's inspection.
    ConfigForm* LoadedForm() const { return m_form.get(); }
    const EditorFlags& Flags() const { return m_flags; }

private:
    void Load();
    void Unload();
    void PutAway(std::unique_ptr<ConfigForm> form);
    void RunUnloadEvent();
    void OK();
    void Apply();
    void Cancel();
    void CloseBox();
    void ShutDown();
    bool Save();
    void KeepSettings();
    void RestoreKept();

    DialogServices m_services;
    EditorFlags m_flags {};
    // The model as the file held it when the window loaded and after each save: put back when the file
    // cannot be read on a close, so that a cancelled edit never stays in the model.
    BarSettings m_kept {};
    std::int16_t m_keptVisibleCount {0};
    std::unique_ptr<ConfigForm> m_form;
    // An unloaded window waits here until control returns to the event loop, so that no control is
    // destroyed under its own running handler.
    std::unique_ptr<ConfigForm> m_unloading;
    forms::Later m_later;
};

} // namespace mastline
