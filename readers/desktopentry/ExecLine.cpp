// ExecLine.cpp: the field codes by hand, the quoting by g_shell_parse_argv.
#include "readers/desktopentry/ExecLine.h"

#include <glib.h>
#include <optional>
#include <variant>

namespace mastline {
namespace {

std::string ShellQuoted(const std::string& text)
{
    gchar* quoted = g_shell_quote(text.c_str());
    std::string copy = quoted;
    g_free(quoted);
    return copy;
}

// What each field code gives, each value quoted once at most: a line may repeat a code many times.
class FieldValues {
public:
    explicit FieldValues(const ExecFields& fields) : m_fields(fields) {}

    // What code stands for; none when no one defines it.
    std::optional<std::string_view> Of(char code)
    {
        switch (code) {
        case 'f':
        case 'F':
        case 'u':
        case 'U':
        case 'd':
        case 'D':
        case 'n':
        case 'N':
        case 'v':
        case 'm':
            return std::string_view();
        case '%':
            return std::string_view("%");
        case 'i':
            return m_fields.Icon.empty() ? std::string_view() : Quoted(m_fields.Icon, "--icon ", m_icon);
        case 'c':
            return Quoted(m_fields.Name, "", m_name);
        case 'k':
            return Quoted(m_fields.File, "", m_file);
        default:
            return std::nullopt;
        }
    }

private:
    // A value longer than any line may be is given unquoted: its own size refuses the line, and nothing
    // that large is made.
    static std::string_view Quoted(const std::string& value, std::string_view prefix,
                                   std::optional<std::string>& kept)
    {
        if (value.size() > kExecLineByteLimit)
            return value;
        if (!kept)
            kept = std::string(prefix) + ShellQuoted(value);
        return *kept;
    }

    const ExecFields& m_fields;
    std::optional<std::string> m_icon;
    std::optional<std::string> m_name;
    std::optional<std::string> m_file;
};

ExecWords Problem(std::string problem)
{
    return {{}, std::move(problem)};
}

// The problem of the line's field codes, or the size of their expansion; nothing is expanded yet.
std::variant<std::size_t, std::string> ExpandedSize(std::string_view exec, FieldValues& values)
{
    std::size_t size = 0;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        if (exec[i] != '%') {
            ++size;
        } else if (i + 1 == exec.size()) {
            return std::string("it ends in a lone %, which should be written %%");
        } else {
            const char code = exec[++i];
            const std::optional<std::string_view> value = values.Of(code);
            if (!value)
                return std::string("it holds the unknown field code %") + code;
            size += value->size();
        }
        if (size > kExecLineByteLimit)
            return "with its field codes expanded it is over " + std::to_string(kExecLineByteLimit / 1024) +
                   " KiB long, more than a command line may hold";
    }
    return size;
}

} // namespace

ExecWords ExpandExecLine(std::string_view exec, const ExecFields& fields)
{
    if (exec.find('\0') != std::string_view::npos)
        return Problem("it holds a NUL character");
    FieldValues values(fields);
    const std::variant<std::size_t, std::string> size = ExpandedSize(exec, values);
    if (const std::string* problem = std::get_if<std::string>(&size))
        return Problem(*problem);
    std::string expanded;
    expanded.reserve(std::get<std::size_t>(size));
    for (std::size_t i = 0; i < exec.size(); ++i) {
        if (exec[i] != '%')
            expanded += exec[i];
        else
            expanded += *values.Of(exec[++i]); // every code was checked above
    }
    if (expanded.find_first_not_of(" \t\n\r") == std::string::npos)
        return Problem("it names no program");
    gint count = 0;
    gchar** argv = nullptr;
    GError* error = nullptr;
    if (!g_shell_parse_argv(expanded.c_str(), &count, &argv, &error)) {
        std::string reason = error->message;
        g_error_free(error);
        return Problem("its words cannot be read (" + reason + ")");
    }
    ExecWords result;
    for (gint i = 0; i < count; ++i)
        result.Words.emplace_back(argv[i]);
    g_strfreev(argv);
    return result;
}

} // namespace mastline
