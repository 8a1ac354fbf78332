// Structure checks of RIFF WAVE and Standard MIDI files. Every read is bounded by the size given.
#include "platform/media_check.h"
#include "core/le_bytes.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace pf {
namespace {

// Big-endian, as MIDI files store numbers: bytes 00 00 01 E0 read as 480. The caller must have
// checked that four bytes are there.
std::uint32_t be32(const std::uint8_t* p) { return (std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
std::uint16_t be16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }

constexpr double kMinSeconds = 0.05;        // shorter pieces would restart in a tight loop
constexpr double kMaxMidiSeconds = 30 * 60.0;
constexpr double kMaxWaveSeconds = 10 * 60.0;

// A variable-length quantity of at most four bytes; false when it runs past `end`.
bool readVlq(const std::uint8_t*& p, const std::uint8_t* end, std::uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (p >= end) return false;
        std::uint8_t b = *p++;
        // Seven bits per byte, highest group first: 83 60 gives 3 * 128 + 96 = 480. `p` moves past
        // each byte read, so the caller goes on right behind the number.
        value = (value << 7) | (b & 0x7F);
        if (!(b & 0x80)) return true;
    }
    // The fourth byte still announced another one. Four bytes hold at most 0x0FFFFFFF.
    return false;
}

// Meant for channel messages (0x80 to 0xEF) only; the track loop sorts out the 0xF0 group before
// calling it.
int channelDataBytes(std::uint8_t status) {
    switch (status & 0xF0) {
        case 0xC0: case 0xD0: return 1;
        default: return 2;
    }
}

}  // namespace

// Walks the chunks inside the RIFF size and accepts plain PCM with one format chunk followed by
// one data chunk; other chunks are stepped over. `info` may be null and is written only on
// success.
bool inspectWave(const std::uint8_t* data, std::size_t size, WaveInfo* info) {
    if (data == nullptr || size < 12) return false;
    if (std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return false;
    // The stored size leaves out the first 8 bytes. Taking the smaller value keeps the walk inside
    // the buffer when the header claims more than there is.
    std::size_t riffEnd = std::min<std::size_t>(size, std::size_t(core::readLe32(data + 4)) + 8);
    WaveInfo w;
    bool haveFmt = false, haveData = false;
    unsigned blockAlign = 0;
    std::size_t pos = 12;
    while (pos + 8 <= riffEnd) {
        const std::uint8_t* chunk = data + pos;
        std::size_t length = core::readLe32(chunk + 4);
        std::size_t body = pos + 8;
        // Compared by subtraction, which cannot wrap because the loop condition guarantees body <=
        // riffEnd.
        if (length > riffEnd - body) return false;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || haveFmt) return false;
            unsigned tag = core::readLe16(data + body);
            w.channels = core::readLe16(data + body + 2);
            w.sampleRate = core::readLe32(data + body + 4);
            blockAlign = core::readLe16(data + body + 12);
            w.bitsPerSample = core::readLe16(data + body + 14);
            if (tag != 1) return false;
            if (w.channels < 1 || w.channels > 2) return false;
            if (w.sampleRate < 4000 || w.sampleRate > 192000) return false;
            if (w.bitsPerSample != 8 && w.bitsPerSample != 16) return false;
            // 16-bit stereo must give 2 * 16 / 8 = 4 bytes per frame.
            if (blockAlign != w.channels * w.bitsPerSample / 8) return false;
            haveFmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFmt || haveData) return false;
            w.dataOffset = body;
            w.dataBytes = length;
            haveData = true;
        }
        // Chunks are padded to even length: one of 5 bytes moves on by 6.
        pos = body + length + (length & 1);
    }
    // The order matters: haveFmt guarantees a non-zero blockAlign before the division. The data
    // must be whole frames, at least one.
    if (!haveFmt || !haveData || w.dataBytes < blockAlign || w.dataBytes % blockAlign != 0) return false;
    w.seconds = double(w.dataBytes / blockAlign) / w.sampleRate;
    if (w.seconds > kMaxWaveSeconds) return false;
    if (info) *info = w;
    return true;
}

