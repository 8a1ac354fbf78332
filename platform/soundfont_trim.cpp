/*
 * Builds a smaller soundfont without writing it to disk. planTrimmedSoundfont walks the RIFF
 * chunks to "pdta", has trimPresetData rebuild it, and records where the original bytes stop and
 * the new ones in memory begin. trimPresetData splits the list into its nine tables and runs
 * copyLevel twice, first for presets and then for the instruments those presets name, since the
 * second choice depends on the first result. readTrimmedSoundfont later joins the two parts for
 * any requested range, using the finished plan and a descriptor the caller supplies.
 */
#include "platform/soundfont_trim.h"
#include "core/le_bytes.h"
#include "platform/win.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace pf {
namespace {

// The nine sub-chunks of "pdta", in their required order, with their record sizes.
enum Table { Phdr, Pbag, Pmod, Pgen, Inst, Ibag, Imod, Igen, Shdr, kTables };
constexpr std::array<const char*, kTables> kIds = {"phdr", "pbag", "pmod", "pgen", "inst", "ibag", "imod", "igen", "shdr"};
// Indexed by Table, like kIds. All the sizes are even, so a table of whole records never needs a
// RIFF pad byte.
constexpr std::array<std::size_t, kTables> kRecord = {38, 4, 10, 4, 22, 4, 10, 4, 46};
constexpr std::uint16_t kGenInstrument = 41;

// A view into the caller's buffer that owns nothing, so it is valid only while that buffer lives.
struct Records {
    const std::uint8_t* data = nullptr;
    std::size_t count = 0;     // including the terminal record
    const std::uint8_t* at(std::size_t i) const { return data + i * recordSize; }
    // splitTables fills this struct by position, so the order of the fields matters.
    std::size_t recordSize = 0;
};

bool splitTables(const std::uint8_t* p, std::size_t size, std::array<Records, kTables>* t) {
    std::size_t off = 0;
    for (int i = 0; i < kTables; ++i) {
        // `off` never exceeds `size`, so the subtraction cannot wrap.
        if (size - off < 8 || std::memcmp(p + off, kIds[i], 4) != 0) return false;
        std::uint32_t len = core::readLe32(p + off + 4);
        off += 8;
        // At least one record is required, which lets later code compute count - 1 without
        // wrapping.
        if (len > size - off || len % kRecord[i] != 0 || len / kRecord[i] < 1) return false;
        (*t)[i] = Records{p + off, len / kRecord[i], kRecord[i]};
        off += len;
    }
    return true;
}

// One level of the preset or instrument hierarchy: headers -> bags -> generators + modulators.
// Copies the chosen headers' bags, renumbering their indices, and returns the new tables.
struct Level {
    std::vector<std::uint8_t> headers, bags, mods, gens;
};

// A record's range ends where the next record's begins, so entries of `chosen` must be below
// hdr.count - 1, and `out` must start empty. If a header starts at bag 3 and the next at bag 5,
// bags 3 and 4 are copied; for the first chosen header they become 0 and 1.
bool copyLevel(const Records& hdr, std::size_t bagField, const Records& bag, const Records& mod,
               const Records& gen, const std::vector<std::size_t>& chosen, Level* out) {
    for (std::size_t h : chosen) {
        std::size_t b0 = core::readLe16(hdr.at(h) + bagField), b1 = core::readLe16(hdr.at(h + 1) + bagField);
        // b1 may be the terminal bag but not beyond it, so bag.at(b + 1) below stays inside the
        // table. Equal values mean a header without bags.
        if (b0 > b1 || b1 >= bag.count) return false;
        std::size_t start = out->headers.size();
        out->headers.insert(out->headers.end(), hdr.at(h), hdr.at(h) + hdr.recordSize);
        core::writeLe16(&out->headers[start + bagField], static_cast<std::uint16_t>(out->bags.size() / 4));
        for (std::size_t b = b0; b < b1; ++b) {
            std::size_t g0 = core::readLe16(bag.at(b)), g1 = core::readLe16(bag.at(b + 1));
            std::size_t m0 = core::readLe16(bag.at(b) + 2), m1 = core::readLe16(bag.at(b + 1) + 2);
            if (g0 > g1 || g1 >= gen.count || m0 > m1 || m1 >= mod.count) return false;
            std::uint8_t rec[4];
            // The new indices are the record counts so far, taken before this bag's own records
            // are appended: with 12 bytes of generators already copied, the bag starts at
            // generator 3.
            core::writeLe16(rec, static_cast<std::uint16_t>(out->gens.size() / 4));
            core::writeLe16(rec + 2, static_cast<std::uint16_t>(out->mods.size() / 10));
            out->bags.insert(out->bags.end(), rec, rec + 4);
            out->gens.insert(out->gens.end(), gen.at(g0), gen.at(g1));
            out->mods.insert(out->mods.end(), mod.at(m0), mod.at(m1));
        }
    }
    // Indices are 16 bits wide. The totals only grow, so passing this test also proves that none
    // of the indices written above was cut short.
    if (out->gens.size() / 4 >= 0xFFFF || out->mods.size() / 10 >= 0xFFFF || out->bags.size() / 4 >= 0xFFFF) return false;
    // Terminal records: the last header and bag point one past the end; the others are zero.
    std::size_t nBags = out->bags.size() / 4;
    out->headers.resize(out->headers.size() + hdr.recordSize, 0);
    // Copied from the source so that its other fields survive; only the bag index is then
    // replaced.
    std::memcpy(&out->headers[out->headers.size() - hdr.recordSize], hdr.at(hdr.count - 1), hdr.recordSize);
    core::writeLe16(&out->headers[out->headers.size() - hdr.recordSize + bagField], static_cast<std::uint16_t>(nBags));
    std::uint8_t rec[4];
    core::writeLe16(rec, static_cast<std::uint16_t>(out->gens.size() / 4));
    core::writeLe16(rec + 2, static_cast<std::uint16_t>(out->mods.size() / 10));
    out->bags.insert(out->bags.end(), rec, rec + 4);
    out->gens.resize(out->gens.size() + 4, 0);
    out->mods.resize(out->mods.size() + 10, 0);
    return true;
}

// Adds no pad byte, so `size` must be even, as it is for all callers here. `data` must not point
// into `out`, which may reallocate.
void appendChunk(std::vector<std::uint8_t>* out, const char* id, const std::uint8_t* data, std::size_t size) {
    std::uint8_t head[8];
    std::memcpy(head, id, 4);
    core::writeLe32(head + 4, static_cast<std::uint32_t>(size));
    out->insert(out->end(), head, head + 8);
    out->insert(out->end(), data, data + size);
}

}  // namespace

