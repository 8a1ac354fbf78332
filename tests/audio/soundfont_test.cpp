// The General MIDI font cut down to the pieces' presets: the kept presets are the original ones
// zone for zone, FluidSynth plays them sample for sample as from the whole font, a damaged table
// is refused, and a piece opened after the cut still finds its instrument.
#include <gtest/gtest.h>
#include <fluidsynth.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/le_bytes.h"
#include "platform/media.h"
#include "platform/media_soundfont.h"
#include "platform/soundfont_trim.h"
#include "platform/win.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
// The tests on the real font skip themselves when nothing can be read at this path; the hand-made
// table tests run without it.
constexpr const char* kFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Reads n bytes, lowest first, by walking down from the last one: 34 12 gives 0x12, then 0x1234.
// Up to four bytes fit the result. The checked at() throws when a damaged offset runs past the
// data.
std::uint32_t le(const Bytes& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | b.at(at + static_cast<std::size_t>(i));
    return v;
}

// A path that cannot be opened yields an empty vector, not an error.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// --- An independent reading of a pdta body: each preset spelled out with its zones, the
// instruments they name replaced by those instruments' own zones.

std::map<std::string, std::pair<std::size_t, std::size_t>> tables(const Bytes& pdta) {
    // Maps each four-letter id to where its body starts, past the 8-byte id and size, and to the
    // body's stated length. That length is not compared with what the buffer holds.
    std::map<std::string, std::pair<std::size_t, std::size_t>> t;
    for (std::size_t off = 0; off + 8 <= pdta.size();) {
        std::size_t len = le(pdta, off + 4, 4);
        t[std::string(pdta.begin() + long(off), pdta.begin() + long(off) + 4)] = {off + 8, len};
        // Steps straight to the next id with no pad byte, which holds as long as the bodies have
        // even sizes.
        off += 8 + len;
    }
    return t;
}

// Spells out one header's zones as text. Indices into the bag, modulator and generator tables are
// followed but never printed, so two tables that store the same zones at different places compare
// equal.
std::string zones(const Bytes& b, std::map<std::string, std::pair<std::size_t, std::size_t>>& t, const char* hdr,
                  std::size_t hdrSize, std::size_t bagField, const char* bag, const char* mod, const char* gen,
                  std::size_t index, bool resolveInstruments) {
    std::size_t h = t[hdr].first + index * hdrSize;
    // A header stores only its first bag; the end comes from the next header. The index must
    // therefore never be that of the closing record.
    std::size_t b0 = le(b, h + bagField, 2), b1 = le(b, h + hdrSize + bagField, 2);
    // The name field may fill all 20 bytes with no terminator, hence the bounded length.
    std::string out = std::string(reinterpret_cast<const char*>(&b[h]), strnlen(reinterpret_cast<const char*>(&b[h]), 20));
    for (std::size_t z = b0; z < b1; ++z) {
        std::size_t bz = t[bag].first + z * 4;
        out += " {";
        for (std::size_t g = le(b, bz, 2); g < le(b, bz + 4, 2); ++g) {
            std::uint32_t op = le(b, t[gen].first + g * 4, 2), amount = le(b, t[gen].first + g * 4 + 2, 2);
            // Generator 41 names an instrument. Its number may change when others are dropped, so
            // the instrument's own text stands in its place. Sample numbers (53) are printed as
            // they are and so must survive the cut unchanged. The inner call passes false, which
            // ends the recursion after one level.
            if (op == 41 && resolveInstruments)
                out += " [" + zones(b, t, "inst", 22, 20, "ibag", "imod", "igen", amount, false) + "]";
            else
                out += " " + std::to_string(op) + "=" + std::to_string(amount);
        }
        // A bag's second field is its first modulator, and the next bag's gives the end. The ten
        // bytes of each record are compared raw.
        for (std::size_t m = le(b, bz + 2, 2); m < le(b, bz + 6, 2); ++m)
            for (std::size_t k = 0; k < 10; ++k) out += " m" + std::to_string(b[t[mod].first + m * 10 + k]);
        out += " }";
    }
    return out;
}

