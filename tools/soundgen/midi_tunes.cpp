// The four tunes as Standard MIDI Files (format 1, 480 ticks a quarter note, General MIDI).
// Melodies are note lists: "A4/q." is A in octave 4, a dotted quarter; "r/h" a half rest;
// "C4+E4+G4/w" a chord; '|' marks a bar and is checked against the metre. Accompaniment comes
// from chord charts through fixed patterns (arpeggio, pad, bass). Every track ends on the last
// bar line, so a tune restarted at its end keeps its beat.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>

#include "soundgen.h"

namespace {

// The code divides this by up to 8 (a sixteenth is 120 ticks, the strum gap 60), so another value
// should stay a multiple of 8 to avoid rounding that would upset the bar checks.
constexpr int kDivision = 480;

// Ticks count from the start of the tune, not of the bar or section; writing the file turns them
// into differences.
struct Note {
    int tick, length, key, velocity;
};

// Volume, pan and reverb are sent once at tick 0 and hold for the whole track.
struct Track {
    int channel, program, volume, pan, reverb;
    std::vector<Note> notes;
};

// It ends the program, so callers carry on without an error path, and a faulty tune yields no file
// list.
[[noreturn]] void fail(const std::string& what) {
    std::cerr << "soundgen: " << what << "\n";
    std::exit(1);
}

int parseKey(const std::string& s) {
    static const std::map<char, int> base{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    if (s.empty() || !base.count(s[0])) fail("bad pitch " + s);
    int key = base.at(s[0]);
    std::size_t i = 1;
    if (i < s.size() && s[i] == '#') { ++key; ++i; }
    else if (i < s.size() && s[i] == 'b') { --key; ++i; }
    if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) fail("bad octave " + s);
    // The octave is a single digit, and C4 is key 60. Bb4 is 11 - 1 + 12 * 5 = 70. A flat or sharp
    // may cross the octave: Cb4 is 59, the same key as B3.
    return key + 12 * (s[i] - '0' + 1);
}

int parseLength(const std::string& s) {
    static const std::map<char, int> len{{'w', 4 * kDivision}, {'h', 2 * kDivision}, {'q', kDivision},
                                         {'e', kDivision / 2}, {'s', kDivision / 4}};
    if (s.empty() || !len.count(s[0])) fail("bad length " + s);
    int l = len.at(s[0]);
    // One dot adds half the length, so "q." is 480 + 240 = 720 ticks.
    if (s.size() > 1 && s[1] == '.') l += l / 2;
    return l;
}

// Appends a melody to `track` from `start`; returns the tick after its last bar.
int melody(Track& track, int start, int barTicks, const std::string& source, int velocity) {
    std::string text;
    // Spaces are put round each bar sign because the tunes are built from adjoining string
    // literals, which meet as "|G4/q". Without them the sign would stick to the next note and the
    // pitch would not parse.
    for (char c : source) text += c == '|' ? std::string(" | ") : std::string(1, c);
    std::istringstream in(text);
    int tick = start, barStart = start;
    for (std::string tok; in >> tok;) {
        if (tok == "|") {
            // Each bar is measured at its closing sign, so a slip is reported in the bar where it
            // happens and cannot be evened out by a later one.
            if (tick - barStart != barTicks) fail("bar of wrong length near " + text.substr(0, 40));
            barStart = tick;
            continue;
        }
        std::size_t slash = tok.find('/');
        if (slash == std::string::npos) fail("no length in " + tok);
        int length = parseLength(tok.substr(slash + 1));
        std::string pitches = tok.substr(0, slash);
        if (pitches != "r") {
            std::istringstream ps(pitches);
            // The notes of a chord share one start tick and one length; the tick moves on once,
            // after the whole token. A rest adds no note and only moves the tick.
            for (std::string p; std::getline(ps, p, '+');)
                track.notes.push_back({tick, length, parseKey(p), velocity});
        }
        tick += length;
    }
    // The closing bar sign is optional. Without it the last bar must be full; with it barStart has
    // already caught up with tick.
    if (tick - barStart != barTicks && tick != barStart) fail("last bar of wrong length");
    return tick;
}

// Chord symbols: root letter, optional #/b, then "", "m", "7", "m7", "maj7", "sus4".
std::vector<int> chordTones(const std::string& symbol) {
    static const std::map<char, int> base{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    // Tones are semitones above C, root first, then third (or fourth) and fifth. Dm gives {2, 5,
    // 9}. A tone may pass 11, as in G, which gives {7, 11, 14}.
    int root = base.at(symbol[0]);
    std::size_t i = 1;
    if (i < symbol.size() && symbol[i] == '#') { ++root; ++i; }
    else if (i < symbol.size() && symbol[i] == 'b') { --root; ++i; }
    std::string q = symbol.substr(i);
    std::vector<int> iv;
    if (q == "") iv = {0, 4, 7};
    else if (q == "m") iv = {0, 3, 7};
    else if (q == "7") iv = {0, 4, 7, 10};
    else if (q == "m7") iv = {0, 3, 7, 10};
    else if (q == "maj7") iv = {0, 4, 7, 11};
    else if (q == "sus4") iv = {0, 5, 7};
    else fail("bad chord " + symbol);
    for (int& v : iv) v += root;
    return iv;
}

std::vector<std::string> split(const std::string& s) {
    // Chart symbols must have spaces round the bar signs here: "F|G" would be read as one symbol
    // and refused as a bad chord.
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        if (w != "|") out.push_back(w);
    return out;
}

enum class Pattern { Arpeggio, Pad, Bass, Strum };

// One chord per bar of 4 beats (or 3 in 3/4), played through a pattern around `octave`.
int accompany(Track& track, int start, int beats, const std::string& chart, Pattern pattern, int octave, int velocity) {
    int tick = start;
    for (const std::string& symbol : split(chart)) {
        std::vector<int> t = chordTones(symbol);
        // The same numbering as in parseKey: octave 3 starts at key 48, which is C3.
        int lo = 12 * (octave + 1);
        // i picks a chord tone and up lifts it by whole octaves. The patterns ask for tones 0 to 2
        // only, so a G7 is played as G, B, D.
        auto key = [&](int i, int up) { return lo + t[static_cast<std::size_t>(i) % t.size()] + 12 * up; };
        int bar = beats * kDivision;
        switch (pattern) {
            case Pattern::Pad:
                for (int i = 0; i < 3; ++i) track.notes.push_back({tick, bar, key(i, 0), velocity});
                break;
            case Pattern::Bass:
                track.notes.push_back({tick, bar / 2, lo + t[0], velocity});
                // In 4/4 the second half of the bar drops to the fifth below the root: C in octave
                // 2 plays 36, then 36 + 7 - 12 = 31. In 3/4 the root is repeated, and both notes
                // last a beat and a half.
                track.notes.push_back({tick + bar / 2, bar / 2, lo + t[beats == 3 ? 0 : 2] - (beats == 3 ? 0 : 12), velocity - 8});
                break;
            case Pattern::Arpeggio: {
                // Up and back down the chord in eighths: 1 5 8 10 12 10 8 5.
                const int shape[8][2] = {{0, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 1}, {0, 1}, {2, 0}};
                // Each note rings a little into the next, but never across the bar line.
                for (int i = 0; i < beats * 2; ++i) {
                    int at = tick + i * kDivision / 2;
                    // A note normally lasts 240 + 120 = 360 ticks. The last one in a 4/4 bar
                    // starts at 1680 of 1920 and is cut to 240. Ending at the bar line also keeps
                    // the final bar inside the tune.
                    int length = std::min(kDivision / 2 + kDivision / 4, tick + bar - at);
                    track.notes.push_back({at, length, key(shape[i][0], shape[i][1]), velocity - (i % 2) * 10});
                }
                break;
            }
            case Pattern::Strum:
                // Each beat sounds for 420 of its 480 ticks, so repeated chords are heard apart.
                // The first beat is the loudest.
                for (int b = 0; b < beats; ++b)
                    for (int i = 0; i < 3; ++i)
                        track.notes.push_back({tick + b * kDivision, kDivision - kDivision / 8, key(i, 0), velocity - (b ? 14 : 0)});
                break;
        }
        tick += bar;
    }
    return tick;
}

// endTick is the common end of all tracks, filled in once the sections are laid out.
struct Tune {
    std::string name;
    int bpm, beatsPerBar;
    std::vector<Track> tracks;
    int endTick = 0;
};

void put32be(Bytes& b, std::uint32_t v) { for (int i = 3; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i))); }
void put16be(Bytes& b, std::uint16_t v) { b.push_back(static_cast<std::uint8_t>(v >> 8)); b.push_back(v & 0xFF); }
void putVlq(Bytes& b, std::uint32_t v) {
    std::uint8_t tmp[4];
    int n = 0;
    // Seven bits go in each byte, highest group first, with the top bit set on all but the last.
    // 480 becomes 0x83 0x60, and 0 still produces one byte. The buffer of 4 holds values below
    // 2^28.
    do { tmp[n++] = v & 0x7F; v >>= 7; } while (v);
    while (n--) b.push_back(static_cast<std::uint8_t>(tmp[n] | (n ? 0x80 : 0)));
}

