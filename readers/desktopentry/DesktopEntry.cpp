// DesktopEntry.cpp: GKeyFile does the syntax, the escapes and the localised keys; this picks the keys out.
#include "readers/desktopentry/DesktopEntry.h"

#include "platform/files/RegularFile.h"

#include <cstdint>
#include <cstring>
#include <glib.h>
#include <memory>

namespace mastline {
namespace {

// Turns the bytes of a desktop entry into a DesktopEntry or a sentence saying why not.
// ReadDesktopEntry fetches the bytes under the size limit and hands them to ParseDesktopEntry,
// which lets GKeyFile parse them and then reads the keys through one EntryKeys. That object
// carries the first problem across the reads, so the keys are read without a check after each and
// the problem is looked at once, at the end. A result holds either an entry or a problem.
constexpr const char* kGroup = "Desktop Entry";

struct KeyFileFree {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using KeyFilePtr = std::unique_ptr<GKeyFile, KeyFileFree>;

// Owns the GError a GLib call may leave; Text() is its message.
class GlibError {
public:
    // GLib wants the error pointer null when a call starts, and nothing here resets it, so each
    // GlibError serves calls only until one fails.
    GError** Out() { return &m_error; }
    bool Set() const { return m_error != nullptr; }
    std::string Text() const { return m_error ? m_error->message : ""; }
    ~GlibError()
    {
        if (m_error)
            g_error_free(m_error);
    }

private:
    GError* m_error {nullptr};
};

// Takes over a string that GLib allocated: copies it, frees it, and gives an empty string for
// null.
std::string Adopted(gchar* text)
{
    std::string copy = text ? text : "";
    g_free(text);
    return copy;
}

// Reads the keys one by one, keeping the first problem.
class EntryKeys {
public:
    EntryKeys(GKeyFile* file, const std::string& name) : m_file(file), m_name(name) {}

    std::optional<std::string> Text(const char* key, bool localised = false)
    {
        // Asked first because GLib reports a missing key as an error too; this way an absent key
        // is none without a problem, and only an unreadable one is noted.
        if (!g_key_file_has_key(m_file, kGroup, key, nullptr))
            return std::nullopt;
        GlibError error;
        // Adopted before the error is looked at: GLib 2.74 returns the text of a bad escape with its error.
        std::string value =
            Adopted(localised ? g_key_file_get_locale_string(m_file, kGroup, key, nullptr, error.Out())
                              : g_key_file_get_string(m_file, kGroup, key, error.Out()));
        if (error.Set()) {
            Note("the " + std::string(key) + " key of " + m_name + " cannot be read (" + error.Text() + ")");
            return std::nullopt;
        }
        return value;
    }

    std::optional<bool> Flag(const char* key)
    {
        if (!g_key_file_has_key(m_file, kGroup, key, nullptr))
            return std::nullopt;
        GlibError error;
        const bool value = g_key_file_get_boolean(m_file, kGroup, key, error.Out());
        // GLib returns false for an unreadable boolean as well, so only the error tells it from a
        // real false.
        if (error.Set()) {
            Note("the " + std::string(key) + " key of " + m_name + " is neither true nor false");
            return std::nullopt;
        }
        return value;
    }

    const std::string& Problem() const { return m_problem; }

private:
    void Note(std::string problem)
    {
        // With both Terminal and Hidden malformed, the sentence names Terminal, which is read
        // first.
        if (m_problem.empty())
            m_problem = std::move(problem);
    }

    GKeyFile* m_file;
    // A reference, so the name must outlive this object.
    const std::string& m_name;
    std::string m_problem;
};

DesktopEntryReading Problem(std::string problem)
{
    return {std::nullopt, std::move(problem)};
}

std::string CannotOpen(const std::string& path, int error)
{
    return "the desktop entry " + path + " cannot be opened (" + std::strerror(error) + ")";
}

std::string TooLarge(const std::string& path)
{
    return "the desktop entry " + path + " is too large to be one (over 1 MiB)";
}

// The sentence for a fault of the opening or the reading.
std::string Refusal(const std::string& path, const RegularFileFault& fault)
{
    switch (fault.What) {
    case RegularFileFault::Kind::NotRegularFile:
        return "the desktop entry " + path + " is not a regular file";
    case RegularFileFault::Kind::TooLarge:
        return TooLarge(path);
    case RegularFileFault::Kind::CannotRead:
        return "the desktop entry " + path + " cannot be read (" + std::strerror(fault.ErrorNumber) + ")";
    case RegularFileFault::Kind::CannotOpen:
        // Leaves the switch for the return below it, which also gives the function a result for a
        // value outside the cases.
        break;
    }
    return CannotOpen(path, fault.ErrorNumber);
}

} // namespace

DesktopEntryReading ParseDesktopEntry(std::string_view bytes, const std::string& file)
{
    KeyFilePtr keyFile(g_key_file_new());
    GlibError error;
    // The size is passed along, so the bytes need no terminating NUL.
    if (!g_key_file_load_from_data(keyFile.get(), bytes.data(), bytes.size(), G_KEY_FILE_NONE, error.Out()))
        return Problem(file + " is not a valid desktop entry (" + error.Text() + ")");
    if (!g_key_file_has_group(keyFile.get(), kGroup))
        return Problem(file + " is not a desktop entry: it has no [Desktop Entry] group");

    EntryKeys keys(keyFile.get(), file);
    DesktopEntry entry;
    entry.File = file;
    entry.Type = keys.Text("Type").value_or("");
    entry.Name = keys.Text("Name", true).value_or("");
    entry.Icon = keys.Text("Icon", true).value_or("");
    // Kept optional, so that an absent Exec stays distinct from an empty one.
    entry.Exec = keys.Text("Exec");
    entry.TryExec = keys.Text("TryExec").value_or("");
    entry.Path = keys.Text("Path").value_or("");
    entry.StartupWmClass = keys.Text("StartupWMClass").value_or("");
    entry.Url = keys.Text("URL").value_or("");
    entry.Terminal = keys.Flag("Terminal").value_or(false);
    entry.Hidden = keys.Flag("Hidden").value_or(false);
    entry.StartupNotify = keys.Flag("StartupNotify");
    // An unreadable key has become a default above, just like an absent one; this check keeps such
    // an entry from being returned.
    if (!keys.Problem().empty())
        return Problem(keys.Problem());
    return {std::move(entry), {}};
}

DesktopEntryReading ReadDesktopEntry(const std::string& path)
{
    const RegularFileReading read = ReadRegularFile(path, static_cast<std::int64_t>(kDesktopEntryByteLimit));
    if (!read.Bytes)
        return Problem(Refusal(path, read.Fault));
    return ParseDesktopEntry(*read.Bytes, path);
}

} // namespace mastline
