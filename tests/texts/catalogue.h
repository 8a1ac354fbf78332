// The English catalogue's source as the tests read it: the .po file's entries, and the texts the
// game's code, dialogs and menus hand to the catalogue.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/template_text.h"

namespace catalogue {

// Without MOXBEL_SOURCE_DIR the paths are relative to the working directory, so the tests must
// then run from the source tree's root.
inline std::filesystem::path sourceDir() {
    const char* d = std::getenv("MOXBEL_SOURCE_DIR");
    return d ? d : ".";
}

// A file that cannot be opened gives an empty string, not an error, so readPo then returns an
// empty map.
inline std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A C or .po string literal's body with its escapes undone.
inline std::string unescape(const std::string& body) {
    std::string out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        // A backslash that ends the body has nothing to escape and is kept as it is.
        if (body[i] != '\\' || i + 1 == body.size()) {
            out += body[i];
            continue;
        }
        const char e = body[++i];
        // Only \n and \t change their character; any other escaped one stands for itself, which
        // covers \" and \\. Numeric escapes are not decoded: \x41 becomes x41.
        out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
    }
    return out;
}

// msgid -> msgstr of every entry but the header. Strings may continue over lines.
inline std::map<std::string, std::string> readPo(const std::filesystem::path& p) {
    std::map<std::string, std::string> entries;
    std::istringstream in(readText(p));
    std::string line, id, str, *current = nullptr;
    bool haveEntry = false;
    // An entry is stored only once the next msgid or the end of the text shows that it is
    // complete. The header is known by its empty id, and of two entries with the same id the later
    // wins.
    auto flush = [&] {
        if (haveEntry && !id.empty()) entries[id] = str;
        id.clear();
        str.clear();
        haveEntry = false;
        current = nullptr;
    };
    // A backslash is matched together with the character after it, so \" does not end the string.
    const std::regex quoted("^\\s*\"((?:[^\"\\\\]|\\\\.)*)\"\\s*$");
    std::smatch m;
    while (std::getline(in, line)) {
        // The blank in the prefix keeps msgid_plural from matching. What is left of the line is
        // the quoted string, read below like a continuation line.
        if (line.rfind("msgid ", 0) == 0) {
            flush();
            haveEntry = true;
            current = &id;
            line = line.substr(6);
        } else if (line.rfind("msgstr ", 0) == 0) {
            current = &str;
            line = line.substr(7);
        } else if (line.empty() || line[0] == '#') {
            continue;
        }
        // For msgid "" followed by "Save", the first line adds nothing and the second makes the id
        // Save, so an empty id means the header only at flush time.
        if (current && std::regex_match(line, m, quoted)) *current += unescape(m[1]);
    }
    // No msgid follows the last entry to store it.
    flush();
    return entries;
}

inline bool hasNonAscii(const std::string& s) {
    // Read as plain char, UTF-8 bytes could be negative and never reach 0x80.
    for (unsigned char c : s)
        if (c >= 0x80) return true;
    return false;
}

// Texts the code looks up: every literal handed to pf::tr or pf::textKey, comments left out.
inline void addCodeTexts(std::set<std::string>& out) {
    // The word boundary keeps names such as str( from counting as tr(. The argument must be one
    // literal, with the whole call on one line.
    const std::regex call("\\b(?:tr|textKey)\\(\\s*\"((?:[^\"\\\\]|\\\\.)*)\"\\s*\\)");
    for (const char* layer : {"app", "puzzle", "scenes", "gml", "platform"}) {
        for (const auto& f : std::filesystem::directory_iterator(sourceDir() / layer)) {
            const std::string ext = f.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::istringstream in(readText(f.path()));
            std::string line;
            while (std::getline(in, line)) {
                const std::size_t comment = line.find("//");
                if (comment != std::string::npos) line.erase(comment);
                for (std::sregex_iterator it(line.begin(), line.end(), call), end; it != end; ++it)
                    out.insert(unescape((*it)[1]));
            }
        }
    }
}

// Texts of the dialog and menu templates: captions, control texts (a combo's items), menu items.
inline void addTemplateTexts(std::set<std::string>& out) {
    for (const char* folder : {"dialogs", "menus"}) {
        for (const auto& f : std::filesystem::directory_iterator(sourceDir() / "resources" / folder)) {
            const std::string text = readText(f.path());
            const auto lines = pf::templateLines(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
            std::vector<pf::TemplateToken> t;
            for (const std::string& line : lines) {
                if (!pf::splitTemplateLine(line, &t) || t.empty()) continue;
                const std::string& k = t[0].text;
                if ((k == "dialog" || k == "popup") && t.size() > 1) out.insert(t[1].text);
                else if (k == "item" && t.size() > 2) out.insert(t[2].text);
                else if (k == "combo" && t.size() > 6) {
                    std::string items = t[6].text;
                    // "Auto|English" gives Auto here, then loses its first five characters;
                    // English, with no bar left, is added after the loop.
                    for (std::size_t bar; (bar = items.find('|')) != std::string::npos; items.erase(0, bar + 1))
                        out.insert(items.substr(0, bar));
                    out.insert(items);
                } else if (k != "font" && k != "style" && k != "icon" && t.size() > 6) {
                    out.insert(t[6].text);
                }
            }
        }
    }
}

// Code texts are unescaped by the same function as readPo's ids, so the two can be compared
// directly.
inline std::set<std::string> usedTexts() {
    std::set<std::string> used;
    addCodeTexts(used);
    addTemplateTexts(used);
    return used;
}

}  // namespace catalogue
