// ExecLine.cpp: the field codes by hand, the quoting by g_shell_parse_argv.
#include "platform/programs/ExecLine.h"

#include <glib.h>

namespace mastline {
namespace {

std::string ShellQuoted(const std::string& text)
{
    gchar* quoted = g_shell_quote(text.c_str());
    std::string copy = quoted;
    g_free(quoted);
    return copy;
}

// Appends what code stands for; false when it stands for nothing defined.
bool AppendField(char code, const ExecFields& fields, std::string& out)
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
        return true;
    case '%':
        out += '%';
        return true;
    case 'i':
        if (!fields.Icon.empty())
            out += "--icon " + ShellQuoted(fields.Icon);
        return true;
    case 'c':
        out += ShellQuoted(fields.Name);
        return true;
    case 'k':
        out += ShellQuoted(fields.File);
        return true;
    default:
        return false;
    }
}

ExecWords Problem(std::string problem)
{
    return {{}, std::move(problem)};
}

} // namespace

ExecWords ExpandExecLine(std::string_view exec, const ExecFields& fields)
{
    if (exec.find('\0') != std::string_view::npos)
        return Problem("it holds a NUL character");
    std::string expanded;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        if (exec[i] != '%') {
            expanded += exec[i];
            continue;
        }
        if (i + 1 == exec.size())
            return Problem("it ends in a lone %, which should be written %%");
        const char code = exec[++i];
        if (!AppendField(code, fields, expanded))
            return Problem(std::string("it holds the unknown field code %") + code);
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
