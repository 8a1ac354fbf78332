// The table of embedded resources that the resource compiler generates.
#pragma once
#include <cstddef>

namespace pf {
struct EmbeddedResource {
    const char* type;
    const char* name;
    const unsigned char* data;
    std::size_t size;
};
extern const EmbeddedResource embeddedResources[];
extern const std::size_t embeddedResourceCount;
}  // namespace pf