// Parses every track event by event, collecting programs, drum use, tempo changes and the latest
// end tick, then works out the playing time. `info` may be null and stays untouched on failure.
bool inspectMidi(const std::uint8_t* data, std::size_t size, MidiInfo* info) {
    if (data == nullptr || size < 14 || std::memcmp(data, "MThd", 4) != 0) return false;
    std::uint32_t headerLength = be32(data + 4);
    if (headerLength < 6 || headerLength > size - 8) return false;
    MidiInfo m;
    m.format = be16(data + 8);
    m.tracks = be16(data + 10);
    m.division = be16(data + 12);
    if (m.format > 1 || m.tracks < 1 || m.tracks > 64 || (m.format == 0 && m.tracks != 1)) return false;
    // The high bit marks SMPTE time instead of ticks per quarter note, and zero would break the
    // divisions below.
    if (m.division == 0 || (m.division & 0x8000)) return false;

    // Shared by all tracks and sorted by tick; a later entry for the same tick replaces the
    // earlier one.
    std::map<std::uint32_t, std::uint32_t> tempos;   // tick -> microseconds per quarter note
    bool programSeen[128] = {};
    std::size_t pos = 8 + std::size_t(headerLength);
    unsigned found = 0;
    while (found < m.tracks) {
        // pos never exceeds size, so the subtraction cannot wrap; too few tracks end here.
        if (size - pos < 8) return false;
        std::uint32_t length = be32(data + pos + 4);
        if (length > size - pos - 8) return false;
        const std::uint8_t* p = data + pos + 8;
        const std::uint8_t* end = p + length;
        bool isTrack = std::memcmp(data + pos, "MTrk", 4) == 0;
        pos += 8 + std::size_t(length);
        if (!isTrack) continue;          // unknown chunks are skipped, as the format allows
        ++found;
        std::uint64_t tick = 0;
        std::uint8_t running = 0;
        bool endOfTrack = false;
        // Only an End of Track event leaves this loop successfully; a track that runs out of bytes
        // first is refused.
        while (!endOfTrack) {
            std::uint32_t delta;
            if (!readVlq(p, end, delta)) return false;
            tick += delta;
            // Keeps the casts to 32 bits below lossless.
            if (tick > 0x0FFFFFFF) return false;
            if (p >= end) return false;
            std::uint8_t status = *p;
            if (status & 0x80) {
                ++p;
            } else {
                if (running == 0) return false;
                // Running status: the byte is already the first data byte, so `p` stays on it.
                status = running;
            }
            if (status == 0xFF) {
                running = 0;
                if (p >= end) return false;
                std::uint8_t type = *p++;
                std::uint32_t len;
                if (!readVlq(p, end, len) || len > std::size_t(end - p)) return false;
                if (type == 0x2F) {
                    if (len != 0) return false;
                    endOfTrack = true;
                    m.endTick = std::max<std::uint32_t>(m.endTick, static_cast<std::uint32_t>(tick));
                } else if (type == 0x51) {
                    if (len != 3) return false;
                    std::uint32_t us = (p[0] << 16) | (p[1] << 8) | p[2];
                    if (us == 0) return false;
                    tempos[static_cast<std::uint32_t>(tick)] = us;
                }
                p += len;
            } else if (status == 0xF0 || status == 0xF7) {
                running = 0;
                std::uint32_t len;
                if (!readVlq(p, end, len) || len > std::size_t(end - p)) return false;
                p += len;
            } else if (status >= 0xF1) {
                return false;            // system common and real-time bytes do not belong in a file
            } else {
                running = status;
                int n = channelDataBytes(status);
                if (end - p < n) return false;
                for (int i = 0; i < n; ++i)
                    if (p[i] & 0x80) return false;
                if ((status & 0xF0) == 0xC0) {
                    // Channel 10 counted from one, the drum channel; its program is not a melodic
                    // one and stays out of the list.
                    if ((status & 0x0F) == 9) m.usesDrums = true;
                    else programSeen[p[0]] = true;
                }
                if ((status & 0xF0) == 0x90 && (status & 0x0F) == 9) m.usesDrums = true;
                p += n;
            }
        }
    }
    // Playing time: integrate the tempo map (120 bpm until the first change) up to the end.
    double seconds = 0;
    std::uint32_t lastTick = 0, us = 500000;
    for (auto [t, v] : tempos) {
        if (t >= m.endTick) break;
        // With division 480, a change to 250000 at tick 960 and the end at 1920: 1.0 s up to the
        // change, 0.5 s after it.
        seconds += double(t - lastTick) * us / 1e6 / m.division;
        lastTick = t;
        us = v;
    }
    seconds += double(m.endTick - lastTick) * us / 1e6 / m.division;
    m.seconds = seconds;
    if (seconds < kMinSeconds || seconds > kMaxMidiSeconds) return false;
    for (int i = 0; i < 128; ++i)
        if (programSeen[i]) m.programs.push_back(static_cast<std::uint8_t>(i));
    if (info) *info = std::move(m);
    return true;
}

bool isValidWave(const std::uint8_t* data, std::size_t size) { return inspectWave(data, size, nullptr); }
bool isValidMidi(const std::uint8_t* data, std::size_t size) { return inspectMidi(data, size, nullptr); }

}  // namespace pf
