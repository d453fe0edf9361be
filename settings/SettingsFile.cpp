// SettingsFile.cpp: LoadSettings and SaveSettings, the file layer over the settings reader and writer.
#include "settings/SettingsFile.h"

#include "settings/AtomicFile.h"
#include "settings/SettingsReader.h"
#include "settings/SettingsWriter.h"
#include "settings/VisibleCount.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mastline {

static_assert(kMaxStoredEntries == kMaxEntries, "the file and the model hold the same number of entries");

namespace {

constexpr const char* kTitle = "Mastline settings";

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

void StoreInModel(const SettingsValues& values, std::int16_t visibleCount, BarModel& model)
{
    model.Texture = values.Texture;
    model.EntryCount = values.EntryCount;
    model.StartupState = values.StartupState;
    model.HiddenMode = values.HiddenMode;
    model.VisibleCount = visibleCount;
    for (int slot = 0; slot < values.EntryCount; ++slot)
        model.Entries[static_cast<std::size_t>(slot)] = values.Entries[static_cast<std::size_t>(slot)];
}

void Layout(const BarModel& model, std::int16_t reloadOnly, const BarLayouts& layouts)
{
    if (reloadOnly == 1)
        return;
    const std::function<void()>& layout = model.VisibleCount > 0 ? layouts.LayoutBar : layouts.LayoutEmptyBar;
    if (layout)
        layout();
}

LoadResult FirstStart(BarModel& model, std::int16_t reloadOnly, bool tookSettingsDir,
                      const SettingsContext& context, const BarLayouts& layouts)
{
    SettingsValues empty;
    empty.Texture = "Flat";
    StoreInModel(empty, 0, model);
    if (reloadOnly != 1 && tookSettingsDir)
        context.Reporter.Notice(kTitle, "No settings file was found in " + Quoted(model.SettingsDir) +
                                            ", so the bar starts without buttons. Right-click the bar and "
                                            "press OK in the dialog to create " +
                                            Quoted(SettingsPath(model)) + ".");
    Layout(model, reloadOnly, layouts);
    return LoadResult::FirstStart;
}

LoadResult Unreadable(const std::string& path, int errorNumber, Report& report)
{
    report.Failure(kTitle, "The settings file " + Quoted(path) +
                               " cannot be read: " + std::strerror(errorNumber) +
                               ". Make it a readable file, or move it away to start with an empty bar.");
    return LoadResult::Failed;
}

LoadResult Damaged(const std::string& path, const ReadError& error, Report& report)
{
    report.Failure(kTitle, "The settings file " + Quoted(path) + " cannot be used: " + error.Describe() +
                               ". Correct that line with a text editor, or move the file away to start with "
                               "an empty bar.");
    return LoadResult::Failed;
}

// Makes the folder and each missing parent private to the user, as configuration folders are made; what
// exists is left as it is.
std::string MakeSettingsFolder(const std::string& folder)
{
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return "the folder " + Quoted(part) + " cannot be made: " + std::strerror(errno);
        if (slash == std::string::npos)
            return "";
    }
}

} // namespace

std::string SettingsPath(const BarModel& model)
{
    return model.SettingsDir + "/" + kSettingsFileName;
}

LoadResult LoadSettings(BarModel& model, std::int16_t reloadOnly, const SettingsContext& context,
                        const BarLayouts& layouts)
{
    bool tookSettingsDir = !model.SettingsDirSet;
    if (tookSettingsDir) {
        model.SettingsDir = context.CurrentDirectory();
        model.SettingsDirSet = true;
    }
    std::string path = SettingsPath(model);
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT)
            return FirstStart(model, reloadOnly, tookSettingsDir, context, layouts);
        return Unreadable(path, errno, context.Reporter);
    }
    LineReader lines(LineReader::FromDescriptor(descriptor));
    SettingsReadResult result = ReadSettings(lines);
    ::close(descriptor); // opened for reading only: closing cannot lose data
    if (lines.ReadErrorNumber() != 0)
        return Unreadable(path, lines.ReadErrorNumber(), context.Reporter);
    if (!result.Ok())
        return Damaged(path, result.Error, context.Reporter);
    StoreInModel(result.Values,
                 VisibleCountFor(result.Values.CountRead, context.ScreenHeightTwips(), model.ButtonSize),
                 model);
    Layout(model, reloadOnly, layouts);
    return LoadResult::Read;
}

SettingsValues SavedValues(const BarModel& model, const AppearanceOptions& options)
{
    SettingsValues values;
    values.Texture = options.Marble ? "Marble" : options.Metal ? "Metal" : "Flat";
    values.EntryCount = model.EntryCount;
    values.StartupState = options.TuckedAway ? 1 : 0;
    values.HiddenMode = model.HiddenMode == kHiddenModeOn ? kHiddenModeOn : 0;
    values.Entries = model.Entries;
    return values;
}

bool SaveSettings(const BarModel& model, const AppearanceOptions& options, Report& report)
{
    const std::string path = SettingsPath(model);
    const std::string notSaved = "The settings cannot be saved to " + Quoted(path) + ": ";
    const std::string kept = ". The file was left as it was and your changes are still in the dialog; ";
    if (!model.SettingsDirSet) {
        // Without the start directory the path would fall back to the root folder.
        report.Failure(kTitle, "The settings cannot be saved: the bar has not found its settings folder yet. "
                               "Your changes are still in the dialog.");
        return false;
    }
    SettingsValues values = SavedValues(model, options);
    if (std::optional<std::string> field = FindUnstorableField(values)) {
        report.Failure(kTitle, notSaved + *field + ", which the file cannot store" + kept +
                                   "correct it and press OK or Apply again.");
        return false;
    }
    if (model.SettingsDirMadeOnSave)
        if (const std::string problem = MakeSettingsFolder(model.SettingsDir); !problem.empty()) {
            report.Failure(kTitle, notSaved + problem + kept +
                                       "fix the folder's permissions and press OK or "
                                       "Apply again.");
            return false;
        }
    AtomicFile file(path);
    if (file.Replace(FormatSettings(values)))
        return true;
    if (file.Replaced())
        report.Failure(kTitle, "The settings were written to " + Quoted(path) +
                                   ", but may not survive a power cut: " + file.Error() +
                                   ". Press OK or Apply again to be sure.");
    else
        report.Failure(kTitle,
                       notSaved + file.Error() + kept +
                           "free some disk space or fix the folder's permissions and press OK or Apply "
                           "again.");
    return false;
}

} // namespace mastline