// `out` is touched only after every check has passed, but the sample headers are still read from
// `pdta` after it is cleared, so the two must not overlap. Ids in `keep` that match no preset are
// ignored, and with no match at all the tables hold just their terminal records.
bool trimPresetData(const std::uint8_t* pdta, std::size_t size, const std::vector<PresetId>& keep,
                    std::vector<std::uint8_t>* out) {
    std::array<Records, kTables> t;
    if (!splitTables(pdta, size, &t)) return false;

    std::vector<std::size_t> presets;
    for (std::size_t i = 0; i + 1 < t[Phdr].count; ++i) {
        PresetId id{core::readLe16(t[Phdr].at(i) + 22), core::readLe16(t[Phdr].at(i) + 20)};
        if (std::find(keep.begin(), keep.end(), id) != keep.end()) presets.push_back(i);
    }
    Level presetLevel;
    // 24 is the offset of the bag index in a preset header; for an instrument header it is 20.
    if (!copyLevel(t[Phdr], 24, t[Pbag], t[Pmod], t[Pgen], presets, &presetLevel)) return false;

    // The instruments the kept presets name, in their original order, then their new numbers.
    std::size_t nInst = t[Inst].count - 1;
    std::vector<bool> used(nInst, false);
    // A generator is a 2-byte kind and a 2-byte amount. The bound g + 4 < size leaves out the
    // terminal record.
    for (std::size_t g = 0; g + 4 < presetLevel.gens.size(); g += 4)
        if (core::readLe16(&presetLevel.gens[g]) == kGenInstrument) {
            std::size_t inst = core::readLe16(&presetLevel.gens[g + 2]);
            if (inst >= nInst) return false;
            used[inst] = true;
        }
    std::vector<std::size_t> instruments;
    std::vector<std::size_t> renumber(nInst, 0);
    // Numbers are handed out in ascending order: if only instruments 2 and 7 are used, they become
    // 0 and 1.
    for (std::size_t i = 0; i < nInst; ++i)
        if (used[i]) {
            renumber[i] = instruments.size();
            instruments.push_back(i);
        }
    // Needs a second pass, because the new numbers are known only once every used instrument has
    // been marked.
    for (std::size_t g = 0; g + 4 < presetLevel.gens.size(); g += 4)
        if (core::readLe16(&presetLevel.gens[g]) == kGenInstrument)
            core::writeLe16(&presetLevel.gens[g + 2], static_cast<std::uint16_t>(renumber[core::readLe16(&presetLevel.gens[g + 2])]));

    Level instLevel;
    if (!copyLevel(t[Inst], 20, t[Ibag], t[Imod], t[Igen], instruments, &instLevel)) return false;

    out->clear();
    appendChunk(out, "phdr", presetLevel.headers.data(), presetLevel.headers.size());
    appendChunk(out, "pbag", presetLevel.bags.data(), presetLevel.bags.size());
    appendChunk(out, "pmod", presetLevel.mods.data(), presetLevel.mods.size());
    appendChunk(out, "pgen", presetLevel.gens.data(), presetLevel.gens.size());
    appendChunk(out, "inst", instLevel.headers.data(), instLevel.headers.size());
    appendChunk(out, "ibag", instLevel.bags.data(), instLevel.bags.size());
    appendChunk(out, "imod", instLevel.mods.data(), instLevel.mods.size());
    appendChunk(out, "igen", instLevel.gens.data(), instLevel.gens.size());
    // Copied whole, terminal record included, so the sample numbers in the copied instrument
    // generators stay valid.
    appendChunk(out, "shdr", t[Shdr].data, t[Shdr].count * kRecord[Shdr]);
    return true;
}

