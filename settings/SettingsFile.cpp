// SettingsFile.cpp: LoadSettings and SaveSettings, the file layer over the settings reader and writer.
#include "settings/SettingsFile.h"

#include "model/Texture.h"
#include "platform/Quoted.h"
#include "settings/FileAdvice.h"
#include "settings/SettingsReader.h"
#include "settings/SettingsTrust.h"
#include "settings/SettingsWriter.h"
#include "settings/VisibleCount.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace mastline {

static_assert(kMaxStoredEntries == kMaxEntries, "the file and the model hold the same number of entries");

namespace {

constexpr const char* kTitle = "Mastline settings";

// The model's slots past the count keep what they held.
void StoreInModel(const SettingsValues& values, std::int16_t visibleCount, BarModel& model)
{
    BarSettings read = values;
    const auto count = static_cast<std::ptrdiff_t>(values.EntryCount);
    std::copy(model.Entries.begin() + count, model.Entries.end(), read.Entries.begin() + count);
    static_cast<BarSettings&>(model) = read;
    model.VisibleCount = visibleCount;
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
    empty.Texture = kFlatTexture;
    StoreInModel(empty, 0, model);
    if (context.ReadStamp)
        *context.ReadStamp = {SettingsStamp::Kind::Missing, 0, 0};
    if (reloadOnly != 1 && tookSettingsDir)
        context.Reporter.Notice(kTitle, "No settings file was found in " + Quoted(model.SettingsDir) +
                                            ", so the bar starts without buttons. Right-click the bar and "
                                            "press OK in the dialog to create " +
                                            Quoted(SettingsPath(model)) + ".");
    Layout(model, reloadOnly, layouts);
    return LoadResult::FirstStart;
}

LoadResult Unreadable(const std::string& path, const std::string& reason, Report& report)
{
    report.Failure(kTitle, "The settings file " + Quoted(path) + " cannot be read: " + reason +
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
    OpenResult opened = context.FileService.OpenForReading(path);
    if (!opened.File) {
        if (opened.Failure.Problem == FileProblem::Missing)
            return FirstStart(model, reloadOnly, tookSettingsDir, context, layouts);
        return Unreadable(path, opened.Failure.Reason, context.Reporter);
    }
    Files& files = context.FileService;
    if (std::optional<std::string> distrust =
            Distrusted(path, opened.File->Facts(), files.CurrentUser(),
                       [&files](unsigned user) { return files.UserName(user); })) {
        context.Reporter.Failure(kTitle, *distrust);
        return LoadResult::Failed;
    }
    // The reader stops at the last line it needs; the stamp takes in every byte, to the end.
    StampMaker stamp;
    LineReader lines([source = LineReader::FromFile(*opened.File), &stamp](char* buffer, std::size_t size) {
        const std::ptrdiff_t got = source(buffer, size);
        if (got > 0)
            stamp.Add({buffer, static_cast<std::size_t>(got)});
        return got;
    });
    SettingsReadResult result = ReadSettings(lines);
    const int stampError = context.ReadStamp && result.Ok() && !StampTheRest(*opened.File, stamp) ? errno : 0;
    opened.File.reset();
    if (lines.ReadErrorNumber() != 0)
        return Unreadable(path, std::strerror(lines.ReadErrorNumber()), context.Reporter);
    if (!result.Ok())
        return Damaged(path, result.Error, context.Reporter);
    if (stampError != 0)
        return Unreadable(path, std::strerror(stampError), context.Reporter);
    StoreInModel(result.Values,
                 VisibleCountFor(result.Values.CountRead, context.ScreenHeightTwips(), model.ButtonSize),
                 model);
    if (context.ReadStamp)
        *context.ReadStamp = stamp.Stamp();
    Layout(model, reloadOnly, layouts);
    return LoadResult::Read;
}

SettingsValues SavedValues(const BarModel& model, const AppearanceOptions& options)
{
    SettingsValues values;
    static_cast<BarSettings&>(values) = model;
    const TextureKind texture = options.Marble  ? TextureKind::Marble
                                : options.Metal ? TextureKind::Metal
                                                : TextureKind::Flat;
    values.Texture = TextureName(texture);
    values.StartupState = options.TuckedAway ? 1 : 0;
    values.HiddenMode = model.HiddenMode == kHiddenModeOn ? kHiddenModeOn : 0;
    return values;
}

bool SaveSettings(const BarModel& model, const AppearanceOptions& options, Report& report, Files& files)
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
    if (model.SettingsDirMadeOnSave) {
        const FileFailure made = files.MakePrivateFolders(model.SettingsDir);
        if (made.Problem != FileProblem::None) {
            report.Failure(kTitle, notSaved + made.Sentence + kept + AdviceFor(made.Problem, path) +
                                       " and press OK or Apply again.");
            return false;
        }
    }
    const ReplaceResult saved = files.Replace(path, FormatSettings(values));
    if (saved.Ok)
        return true;
    if (saved.Replaced)
        report.Failure(kTitle, "The settings were written to " + Quoted(path) +
                                   ", but may not survive a power cut: " + saved.Failure.Sentence +
                                   ". Press OK or Apply again to be sure.");
    else
        report.Failure(kTitle, notSaved + saved.Failure.Sentence + kept +
                                   AdviceFor(saved.Failure.Problem, path) + " and press OK or Apply again.");
    return false;
}

} // namespace mastline
