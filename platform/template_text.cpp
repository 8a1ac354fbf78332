// Splitting the lines of our dialog and menu templates.
#include <cstdint>
#include <cstdlib>
#include "platform/template_text.h"

namespace pf {

// A # starts a comment only where a token could begin, so a#b is one token. A closing quote ends
// its token even without a space after it, and "" yields an empty quoted token. On false, `out`
// holds the tokens before the unclosed quote.
bool splitTemplateLine(const std::string& line, std::vector<TemplateToken>* out) {
    out->clear();
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (c == '#') break;
        TemplateToken t;
        if (c == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                // \t becomes a tab; after any other escape the character stands for itself, which
                // is how a quote or backslash gets into the text.
                if (d == '\\' && i < line.size()) {
                    char e = line[i++];
                    t.text += e == 't' ? '\t' : e;
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    t.text += d;
                }
            }
            if (!closed) return false;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') t.text += line[i++];
        }
        out->push_back(t);
    }
    return true;
}

// Blank lines are kept, and a last line needs no newline: "a\r\n\nb" gives "a", "" and "b".
std::vector<std::string> templateLines(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines;
    std::string cur;
    for (std::size_t i = 0; i < size; ++i) {
        char c = static_cast<char>(data[i]);
        if (c == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else if (c != '\r') {
            cur += c;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

bool parseTemplateInt(const TemplateToken& t, long* value) {
    if (t.quoted || t.text.empty()) return false;
    char* end = nullptr;
    // Base 0 accepts prefixes: 0x10 is 16 and 010 is 8. Trailing characters, as in 12px, make the
    // parse fail.
    long v = std::strtol(t.text.c_str(), &end, 0);
    if (*end) return false;
    *value = v;
    return true;
}

}  // namespace pf
