// GVariantStrings.cpp: a small scanner for the one printed GVariant type that bars' settings use.
#include "converter/import/GVariantStrings.h"

namespace mastline {

namespace {

class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    void SkipBlanks()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\n' || m_text[m_at] == '\t'))
            ++m_at;
    }
    bool Take(std::string_view word)
    {
        SkipBlanks();
        if (m_text.substr(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }
    bool AtEnd()
    {
        SkipBlanks();
        return m_at == m_text.size();
    }

    std::optional<std::string> Text()
    {
        SkipBlanks();
        if (m_at >= m_text.size() || (m_text[m_at] != '\'' && m_text[m_at] != '"'))
            return std::nullopt;
        const char quote = m_text[m_at++];
        std::string text;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at++];
            if (c == quote)
                return text;
            if (c == '\0')
                return std::nullopt; // gsettings never prints one, and no file name holds one
            if (c != '\\') {
                text += c;
                continue;
            }
            if (!Escape(text))
                return std::nullopt;
        }
        return std::nullopt;
    }

private:
    bool Escape(std::string& text)
    {
        if (m_at >= m_text.size())
            return false;
        const char c = m_text[m_at++];
        switch (c) {
        case 'n':
            text += '\n';
            return true;
        case 't':
            text += '\t';
            return true;
        case 'r':
            text += '\r';
            return true;
        case 'a':
            text += '\a';
            return true;
        case 'b':
            text += '\b';
            return true;
        case 'f':
            text += '\f';
            return true;
        case 'v':
            text += '\v';
            return true;
        case 'u':
            return CodePoint(4, text);
        case 'U':
            return CodePoint(8, text);
        default:
            if ((c >= '0' && c <= '9') || c == '\0')
                return false; // octal escapes are not printed by gsettings, and \0 would be a NUL
            text += c;
            return true;
        }
    }

    bool CodePoint(std::size_t digits, std::string& text)
    {
        if (m_at + digits > m_text.size())
            return false;
        unsigned long value = 0;
        for (std::size_t i = 0; i < digits; ++i) {
            const char c = m_text[m_at++];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0)
                return false;
            value = value * 16 + static_cast<unsigned long>(digit);
        }
        if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        AppendUtf8(value, text);
        return true;
    }

    static void AppendUtf8(unsigned long value, std::string& text)
    {
        if (value < 0x80) {
            text += static_cast<char>(value);
        } else if (value < 0x800) {
            text += static_cast<char>(0xC0 | (value >> 6));
            text += static_cast<char>(0x80 | (value & 0x3F));
        } else if (value < 0x10000) {
            text += static_cast<char>(0xE0 | (value >> 12));
            text += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (value & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (value >> 18));
            text += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (value & 0x3F));
        }
    }

    std::string_view m_text;
    std::size_t m_at {0};
};

} // namespace

std::optional<std::vector<std::string>> ReadGVariantStrings(std::string_view text, std::size_t limit)
{
    Scanner scanner(text);
    scanner.Take("@as");
    if (!scanner.Take("["))
        return std::nullopt;
    std::vector<std::string> items;
    if (scanner.Take("]"))
        return scanner.AtEnd() ? std::optional(items) : std::nullopt;
    do {
        std::optional<std::string> item = scanner.Text();
        if (!item || items.size() == limit)
            return std::nullopt;
        items.push_back(std::move(*item));
    } while (scanner.Take(","));
    if (!scanner.Take("]") || !scanner.AtEnd())
        return std::nullopt;
    return items;
}

} // namespace mastline
