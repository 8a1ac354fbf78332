// The soundfont the music plays with, chosen from a table of folder layouts made in a temporary
// directory: TimGM6mb first wherever it lies, else the first General MIDI font of the folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/le_bytes.h"
#include "platform/soundfont_find.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Lengths inside a RIFF file are little-endian, unlike the big-endian ones in the MIDI files.
void put32(Bytes& b, std::uint32_t v) { core::appendLe32(b, v); }
// Writes exactly four characters and no terminator, so id must have at least four.
void tag(Bytes& b, const char* id) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(id[i])); }

// A SoundFont with the presets first to programs - 1 of one bank, and `extra` programs of that
// bank after them; only the preset headers matter here.
Bytes font(int bank, int programs, int first = 0, const std::vector<int>& extra = {}) {
    Bytes phdr;
    const auto record = [&](int program, int inBank) {
        // Each preset header takes 38 bytes, with the program at 20 and the bank at 22. The rest
        // stays zero, so the presets have no names.
        Bytes rec(38, 0);
        core::writeLe16(&rec[20], static_cast<std::uint16_t>(program));
        core::writeLe16(&rec[22], static_cast<std::uint16_t>(inBank));
        phdr.insert(phdr.end(), rec.begin(), rec.end());
    };
    // programs is an end bound, not a count: font(0, 90) writes 0 to 89, and font(0, 128, 1)
    // writes the 127 programs from 1 to 127.
    for (int p = first; p < programs; ++p) record(p, bank);
    for (int p : extra) record(p, bank);
    record(0, 0);   // the last record ends the table: program 0 of bank 0, but no preset
    // Chunks are built from the inside out because each length must be known before its contents
    // are appended. Every length here is even, so no padding byte is needed.
    Bytes info, sdta, pdta, body;
    tag(info, "INFO"); tag(info, "ifil"); put32(info, 4); put32(info, 0x00010002);
    tag(sdta, "sdta");
    tag(pdta, "pdta"); tag(pdta, "phdr"); put32(pdta, static_cast<std::uint32_t>(phdr.size()));
    pdta.insert(pdta.end(), phdr.begin(), phdr.end());
    tag(body, "sfbk");
    // A LIST length counts its four-letter type but not the 8 bytes of tag and length before it.
    // For 128 presets, pdta is 12 + 129 * 38 = 4914 bytes.
    for (const Bytes* list : {&info, &sdta, &pdta}) {
        tag(body, "LIST"); put32(body, static_cast<std::uint32_t>(list->size()));
        body.insert(body.end(), list->begin(), list->end());
    }
    Bytes out;
    tag(out, "RIFF"); put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Under a .sf2 name, GeneralMidi, Preset128 and LinkToGeneralMidi can be chosen; the finder must
// pass over all the others.
enum class Kind { GeneralMidi, NinetyPrograms, DrumsOnly, NoProgramZero, Preset128, NotAFont, Truncated, Folder, Pipe, LinkToGeneralMidi };

struct Entry {
    const char* path;   // relative to the layout's root; "a/" and "b/" are the two folders
    Kind kind;
};

// The folder in e.path must already exist. A failed ASSERT in here marks the test as failed but
// returns only from this function, so the caller's loop goes on.
void make(const std::string& root, const Entry& e) {
    std::string path = root + "/" + e.path;
    Bytes bytes;
    switch (e.kind) {
    case Kind::GeneralMidi: bytes = font(0, 128); break;
    case Kind::NinetyPrograms: bytes = font(0, 90); break;
    case Kind::DrumsOnly: bytes = font(128, 128); break;
    // Program 0 of bank 0 then appears only in the closing record, which catches a reader that
    // counts that record as a preset.
    case Kind::NoProgramZero: bytes = font(0, 128, 1); break;
    case Kind::Preset128: bytes = font(0, 128, 0, {128}); break;
    case Kind::NotAFont: bytes = {'h', 'e', 'l', 'l', 'o'}; break;
    // The full font has 4970 bytes. Losing 200 cuts into the last preset records while the stored
    // lengths still claim the whole table.
    case Kind::Truncated: bytes = font(0, 128); bytes.resize(bytes.size() - 200); break;
    case Kind::Folder: ASSERT_EQ(mkdir(path.c_str(), 0755), 0); return;
    // Opening a pipe that has no writer blocks, so a finder that opened it for plain reading would
    // hang the test.
    case Kind::Pipe: ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); return;
    case Kind::LinkToGeneralMidi:
        // The target lies in the root, outside both searched folders, so it can be found only
        // through the link.
        make(root, {"elsewhere.sf2", Kind::GeneralMidi});
        ASSERT_EQ(symlink((root + "/elsewhere.sf2").c_str(), path.c_str()), 0);
        return;
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(SoundfontFind, PrefersTimGM6mbThenTheFirstGeneralMidiFont) {
    struct Case {
        const char* what;
        std::vector<Entry> files;
        const char* expected;   // relative to the root, "" for none
    };
    // In the last row but one, readme.txt holds a complete font, so only its name rules it out.
    // Alpha.SF2 shows that the extension's case doesn't matter, and Drums.sf2 has all 128 programs
    // but in the wrong bank.
    const std::vector<Case> cases = {
        {"TimGM6mb beside others", {{"a/FluidR3_GM.sf2", Kind::GeneralMidi}, {"a/TimGM6mb.sf2", Kind::GeneralMidi}}, "a/TimGM6mb.sf2"},
        {"TimGM6mb in the second folder wins", {{"a/default-GM.sf2", Kind::GeneralMidi}, {"b/TimGM6mb.sf2", Kind::GeneralMidi}}, "b/TimGM6mb.sf2"},
        {"the system's default before FluidR3", {{"a/FluidR3_GM.sf2", Kind::GeneralMidi}, {"a/default-GM.sf2", Kind::LinkToGeneralMidi}}, "a/default-GM.sf2"},
        {"FluidR3 in the second folder", {{"b/FluidR3_GM.sf2", Kind::GeneralMidi}}, "b/FluidR3_GM.sf2"},
        {"a font that is not General MIDI is passed over",
         {{"a/Piano.sf2", Kind::NinetyPrograms}, {"a/Drums.sf2", Kind::DrumsOnly}, {"b/Other.sf2", Kind::GeneralMidi}}, "b/Other.sf2"},
        {"program 0 only in the record that ends the table is missing",
         {{"a/NoPiano.sf2", Kind::NoProgramZero}, {"b/Other.sf2", Kind::GeneralMidi}}, "b/Other.sf2"},
        {"a preset 128 of bank 0 is passed over", {{"a/Extra.sf2", Kind::Preset128}}, "a/Extra.sf2"},
        {"other names by name", {{"b/Zeta.sf2", Kind::GeneralMidi}, {"b/Alpha.SF2", Kind::GeneralMidi}}, "b/Alpha.SF2"},
        {"a folder, a pipe, a damaged TimGM6mb",
         {{"a/TimGM6mb.sf2", Kind::Truncated}, {"a/default-GM.sf2", Kind::Folder}, {"a/FluidR3_GM.sf2", Kind::Pipe},
          {"b/FluidR3_GM.sf2", Kind::GeneralMidi}},
         "b/FluidR3_GM.sf2"},
        {"nothing usable", {{"a/TimGM6mb.sf2", Kind::NotAFont}, {"a/readme.txt", Kind::GeneralMidi}}, ""},
        {"no folders at all", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own directory, so no layout sees the fonts of another.
        const testsupport::TempDir tmp("moxbel-sf2");
        ASSERT_TRUE(tmp.made());
        const std::string& root = tmp.path();
        // A row without files leaves both folders uncreated, so the finder is given two paths that
        // don't exist rather than two empty folders.
        bool folders = !c.files.empty();
        if (folders) {
            ASSERT_EQ(mkdir((root + "/a").c_str(), 0755), 0);
            ASSERT_EQ(mkdir((root + "/b").c_str(), 0755), 0);
        }
        for (const Entry& e : c.files) make(root, e);
        // The order of the folders counts: apart from TimGM6mb, a font in a is expected before one
        // in b.
        std::string found = pf::findGeneralMidiSoundfont({root + "/a", root + "/b"});
        // An empty expectation means an empty result, not the bare root. For the link row the
        // link's own path is expected, not its target.
        EXPECT_EQ(found, *c.expected ? root + "/" + c.expected : std::string());
    }
}

}  // namespace