bool planTrimmedSoundfont(const std::string& path, const std::vector<PresetId>& keep, TrimmedSoundfont* plan) {
    int fd = openRegularFile(path.c_str());
    if (fd < 0) return false;
    bool ok = false;
    struct stat st;
    std::uint8_t head[12];
    if (fstat(fd, &st) == 0 && readFileAt(fd, head, 12, 0) && std::memcmp(head, "RIFF", 4) == 0 &&
        std::memcmp(head + 8, "sfbk", 4) == 0) {
        std::uint64_t fileSize = static_cast<std::uint64_t>(st.st_size);
        std::uint64_t end = std::min<std::uint64_t>(fileSize, 8 + std::uint64_t(core::readLe32(head + 4)));
        std::uint64_t off = 12;
        while (off + 12 <= end) {
            std::uint8_t list[12];
            if (!readFileAt(fd, list, 12, off)) break;
            // The sum is 64-bit, so a huge declared length cannot wrap and send the walk
            // backwards.
            std::uint64_t next = off + 8 + core::readLe32(list + 4) + (core::readLe32(list + 4) & 1);
            if (std::memcmp(list, "LIST", 4) == 0 && std::memcmp(list + 8, "pdta", 4) == 0) {
                std::uint32_t len = core::readLe32(list + 4);
                // The preset data must be the last chunk, so everything before it can be copied.
                if (len < 4 || off + 8 + len > end || next < end) break;
                // The list length includes the 4 bytes of "pdta", which the body leaves out.
                std::vector<std::uint8_t> body(len - 4);
                std::vector<std::uint8_t> trimmed;
                if (!readFileAt(fd, body.data(), body.size(), off + 12) ||
                    !trimPresetData(body.data(), body.size(), keep, &trimmed))
                    break;
                plan->path = path;
                // At least 12, since the walk starts there, so the RIFF size field always lies in
                // the copied part. The plan is filled only after trimming succeeds; a false return
                // leaves it as it was.
                plan->fileCopyEnd = off;
                plan->tail.clear();
                const std::uint8_t pdtaId[4] = {'p', 'd', 't', 'a'};
                std::vector<std::uint8_t> listBody(pdtaId, pdtaId + 4);
                listBody.insert(listBody.end(), trimmed.begin(), trimmed.end());
                appendChunk(&plan->tail, "LIST", listBody.data(), listBody.size());
                // Must follow the tail and fileCopyEnd, from which size() is computed. A RIFF size
                // does not count its own 8-byte header.
                plan->riffSize = static_cast<std::uint32_t>(plan->size() - 8);
                ok = true;
                break;
            }
            off = next;
        }
    }
    close(fd);
    return ok;
}

// `fd` must be open on the original file that the plan was made from.
bool readTrimmedSoundfont(const TrimmedSoundfont& plan, int fd, std::uint64_t offset, void* buf, std::size_t count) {
    // Comparing with the remainder avoids overflow in offset + count. A zero count exactly at the
    // end succeeds.
    if (offset > plan.size() || count > plan.size() - offset) return false;
    auto* p = static_cast<std::uint8_t*>(buf);
    if (offset < plan.fileCopyEnd) {
        // A read may straddle the join: with fileCopyEnd 1000, offset 990 and count 30, 10 bytes
        // come from the file and 20 from the start of the tail.
        std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, plan.fileCopyEnd - offset));
        if (!readFileAt(fd, p, n, offset)) return false;
        // The RIFF size of the original file describes the whole original, not this copy.
        std::uint8_t size[4];
        core::writeLe32(size, plan.riffSize);
        // Patches just the part of bytes 4-7 that this read covers: a 10-byte read at offset 6
        // puts size[2] and size[3] into p[0] and p[1].
        for (std::uint64_t i = std::max<std::uint64_t>(offset, 4); i < std::min<std::uint64_t>(offset + n, 8); ++i)
            p[i - offset] = size[i - 4];
        p += n;
        offset += n;
        count -= n;
    }
    if (count > 0) std::memcpy(p, plan.tail.data() + (offset - plan.fileCopyEnd), count);
    return true;
}

}  // namespace pf
