// Every file the resource script names is really built into the program, and the media and help
// files that lie beside the executable are there.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "platform/win.h"

namespace {

std::string sourceDir() {
    const char* d = std::getenv("MOXBEL_SOURCE_DIR");
    return d ? d : ".";
}

TEST(Resources, EveryScriptEntryIsEmbedded) {
    std::ifstream script(sourceDir() + "/resources/resources.txt");
    ASSERT_TRUE(script) << "resource script not found";
    std::string line;
    int entries = 0;
    while (std::getline(script, line)) {
        std::istringstream f(line);
        std::string type, name, file;
        if (!(f >> type) || type[0] == '#') continue;
        ASSERT_TRUE(f >> name >> file) << line;
        pf::Resource r = pf::findResource(type.c_str(), name.c_str());
        EXPECT_NE(r.data, nullptr) << type << " " << name << " (" << file << ") is not embedded";
        EXPECT_GT(r.size, 0u) << type << " " << name;
        ++entries;
    }
    EXPECT_GT(entries, 50);
}

TEST(Resources, BitmapsLoseTheirFileHeader) {
    pf::Resource r = pf::findResource("bitmap", "chr_board");
    ASSERT_NE(r.data, nullptr);
    ASSERT_GE(r.size, 40u);
    EXPECT_EQ(r.data[0], 40);  // the info header comes first, as in a packed bitmap
}

TEST(Resources, MediaAndHelpLieBesideTheExecutable) {
    const char* bin = std::getenv("MOXBEL_BINARY_DIR");
    ASSERT_NE(bin, nullptr);
    for (const char* f : {"PUT.WAV", "MARK.WAV", "TAKE.WAV", "STAGE.WAV", "HINT.WAV", "OPENING.MID",
                          "THINKING.MID", "CLEAR.MID", "ENDING.MID", "moxbel32.hlp"})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(bin) / f)) << f;
}

}  // namespace
