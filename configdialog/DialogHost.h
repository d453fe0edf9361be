// DialogHost.h: what the configuration dialog asks of the application that owns the bar.
#pragma once

#include <cstdint>

namespace mastline {

class DialogHost {
public:
    virtual ~DialogHost() = default;
    virtual void SetBarEnabled(bool enabled) = 0;
    // Width and height in twips of the bar's first icon image.
    virtual int BarIconWidth() const = 0;
    virtual int BarIconHeight() const = 0;
    // Unloads the bar window and loads it again: the whole start-up runs from the settings file.
    virtual void ReloadBar() = 0;
    // LoadSettings with ReloadOnly 1; false when it failed (already reported, model unchanged).
    virtual bool ReloadSettingsOnly() = 0;
    // Releases the dialog object once control returns to the event loop.
    virtual void ReleaseDialog() = 0;
    // Ends the program at once; nothing is saved.
    virtual void ShutDown() = 0;
    // Asked by OK and Apply before they write the settings file: true lets them write it. A host that
    // finds the file changed on disk since the model was read from it asks the user first; false leaves the
    // file as it is, and the host may then have loaded the dialog's window anew from it, so the caller
    // touches none of its controls. A host that does not follow the file lets every save go ahead.
    virtual bool MaySaveSettings() { return true; }
};

} // namespace mastline
