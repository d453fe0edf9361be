// RevliftForm.cpp: lays out the converter's window and runs a conversion when Convert is pressed.
#include "converter/RevliftForm.h"

#include "converter/Conversion.h"
#include "settings/SettingsValues.h"

#include <filesystem>
#include <system_error>

namespace mastline {
namespace {

constexpr const char* kFailureTitle = "revlift";

} // namespace

RevliftForm::RevliftForm(Report& report, Files& files, const std::optional<std::string>& file)
    : Form(forms::FormStyle::FixedToolWindow), Label1(Window()), Text1(Window()), Command1(Window()),
      m_report(report), m_files(files)
{
    SetCaption("Converts Rev <23 INI file to Rev >31");
    Move(5145, 1620, 6690, 1890);

    Label1.Move(75, 75, 4140, 1140);
    Label1.SetCaption("If this is the path to your ini file, press Convert");
    Label1.SetFont("Arial", 15.75, true);
    Text1.Move(75, 1275, 4245, 300);
    Command1.Move(4500, 825, 2040, 765);
    Command1.SetCaption("Convert");
    Command1.Click = [this] { Command1Click(); };

    Load(file);
}

// The directory and the name are joined without a check, so the root directory gives "//mastline.ini".
void RevliftForm::Load(const std::optional<std::string>& file)
{
    if (file) {
        Text1.SetText(*file);
        return;
    }
    std::error_code error;
    const std::filesystem::path directory = std::filesystem::current_path(error);
    if (error) {
        m_report.Warning("The current directory cannot be read (" + error.message() +
                         "): type the path of the settings file into the box.");
        Text1.SetText("");
        return;
    }
    Text1.SetText(directory.string() + "/" + kSettingsFileName);
}

void RevliftForm::Command1Click()
{
    if (Text1.Text().empty()) {
        m_report.Failure(kFailureTitle, "No file is named: type the path of the settings file into the box, "
                                        "then press Convert.");
        return;
    }
    const ConversionResult result = Convert(Text1.Text(), m_files);
    if (result.Outcome == ConversionOutcome::Failed)
        m_report.Failure(kFailureTitle, result.Sentence);
}

} // namespace mastline