// order settles events on the same tick: 0 for note-offs, 1 for set-up, 2 for note-ons. That puts
// volume and program ahead of a note at tick 0.
struct Event {
    int tick, order;
    Bytes bytes;
};

Bytes trackChunk(std::vector<Event> events, int endTick) {
    // Note-offs (order 0) before anything else at the same tick, so a repeated key restarts.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
    Bytes body;
    int last = 0;
    for (const Event& e : events) {
        // The file stores the wait since the previous event. Sorting must come first, as a step
        // backwards would wrap to a huge unsigned value.
        putVlq(body, static_cast<std::uint32_t>(e.tick - last));
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        last = e.tick;
    }
    // The end mark waits until endTick, so a track that falls silent early lasts as long as the
    // others. This needs endTick at or after the last event.
    putVlq(body, static_cast<std::uint32_t>(endTick - last));
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    Bytes chunk{'M', 'T', 'r', 'k'};
    // The chunk header carries the byte count of the body, so the body is built first.
    put32be(chunk, static_cast<std::uint32_t>(body.size()));
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

Bytes writeMidi(const Tune& tune) {
    Bytes out{'M', 'T', 'h', 'd'};
    put32be(out, 6);
    put16be(out, 1);
    // One track more than the tune has, for the tempo and metre track written first.
    put16be(out, static_cast<std::uint16_t>(tune.tracks.size() + 1));
    put16be(out, kDivision);
    // The tempo is stored as microseconds per quarter note in three bytes: 100 bpm gives 600000,
    // written 09 27 C0.
    std::uint32_t us = 60000000u / static_cast<std::uint32_t>(tune.bpm);
    std::vector<Event> meta{
        {0, 1, {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(us >> 16), static_cast<std::uint8_t>(us >> 8), static_cast<std::uint8_t>(us)}},
        {0, 1, {0xFF, 0x58, 0x04, static_cast<std::uint8_t>(tune.beatsPerBar), 0x02, 0x18, 0x08}}};
    Bytes t0 = trackChunk(meta, tune.endTick);
    out.insert(out.end(), t0.begin(), t0.end());
    for (const Track& t : tune.tracks) {
        auto ch = static_cast<std::uint8_t>(t.channel);
        std::vector<Event> ev{{0, 1, {static_cast<std::uint8_t>(0xB0 | ch), 7, static_cast<std::uint8_t>(t.volume)}},
                              {0, 1, {static_cast<std::uint8_t>(0xB0 | ch), 10, static_cast<std::uint8_t>(t.pan)}},
                              {0, 1, {static_cast<std::uint8_t>(0xB0 | ch), 91, static_cast<std::uint8_t>(t.reverb)}}};
        // Channel 9, counted from 0, is the percussion channel of General MIDI, where keys choose
        // drums, so no melodic program is sent.
        if (t.channel != 9) ev.push_back({0, 1, {static_cast<std::uint8_t>(0xC0 | ch), static_cast<std::uint8_t>(t.program)}});
        for (const Note& n : t.notes) {
            // A note may end exactly on endTick but not after it, or the end mark would come
            // before its note-off.
            if (n.tick + n.length > tune.endTick) fail(tune.name + ": a note runs past the end");
            ev.push_back({n.tick, 2, {static_cast<std::uint8_t>(0x90 | ch), static_cast<std::uint8_t>(n.key), static_cast<std::uint8_t>(n.velocity)}});
            ev.push_back({n.tick + n.length, 0, {static_cast<std::uint8_t>(0x80 | ch), static_cast<std::uint8_t>(n.key), 0x40}});
        }
        Bytes chunk = trackChunk(ev, tune.endTick);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

// ---- the tunes ----

// General MIDI programs used below.
enum Program { ACOUSTIC_PIANO = 0, ELECTRIC_PIANO = 4, CELESTA = 8, VIBRAPHONE = 11, FINGERED_BASS = 33,
               ACOUSTIC_BASS = 32, STRINGS = 48, SLOW_STRINGS = 49, TRUMPET = 56, BRASS = 61, CLARINET = 71,
               FLUTE = 73, HARP = 46, TIMPANI = 47, WARM_PAD = 89 };

struct Section {
    std::string chart;     // one chord a bar
    std::string lead;      // melody, or empty
    int leadTrack;         // which melody track plays it
};

// Lays sections end to end: chords go to the accompaniment tracks, melodies to their tracks.
Tune arrange(const std::string& name, int bpm, int beats, std::vector<Track> tracks, const std::vector<Pattern>& patterns,
             const std::vector<int>& octaves, const std::vector<int>& velocities, int accompanimentTracks,
             const std::vector<Section>& sections, int leadVelocity) {
    // The first accompanimentTracks tracks take their pattern, octave and velocity from the same
    // index in the three lists, so those need at least that many entries. Melody tracks come after
    // them.
    Tune tune{name, bpm, beats, std::move(tracks), 0};
    int tick = 0;
    for (const Section& s : sections) {
        int end = tick;
        for (int i = 0; i < accompanimentTracks; ++i)
            end = accompany(tune.tracks[static_cast<std::size_t>(i)], tick, beats, s.chart, patterns[static_cast<std::size_t>(i)],
                            octaves[static_cast<std::size_t>(i)], velocities[static_cast<std::size_t>(i)]);
        if (!s.lead.empty()) {
            int m = melody(tune.tracks[static_cast<std::size_t>(s.leadTrack)], tick, beats * kDivision, s.lead, leadVelocity);
            // All accompaniment tracks read the same chart and so end together; the melody must
            // fill the same number of bars, rests included. Otherwise the next section would start
            // out of step.
            if (m != end) fail(name + ": melody and chords differ in length");
        }
        tick = end;
    }
    tune.endTick = tick;
    return tune;
}

// Title and title menu: C major, unhurried, piano over harp and strings.
Tune opening() {
    const std::string chartA = "C | G | Am | F | C | F | G | C";
    const std::string chartB = "F | G | Em | Am | Dm | G | C | G7";
    const std::string leadA =
        "G4/q C5/q E5/q G5/q | F5/h. D5/q | E5/q C5/q A4/h | F4/q A4/q C5/h |"
        "G4/q C5/q E5/q G5/q | A5/h. F5/q | G5/q F5/q D5/q B4/q | C5/w";
    const std::string leadB =
        "A5/q. G5/e F5/q C5/q | B4/q D5/q G5/h | G5/q. F5/e E5/q B4/q | C5/h. A4/q |"
        "F5/q E5/q D5/q A4/q | B4/q D5/q G5/h | E5/q D5/q C5/q G4/q | D5/h B4/h";
    std::vector<Track> tracks{{0, HARP, 80, 44, 50, {}}, {1, STRINGS, 70, 84, 70, {}}, {2, ACOUSTIC_BASS, 90, 64, 30, {}},
                              {3, ACOUSTIC_PIANO, 100, 64, 50, {}}};
    // Three sections of 8 bars make 24 bars, or 96 beats at 100 bpm, a little under a minute. Lead
    // track 3 is the piano, the first track after the three accompaniment ones.
    return arrange("OPENING.MID", 100, 4, std::move(tracks), {Pattern::Arpeggio, Pattern::Pad, Pattern::Bass}, {3, 4, 2},
                   {70, 52, 84}, 3, {{chartA, leadA, 3}, {chartB, leadB, 3}, {chartA, leadA, 3}}, 88);
}

// While the player thinks: F major, slow, 48 bars (about two and a half minutes) before it
// comes round again, the tune handed between flute and vibraphone with a bar of air between.
Tune thinking() {
    const std::string chartA = "F | Dm | Bb | C | F | Am | Bb | C";
    // The second version of this chart and its lead differ from the first only in the last bar:
    // they close on F, where the first stops on C and leads on.
    const std::string chartA2 = "F | Dm | Bb | C | F | Am | Bb | F";
    const std::string chartB = "Bb | C | Am | Dm | Gm | C | F | F";
    const std::string chartC = "Dm | Am | Bb | F | Gm | Dm | Gm | C7";
    const std::string leadA =
        "A4/q. G4/e F4/q C5/q | D5/h. C5/q | Bb4/q A4/q G4/q F4/q | G4/w |"
        "A4/q. G4/e F4/q A4/q | C5/h E5/q D5/q | D5/q C5/q Bb4/q G4/q | C5/h r/h";
    const std::string leadA2 =
        "A4/q. G4/e F4/q C5/q | D5/h. C5/q | Bb4/q A4/q G4/q F4/q | G4/w |"
        "A4/q. G4/e F4/q A4/q | C5/h E5/q D5/q | D5/q C5/q Bb4/q G4/q | F4/w";
    const std::string leadB =
        "F5/q. D5/e Bb4/h | C5/q. D5/e E5/h | E5/q. C5/e A4/h | D5/q F5/q A5/h |"
        "G5/q. F5/e D5/q Bb4/q | C5/q D5/q E5/q G5/q | F5/w | r/w";
    // The whole-bar rest that ends the lead above is needed for the count: its chart has 8 chords,
    // so the lead must fill 8 bars even where it is silent.
    const std::string leadC =
        "A4/h D5/h | E5/h C5/h | D5/h. F4/q | A4/w |"
        "Bb4/h D5/h | F5/h. E5/q | D5/q C5/q Bb4/q G4/q | E4/h G4/q Bb4/q";
    std::vector<Track> tracks{{0, ELECTRIC_PIANO, 72, 50, 60, {}}, {1, SLOW_STRINGS, 58, 78, 80, {}},
                              {2, FINGERED_BASS, 84, 64, 30, {}}, {3, FLUTE, 92, 60, 70, {}}, {4, VIBRAPHONE, 96, 70, 70, {}}};
    return arrange("THINKING.MID", 76, 4, std::move(tracks), {Pattern::Arpeggio, Pattern::Pad, Pattern::Bass}, {3, 4, 2},
                   {64, 46, 78}, 3,
                   {{chartA, leadA, 3}, {chartB, leadB, 4}, {chartA, leadA, 4}, {chartC, leadC, 3}, {chartB, leadB, 3},
                    {chartA2, leadA2, 4}},
                   78);
}

// Stage clear: a short fanfare and a gentle close, eight bars.
Tune clear() {
    const std::string chart = "C | F | G | C | F | G | Am | C";
    const std::string lead =
        "G4/e C5/e E5/e G5/e C6/h | A5/q. G5/e F5/q A5/q | G5/q E5/q D5/q B4/q | C5/q E5/q G5/h |"
        "A5/q. G5/e F5/q C5/q | D5/q G5/q B5/h | C6/q. B5/e A5/q E5/q | C5+E5+G5/w";
    std::vector<Track> tracks{{0, STRINGS, 80, 50, 60, {}}, {1, TIMPANI, 80, 64, 40, {}}, {2, ACOUSTIC_BASS, 80, 64, 30, {}},
                              {3, TRUMPET, 100, 70, 50, {}}};
    // Timpani and bass share pattern and octave, so they play the same keys in unison, and only
    // velocity, volume and reverb set them apart. The final chord starts at tick 13440 and ends on
    // the last bar line, 15360.
    return arrange("CLEAR.MID", 120, 4, std::move(tracks), {Pattern::Strum, Pattern::Bass, Pattern::Bass}, {4, 2, 2},
                   {70, 76, 80}, 3, {{chart, lead, 3}}, 96);
}

// The ending: G major, warm strings, harp and flute.
Tune ending() {
    const std::string chartA = "G | D | Em | C | G | C | D | G";
    const std::string chartB = "C | D | Bm | Em | Am | D7 | G | G";
    const std::string leadA =
        "D5/h B4/q D5/q | A5/h. F#5/q | G5/q F#5/q E5/q B4/q | E5/w |"
        "D5/h G5/q B5/q | A5/h. G5/q | F#5/q E5/q D5/q A4/q | G4/w";
    const std::string leadB =
        "E5/q. D5/e C5/q E5/q | F#5/h. D5/q | B4/q D5/q F#5/h | G5/h. E5/q |"
        "C5/q E5/q A5/q G5/q | F#5/q E5/q D5/q C5/q | B4/h D5/h | G5/w";
    // The order here must match the lists passed to arrange: harp with the arpeggio, strings with
    // the pad, bass with the bass line, then the flute as lead track 3.
    std::vector<Track> tracks{{0, HARP, 78, 44, 60, {}}, {1, STRINGS, 66, 84, 80, {}}, {2, ACOUSTIC_BASS, 84, 64, 30, {}},
                              {3, FLUTE, 96, 64, 70, {}}};
    return arrange("ENDING.MID", 84, 4, std::move(tracks), {Pattern::Arpeggio, Pattern::Pad, Pattern::Bass}, {3, 4, 2},
                   {66, 50, 80}, 3, {{chartA, leadA, 3}, {chartB, leadB, 3}, {chartA, leadA, 3}}, 84);
}

}  // namespace

std::vector<GeneratedFile> makeMidiTunes() {
    std::vector<GeneratedFile> files;
    // All four tunes are built, and their bars checked, before the first one is written out as
    // bytes. The files keep the order of this list.
    for (const Tune& t : {opening(), thinking(), clear(), ending()}) files.push_back({t.name, writeMidi(t)});
    return files;
}
