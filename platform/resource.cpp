// Resource lookup over the table the resource compiler embeds, plus the resources tests add.
#include <cctype>
#include <string>
#include <vector>
#include "platform/pf_internal.h"
#include "platform/resource_table.h"

namespace pf {
namespace {
struct AddedResource {
    std::string type, name;
    std::vector<std::uint8_t> bytes;
};
std::vector<AddedResource> added;

// Case is ignored one byte at a time, and a null on either side matches nothing, not even another
// null.
bool sameText(const char* a, const char* b) {
    if (!a || !b) return false;
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
    // Equal only when both strings end together: "ICON" against "ICONS" stops with the terminator
    // facing the S, so the result is false.
    return *a == *b;
}
}  // namespace

Resource findResource(const char* type, const char* name) {
    if (!type || !name) return {};
    // Added entries come before the embedded table, so a test can replace an embedded resource by
    // adding one under the same type and name.
    for (const auto& r : added)
        if (sameText(r.type.c_str(), type) && sameText(r.name.c_str(), name)) return {r.bytes.data(), r.bytes.size()};
    for (std::size_t i = 0; i < embeddedResourceCount; ++i) {
        const EmbeddedResource& r = embeddedResources[i];
        if (sameText(r.type, type) && sameText(r.name, name)) return {r.data, r.size};
    }
    return {};
}

void testAddResource(const char* type, const char* name, const std::vector<std::uint8_t>& bytes) {
    // Keeps at most one entry per type and name; with two, the lookup would stop at the older one
    // and return stale bytes.
    testRemoveResource(type, name);
    added.push_back({type, name, bytes});
}

void testRemoveResource(const char* type, const char* name) {
    for (auto it = added.begin(); it != added.end(); ++it) {
        if (sameText(it->type.c_str(), type) && sameText(it->name.c_str(), name)) {
            added.erase(it);
            return;
        }
    }
}

}  // namespace pf