// Keys are bank, then program, though the 38-byte record holds the program at 20 and the bank at
// 22.
std::map<std::pair<int, int>, std::string> presets(const Bytes& pdta) {
    auto t = tables(pdta);
    std::map<std::pair<int, int>, std::string> out;
    std::size_t n = t["phdr"].second / 38;
    // The last header only closes the table: four records make three presets. Writing the test as
    // i + 1 < n also keeps an empty table from wrapping below zero.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        std::size_t h = t["phdr"].first + i * 38;
        out[{int(le(pdta, h + 22, 2)), int(le(pdta, h + 20, 2))}] =
            zones(pdta, t, "phdr", 38, 24, "pbag", "pmod", "pgen", i, true);
    }
    return out;
}

// Builds the expected result of a cut. An id the font lacks is left out, so keeping just {0, 9} of
// the hand-made table expects an empty map.
std::map<std::pair<int, int>, std::string> only(std::map<std::pair<int, int>, std::string> all,
                                                const std::vector<pf::PresetId>& keep) {
    std::map<std::pair<int, int>, std::string> out;
    for (const pf::PresetId& id : keep)
        if (all.count({id.bank, id.program})) out[{id.bank, id.program}] = all[{id.bank, id.program}];
    return out;
}

// --- A small hand-made table: three presets over three instruments.

void chunk(Bytes* out, const char* id, const Bytes& body) {
    // No pad byte is written after the body, matching how tables() steps; the bodies built here
    // all have even sizes.
    out->insert(out->end(), id, id + 4);
    core::appendLe32(*out, std::uint32_t(body.size()));
    out->insert(out->end(), body.begin(), body.end());
}
void put(Bytes* b, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b->push_back(i < 4 ? std::uint8_t(v >> (8 * i)) : 0);   // zero past four bytes
}
void name(Bytes* b, const char* s) {
    // The zeroed buffer and the limit of 19 characters leave at least one zero at the end of the
    // 20-byte field.
    char n[20] = {};
    std::strncpy(n, s, 19);
    b->insert(b->end(), n, n + 20);
}

// One generator record, written as two 16-bit fields, four bytes in all.
struct Gen { std::uint16_t op, amount; };
using Zone = std::vector<Gen>;
// Serves presets and instruments alike; bank and program are written only at the preset level.
struct Header { const char* name; std::uint16_t bank, program; std::vector<Zone> zones; };

// Writes one level (headers, bags, one modulator per zone, generators) in the file's layout.
void level(const std::vector<Header>& hs, bool presetLevel, Bytes* hdr, Bytes* bag, Bytes* mod, Bytes* gen) {
    // Both counts run on across headers, since the file's indices are table-wide. The hand-made
    // presets have 1, 2 and 2 zones, so their first bags are 0, 1 and 3, and the closing record
    // says 5.
    std::size_t bags = 0, gens = 0;
    for (const Header& h : hs) {
        name(hdr, h.name);
        if (presetLevel) {
            put(hdr, h.program, 2);
            put(hdr, h.bank, 2);
        }
        put(hdr, static_cast<std::uint32_t>(bags), 2);
        // These 12 bytes bring a preset record to 38: 20 of name, three 16-bit fields and this
        // filler. An instrument record stops at 22.
        if (presetLevel) put(hdr, 0, 12);
        for (const Zone& z : h.zones) {
            put(bag, static_cast<std::uint32_t>(gens), 2);
            put(bag, static_cast<std::uint32_t>(bags), 2);   // one modulator per zone
            // Every modulator gets bytes of its own, bag 2 holding 32 to 41, so a record copied
            // from the wrong place shows in the comparison.
            for (std::size_t k = 0; k < 10; ++k) mod->push_back(std::uint8_t(bags * 16 + k));
            for (const Gen& g : z) { put(gen, g.op, 2); put(gen, g.amount, 2); }
            gens += z.size();
            ++bags;
        }
    }
    // The closing records hold the final counts, which give the last header and the last zone
    // their ends.
    name(hdr, presetLevel ? "EOP" : "EOI");
    if (presetLevel) put(hdr, 0, 4);
    put(hdr, static_cast<std::uint32_t>(bags), 2);
    if (presetLevel) put(hdr, 0, 12);
    put(bag, static_cast<std::uint32_t>(gens), 2);
    put(bag, static_cast<std::uint32_t>(bags), 2);
    put(mod, 0, 10);
    put(gen, 0, 4);
}

