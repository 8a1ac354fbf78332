// Private to platform/: splits a line of a dialog or menu template into words and quoted texts.
#pragma once
#include <string>
#include <vector>

namespace pf {

struct TemplateToken {
    std::string text;
    bool quoted = false;
};

// Words are separated by blanks; "..." is one token (\" and \\ inside); # starts a comment.
// False when a quote is not closed.
bool splitTemplateLine(const std::string& line, std::vector<TemplateToken>* out);
// The lines of a resource, with \r dropped.
std::vector<std::string> templateLines(const std::uint8_t* data, std::size_t size);
bool parseTemplateInt(const TemplateToken& t, long* value);

}  // namespace pf
