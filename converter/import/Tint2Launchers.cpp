// Tint2Launchers.cpp: tint2rc is "key = value" lines without sections; only the launcher keys matter.
#include "converter/import/Tint2Launchers.h"

#include "converter/import/IniLines.h"
#include "platform/Quoted.h"

namespace mastline {

LauncherTexts ReadTint2Launchers(std::string_view text)
{
    LauncherTexts found;
    bool tooMany = false;
    ForEachIniKey(text, [&](const IniKey& line) {
        if (line.Key == "launcher_apps_dir") {
            found.Notes.push_back("tint2's launcher folder " + Quoted(line.Value) +
                                  " was not imported: only launcher_item_app lines are; add its entries "
                                  "one by one in the configuration dialog.");
        } else if (line.Key == "launcher_item_app" && !line.Value.empty()) {
            if (found.Items.size() < kMaxLaunchersRead)
                found.Items.emplace_back(line.Value);
            else
                tooMany = true;
        }
    });
    if (tooMany)
        found.Notes.push_back("tint2 lists more than " + std::to_string(kMaxLaunchersRead) +
                              " launchers; only the first ones were looked at.");
    return found;
}

} // namespace mastline
