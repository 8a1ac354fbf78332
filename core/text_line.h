// A line of a small text file (extras.ini, records.ini, a picture's source) without the blanks
// around it: spaces, tabs, and the '\r' a file from Windows leaves before each '\n'.
#pragma once
#include <string>

namespace core {

inline std::string trimBlanks(const std::string& s) {
    constexpr const char* BLANKS = " \t\r";
    const auto first = s.find_first_not_of(BLANKS);
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(BLANKS) - first + 1);
}

}  // namespace core
