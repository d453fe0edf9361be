// ImportSourcesFuzzer.cpp: bytes into every reader of another bar's configuration; what they give stays
// within the bounds of the input and of the launcher count.
#include "converter/import/GVariantStrings.h"
#include "converter/import/LxqtLaunchers.h"
#include "converter/import/PlankLaunchers.h"
#include "converter/import/Tint2Launchers.h"
#include "converter/import/XfceLaunchers.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace mastline;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// No item is longer than the text it came from, and no more are taken than the bound allows.
void CheckBounded(const LauncherTexts& texts, std::string_view bytes)
{
    Require(texts.Items.size() <= kMaxLaunchersRead);
    for (const std::string& item : texts.Items)
        Require(item.size() <= bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckBounded(ReadTint2Launchers(bytes), bytes);
    CheckBounded(ReadLxqtQuickLaunch(bytes), bytes);

    if (const auto launcher = ReadPlankLauncher(bytes)) {
        Require(launcher->size() <= bytes.size());
        if (const auto path = PathOfFileUri(*launcher))
            Require(!path->empty() && path->front() == '/' && path->find('\0') == std::string::npos);
    }
    if (const auto path = PathOfFileUri(bytes))
        Require(path->size() <= bytes.size() && path->find('\0') == std::string::npos);

    if (const auto items = ReadGVariantStrings(bytes)) {
        Require(items->size() <= 256);
        for (const std::string& item : *items) {
            Require(item.find('\0') == std::string::npos);
            Require(item.size() <= bytes.size()); // an escape is never shorter than what it stands for
        }
        // The dock's order never invents a name nor drops a file.
        const std::vector<std::string> ordered = OrderPlankItems(*items, {"a.dockitem", "b.dockitem"});
        Require(ordered.size() == 2);
        Require(OrderXfceLaunchers(*items).size() <= items->size());
    }
    return 0;
}