// Presets and instruments stand in different orders, and Piano and Drums share instrument 2, so a
// cut has to renumber instruments and count a shared one once.
Bytes handMadeTable() {
    std::vector<Header> ps = {
        {"Piano", 0, 0, {{{41, 2}}}},
        {"Strings", 0, 5, {{{48, 100}}, {{43, 0x7F00}, {41, 0}}}},   // a global zone first
        {"Drums", 128, 0, {{{41, 1}}, {{41, 2}}}},
    };
    std::vector<Header> is = {
        {"StringsI", 0, 0, {{{53, 0}}, {{8, 3000}, {53, 1}}}},
        {"DrumsI", 0, 0, {{{53, 2}}}},
        {"PianoI", 0, 0, {{{17, 250}, {53, 0}}}},
    };
    // Four blank sample headers: samples 0 to 2, which the instruments name, and a closing one.
    Bytes phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr(46 * 4, 0);
    level(ps, true, &phdr, &pbag, &pmod, &pgen);
    level(is, false, &inst, &ibag, &imod, &igen);
    Bytes out;
    chunk(&out, "phdr", phdr); chunk(&out, "pbag", pbag); chunk(&out, "pmod", pmod); chunk(&out, "pgen", pgen);
    chunk(&out, "inst", inst); chunk(&out, "ibag", ibag); chunk(&out, "imod", imod); chunk(&out, "igen", igen);
    chunk(&out, "shdr", shdr);
    return out;
}

TEST(SoundfontTrim, KeptPresetsAreTheOriginalsZoneForZone) {
    Bytes table = handMadeTable();
    auto all = presets(table);
    ASSERT_EQ(all.size(), 3u);
    // Without this, a reading that left instruments as bare numbers could make the later
    // comparisons mean something else.
    ASSERT_NE(all[std::make_pair(0, 5)].find("[StringsI"), std::string::npos) << "the reading resolves instruments";
    struct Case { std::vector<pf::PresetId> keep; std::size_t instruments; };
    // Piano and Drums together name instruments 2, 1 and 2, hence two. An unknown preset or an
    // empty list is no error: the cut succeeds with no instruments.
    const std::vector<Case> cases = {
        {{{0, 5}}, 1}, {{{0, 0}, {128, 0}}, 2}, {{{0, 0}, {0, 5}, {128, 0}}, 3}, {{{0, 9}}, 0}, {{}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep.size());
        Bytes cut;
        ASSERT_TRUE(pf::trimPresetData(table.data(), table.size(), c.keep, &cut));
        EXPECT_EQ(presets(cut), only(all, c.keep));
        // One 22-byte record is the closing one, so a table of 44 bytes holds one instrument.
        EXPECT_EQ(tables(cut)["inst"].second / 22 - 1, c.instruments) << "only the instruments the kept presets name";
    }
}

