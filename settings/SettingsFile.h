// SettingsFile.h: reads "mastline.ini" into the bar model and writes it back.
#pragma once

#include "model/BarModel.h"
#include "platform/Report.h"
#include "platform/files/Files.h"
#include "settings/SettingsStamp.h"
#include "settings/SettingsValues.h"

#include <cstdint>
#include <functional>
#include <string>

namespace mastline {

// The bar's two layouts; LoadSettings ends with one of them unless it only reloads.
struct BarLayouts {
    std::function<void()> LayoutBar;
    std::function<void()> LayoutEmptyBar;
};

// What LoadSettings needs to know of the world.
struct SettingsContext {
    Report& Reporter;
    std::function<int()> ScreenHeightTwips;
    std::function<std::string()> CurrentDirectory;
    Files& FileService;
    // When given, LoadSettings records there what the file held: its bytes when it was read into the model,
    // Missing on a first start; a failed reading leaves it alone.
    SettingsStamp* ReadStamp {nullptr};
};

enum class LoadResult {
    Read,       // the file was read into the model
    FirstStart, // no file: the model holds the empty defaults; nothing was written
    Failed      // reported to the user; the model is unchanged and nothing is laid out
};

// Takes SettingsDir on the first call. A reloadOnly of 1 only refills the model; any other value then
// lays the bar out (LayoutBar when VisibleCount > 0, else LayoutEmptyBar). The model changes only when
// the whole file was read without fault.
// No file is a first start: the model takes the empty defaults ("Flat", no entries, full-length, hidden
// mode off) and, on the call that takes SettingsDir (the start-up, so once per process) with a reloadOnly
// other than 1, a notice tells the user how to create the file. A file that cannot be read or is damaged
// is reported with its path, line and what was expected, and so is anything but a regular file at the
// path (never waited on) and a file that someone else controls (see SettingsTrust.h): the caller ends the
// program at start-up (exit status 1) and goes on after a dialog's Cancel.
LoadResult LoadSettings(BarModel& model, std::int16_t reloadOnly, const SettingsContext& context,
                        const BarLayouts& layouts);

// The appearance page's three option buttons, which SaveSettings reads.
struct AppearanceOptions {
    bool Marble {false};     // Option1(2)
    bool Metal {false};      // Option1(1)
    bool TuckedAway {false}; // Option2(1)
};

// Replaces the file atomically. On failure (a read-only file included) the old file stays whole, the
// reason is reported with advice worded from it, and false is returned so that the caller can keep the
// user's edits.
bool SaveSettings(const BarModel& model, const AppearanceOptions& options, Report& report, Files& files);

// The values that SaveSettings writes: the texture and the start state from the options, the hidden mode
// as 144 or 0, and the model's count and entries.
SettingsValues SavedValues(const BarModel& model, const AppearanceOptions& options);

// SettingsDir, the separator and "mastline.ini", joined without a check.
std::string SettingsPath(const BarModel& model);

} // namespace mastline
