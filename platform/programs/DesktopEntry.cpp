// DesktopEntry.cpp: GKeyFile does the syntax, the escapes and the localised keys; this picks the keys out.
#include "platform/programs/DesktopEntry.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <glib.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace mastline {
namespace {

constexpr const char* kGroup = "Desktop Entry";

struct KeyFileFree {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using KeyFilePtr = std::unique_ptr<GKeyFile, KeyFileFree>;

// Owns the GError a GLib call may leave; Text() is its message.
class GlibError {
public:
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
        if (m_problem.empty())
            m_problem = std::move(problem);
    }

    GKeyFile* m_file;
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

// Why what stat says of path rules it out as an entry; empty when it may be read.
std::string Refusal(const std::string& path, const struct stat& status)
{
    if (!S_ISREG(status.st_mode))
        return "the desktop entry " + path + " is not a regular file";
    if (static_cast<std::size_t>(status.st_size) > kDesktopEntryByteLimit)
        return TooLarge(path);
    return {};
}

class DescriptorCloser {
public:
    explicit DescriptorCloser(int descriptor) : m_descriptor(descriptor) {}
    ~DescriptorCloser() { close(m_descriptor); }
    DescriptorCloser(const DescriptorCloser&) = delete;
    DescriptorCloser& operator=(const DescriptorCloser&) = delete;

private:
    int m_descriptor;
};

} // namespace

DesktopEntryReading ParseDesktopEntry(std::string_view bytes, const std::string& file)
{
    KeyFilePtr keyFile(g_key_file_new());
    GlibError error;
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
    entry.Exec = keys.Text("Exec");
    entry.TryExec = keys.Text("TryExec").value_or("");
    entry.Path = keys.Text("Path").value_or("");
    entry.StartupWmClass = keys.Text("StartupWMClass").value_or("");
    entry.Url = keys.Text("URL").value_or("");
    entry.Terminal = keys.Flag("Terminal").value_or(false);
    entry.Hidden = keys.Flag("Hidden").value_or(false);
    entry.StartupNotify = keys.Flag("StartupNotify");
    if (!keys.Problem().empty())
        return Problem(keys.Problem());
    return {std::move(entry), {}};
}

DesktopEntryReading ReadDesktopEntry(const std::string& path)
{
    // Checked before the open, so that a device or a FIFO named like an entry is never opened, and again
    // on the descriptor, in case the path was replaced in between.
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return Problem(CannotOpen(path, errno));
    if (std::string refusal = Refusal(path, status); !refusal.empty())
        return Problem(refusal);
    const int descriptor = open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return Problem(CannotOpen(path, errno));
    const DescriptorCloser closer(descriptor);
    if (fstat(descriptor, &status) != 0)
        return Problem(CannotOpen(path, errno));
    if (std::string refusal = Refusal(path, status); !refusal.empty())
        return Problem(refusal);
    std::string bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t got = read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Problem("the desktop entry " + path + " cannot be read (" + std::strerror(errno) + ")");
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > kDesktopEntryByteLimit)
            return Problem(TooLarge(path));
    }
    return ParseDesktopEntry(bytes, path);
}

} // namespace mastline
