// ImportCommand.cpp: the steps of an import: the target, the launchers, the buttons, one atomic write.
#include "converter/import/ImportCommand.h"

#include "converter/import/ImportSourceNames.h"
#include "converter/import/ImportedButtons.h"
#include "platform/Quoted.h"
#include "platform/files/LineReader.h"
#include "settings/FileAdvice.h"
#include "settings/SettingsReader.h"
#include "settings/SettingsWriter.h"

#include <optional>

namespace mastline {

namespace {

ImportOutcome ListSources(const ImportEnvironment& environment)
{
    ImportOutcome outcome;
    outcome.Status = 0;
    const std::vector<FoundSource> found = FindSources(environment);
    for (const FoundSource& source : found)
        outcome.Output += source.Name + "  " + source.Where + "\n";
    if (found.empty())
        outcome.Sentences.push_back(
            "No bar or desktop to import from was found for this user; revlift knows " +
            KnownImportSources() + ".");
    return outcome;
}

ImportOutcome Failed(ImportOutcome outcome, const std::string& sentence)
{
    outcome.Status = 1;
    outcome.Sentences.push_back(sentence);
    return outcome;
}

// What the file at the target holds: nothing (it may be written), a settings file to keep the look of, or a
// reason not to write.
struct Target {
    bool Exists {false};
    std::optional<SettingsValues> Values; // when it exists and reads as a settings file
    std::string Problem;
};

Target LookAtTarget(const std::string& file, Files& files)
{
    OpenResult opened = files.OpenForReading(file);
    if (!opened.File) {
        if (opened.Failure.Problem == FileProblem::NotRegularFile)
            return {true, std::nullopt,
                    "Nothing was imported: " + Quoted(file) + " cannot be written (" + opened.Failure.Reason +
                        "); name a settings file in place of it."};
        return {opened.Failure.Problem != FileProblem::Missing, std::nullopt, ""};
    }
    LineReader lines(LineReader::FromFile(*opened.File));
    const SettingsReadResult read = ReadSettings(lines);
    return {true, read.Ok() ? std::optional(read.Values) : std::nullopt, ""};
}

SettingsValues ValuesOf(const std::vector<ButtonEntry>& buttons, const Target& target)
{
    SettingsValues values;
    values.Texture = "Flat";
    if (target.Values) {
        values.Texture = target.Values->Texture;
        values.StartupState = target.Values->StartupState;
        values.HiddenMode = target.Values->HiddenMode;
    }
    values.EntryCount = static_cast<std::int16_t>(buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i)
        values.Entries[i] = buttons[i];
    return values;
}

std::string ButtonLine(const ButtonEntry& button)
{
    return std::to_string(button.Index) + "  " + button.Name + "  " +
           (button.IconPath.empty() ? "-" : button.IconPath) + "  " + button.ProgramPath + "\n";
}

std::optional<std::string> Write(const ImportRequest& request, const SettingsValues& values, Files& files)
{
    if (const std::optional<std::string> field = FindUnstorableField(values))
        return "Nothing was imported: " + *field + ".";
    if (!request.FolderToMake.empty()) {
        const FileFailure made = files.MakePrivateFolders(request.FolderToMake);
        if (made.Problem != FileProblem::None)
            return "Nothing was imported: " + made.Sentence + "; " + AdviceFor(made.Problem, request.File) +
                   ".";
    }
    const ReplaceResult written = files.Replace(request.File, FormatSettings(values));
    if (written.Ok)
        return std::nullopt;
    if (written.Replaced)
        return Quoted(request.File) +
               " was written, but may not survive a power cut: " + written.Failure.Sentence + ".";
    return "Nothing was imported: " + written.Failure.Sentence + "; " +
           AdviceFor(written.Failure.Problem, request.File) + " and run revlift --import again.";
}

} // namespace

ImportOutcome RunImport(const ImportRequest& request, const ImportEnvironment& environment, Files& files)
{
    if (request.Source.empty())
        return ListSources(environment);
    ImportOutcome outcome;
    const Target target = LookAtTarget(request.File, files);
    if (!target.Problem.empty())
        return Failed(outcome, target.Problem);
    if (target.Exists && !request.Force)
        return Failed(outcome, Quoted(request.File) +
                                   " already exists and was kept; add --force to replace it "
                                   "with the buttons of " +
                                   request.Source + ".");
    const LauncherList launchers = FindLaunchers(request.Source, environment, files);
    outcome.Sentences = launchers.Notes;
    if (!launchers.Problem.empty())
        return Failed(outcome, launchers.Problem);
    const ImportedButtons imported =
        BuildButtons(launchers.Launchers, environment.DataFolders, request.Source);
    outcome.Sentences.insert(outcome.Sentences.end(), imported.Notes.begin(), imported.Notes.end());
    if (imported.Buttons.empty())
        return Failed(outcome, "Nothing was imported: " + request.Source +
                                   " has no launcher that could become a button; " + Quoted(request.File) +
                                   " was not written.");
    const SettingsValues values = ValuesOf(imported.Buttons, target);
    if (const std::optional<std::string> failure = Write(request, values, files))
        return Failed(outcome, *failure);
    for (const ButtonEntry& button : imported.Buttons)
        outcome.Output += ButtonLine(button);
    outcome.Output += "Wrote " + std::to_string(imported.Buttons.size()) + " button" +
                      (imported.Buttons.size() == 1 ? "" : "s") + " to " + Quoted(request.File) + ".\n";
    outcome.Status = 0;
    return outcome;
}

} // namespace mastline