TEST(SoundfontTrim, DamagedTablesAreRefused) {
    Bytes good = handMadeTable();
    auto t = tables(good);
    // Overwrites one 16-bit field, lowest byte first, in a fresh copy of the good table, so each
    // case carries a single fault.
    auto edited = [&](const char* table, std::size_t at, std::uint16_t value) {
        Bytes b = good;
        b.at(t[table].first + at) = std::uint8_t(value);
        b.at(t[table].first + at + 1) = std::uint8_t(value >> 8);
        return b;
    };
    Bytes renamed = good;
    // The offsets in t point at bodies; the id sits 8 bytes earlier, before the size.
    std::memcpy(&renamed[t["imod"].first - 8], "imoX", 4);
    // The ten bytes come off the sample headers, whose stated size then reaches past the end.
    Bytes shortened(good.begin(), good.end() - 10);
    struct Case { const char* what; Bytes bytes; };
    // The numbers sit just outside what holds. Instruments run 0 to 2, so 3 is the closing record.
    // Drums starting at bag 0 makes Strings run from 1 back to 0. Five zones exist, not 40.
    // Instrument bag 2 starting at generator 0 ends the zone before it ahead of its start at 1.
    const std::vector<Case> cases = {
        {"an instrument past the last", edited("pgen", 2, 3)},
        {"a preset's bags going back", edited("phdr", 38 * 2 + 24, 0)},
        {"a bag past the table", edited("phdr", 38 * 3 + 24, 40)},
        {"a zone's generators going back", edited("ibag", 4 * 2, 0)},
        {"a missing sub-chunk", renamed},
        {"cut short", shortened},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes out;
        // All three presets are kept, so each edited record belongs to something the cut has to
        // carry over.
        EXPECT_FALSE(pf::trimPresetData(c.bytes.data(), c.bytes.size(), {{0, 0}, {0, 5}, {128, 0}}, &out));
    }
}

// --- The real font.

const std::vector<pf::PresetId> kKeep = {{0, 0}, {0, 32}, {0, 48}, {0, 73}, {128, 0}};

bool haveFont() { return std::ifstream(kFont).good(); }

// Starts past the 12-byte RIFF header. Each chunk's list type lies 8 bytes in and its content 12
// bytes in, ending at 8 plus the stated size. Returns nothing when no such list is found.
Bytes pdtaOf(const Bytes& file) {
    for (std::size_t off = 12; off + 12 <= file.size();) {
        std::size_t len = le(file, off + 4, 4);
        if (std::memcmp(&file[off + 8], "pdta", 4) == 0) return Bytes(file.begin() + long(off) + 12, file.begin() + long(off + 8 + len));
        // RIFF pads a chunk of odd size with one byte its size does not count.
        off += 8 + len + (len & 1);
    }
    return {};
}

TEST(SoundfontTrim, TheGeneralMidiFontCutKeepsItsPresetsWhole) {
    if (!haveFont()) GTEST_SKIP() << "no " << kFont;
    Bytes file = readFile(kFont);
    pf::TrimmedSoundfont plan;
    ASSERT_TRUE(pf::planTrimmedSoundfont(kFont, kKeep, &plan));
    EXPECT_LT(plan.size(), file.size());
    Bytes copy(plan.size());
    int fd = open(kFont, O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(pf::readTrimmedSoundfont(plan, fd, 0, copy.data(), copy.size()));
    unsigned char past;
    // Offset size() is the first one past the copy, so even a single byte there must be refused.
    EXPECT_FALSE(pf::readTrimmedSoundfont(plan, fd, plan.size(), &past, 1));
    close(fd);
    // A RIFF size leaves out the 8 bytes of id and size before it.
    EXPECT_EQ(le(copy, 4, 4) + 8, copy.size()) << "the RIFF size is the copy's";
    // Up to fileCopyEnd the copy must match the font byte for byte. The comparison starts at 8
    // because the size field before it differs.
    EXPECT_TRUE(std::equal(copy.begin() + 8, copy.begin() + long(plan.fileCopyEnd), file.begin() + 8));
    EXPECT_EQ(presets(pdtaOf(copy)), only(presets(pdtaOf(file)), kKeep));
    // Rules out two empty maps passing as equal above, and a kept preset that the font does not
    // have.
    EXPECT_EQ(presets(pdtaOf(copy)).size(), kKeep.size());
}

// Plays one note and returns interleaved stereo samples, or an empty vector when the load failed
// or the font was not cut as asked.
std::vector<float> renderNote(bool cut, bool dynamicSamples, int program) {
    fluid_settings_t* s = new_fluid_settings();
    fluid_settings_setint(s, "synth.dynamic-sample-loading", dynamicSamples);
    fluid_settings_setint(s, "synth.chorus.active", 0);
    fluid_synth_t* synth = new_fluid_synth(s);
    bool wasCut = false;
    int id = cut ? pf::loadSoundfont(synth, s, kFont, kKeep, &wasCut) : fluid_synth_sfload(synth, kFont, 1);
    std::vector<float> out;
    // A whole font loaded in place of the cut one must not reach the comparison, where it would
    // match trivially.
    if (id != FLUID_FAILED && wasCut == cut) {
        // Pinning brings the preset's samples into memory and holds them there before the note
        // needs them.
        if (dynamicSamples) fluid_synth_pin_preset(synth, id, 0, program);
        fluid_synth_program_change(synth, 0, program);
        fluid_synth_noteon(synth, 0, 60, 110);
        out.resize(2 * 11025);
        // Left and right share one buffer: left fills 0, 2, 4 and on, right 1, 3, 5, so 11025
        // frames take 22050 floats.
        fluid_synth_write_float(synth, 11025, out.data(), 0, 2, out.data(), 1, 2);
    }
    // The synth uses the settings until it is gone, so it is deleted first.
    delete_fluid_synth(synth);
    delete_fluid_settings(s);
    return out;
}

TEST(SoundfontTrim, TheCutFontPlaysSampleForSampleAsTheWhole) {
    if (!haveFont()) GTEST_SKIP() << "no " << kFont;
    // Both ways of loading samples are tried; both programs are in kKeep.
    for (bool dynamicSamples : {false, true})
        for (int program : {48, 73}) {
            SCOPED_TRACE(std::to_string(program) + (dynamicSamples ? " dynamic" : " loaded"));
            std::vector<float> whole = renderNote(false, dynamicSamples, program);
            std::vector<float> cut = renderNote(true, dynamicSamples, program);
            ASSERT_FALSE(whole.empty());
            float peak = 0;
            for (float v : whole) peak = std::max(peak, std::fabs(v));
            // Two silent renders would also be equal, so the whole font's note must be audible.
            EXPECT_GT(peak, 0.01f);
            EXPECT_TRUE(cut == whole);
        }
}

TEST(SoundfontTrim, APieceOpenedAfterTheCutFindsItsInstrument) {
    if (!haveFont()) GTEST_SKIP() << "no " << kFont;
    // Must come before the application starts, as SDL picks its audio driver on initialisation;
    // the dummy one needs no sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    pf::initApplication(0, nullptr);
    // MOXBEL_SOURCE_DIR has to be set, because a std::string cannot be built from a null pointer.
    std::string media = std::string(std::getenv("MOXBEL_SOURCE_DIR")) + "/resources/media/";
    ASSERT_EQ(pf::mciSendString(("open sequencer!" + media + "CLEAR.MID alias clear wait").c_str(), nullptr, 0, nullptr), 0u);
    EXPECT_FALSE(pf::testMusicHasPreset(0, 48)) << "nothing is loaded before the first play";
    ASSERT_EQ(pf::mciSendString("play clear from 0", nullptr, 0, nullptr), 0u);
    EXPECT_TRUE(pf::testMusicHasPreset(0, 48));
    EXPECT_TRUE(pf::testMusicHasPreset(0, 0));
    EXPECT_FALSE(pf::testMusicHasPreset(0, 4)) << "the font is cut to the open pieces";
    // The second piece is opened while the first one's font is loaded. Program 4, absent a moment
    // ago, must be there after the open alone, with no play in between.
    ASSERT_EQ(pf::mciSendString(("open sequencer!" + media + "THINKING.MID alias think wait").c_str(), nullptr, 0, nullptr), 0u);
    EXPECT_TRUE(pf::testMusicHasPreset(0, 4));
    EXPECT_TRUE(pf::testMusicHasPreset(0, 11));
    pf::mediaShutdown();
    // Shutdown has to let go of the font, so a preset found earlier is no longer reported.
    EXPECT_FALSE(pf::testMusicHasPreset(0, 48));
}

}  // namespace
