// What sound costs the game: the device probe and list opening at start-up, the first play of a
// tune (synthesiser and soundfont), and the memory and threads while a tune plays.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/media.h"

namespace {

// Times the start-up and first-play costs of the media layer and reads its memory and threads from
// /proc/self/status. Each benchmark opens all nine files through MCI command strings and ends with
// mediaShutdown, so the next one starts with nothing open.
const char* const kFiles[] = {"OPENING.MID", "THINKING.MID", "CLEAR.MID", "ENDING.MID",
                              "PUT.WAV", "MARK.WAV", "TAKE.WAV", "STAGE.WAV", "HINT.WAV"};

void send(const std::string& c) { pf::mciSendString(c.c_str(), nullptr, 0, nullptr); }

// A file's place in kFiles gives its alias, so a1 is THINKING.MID and a4 is PUT.WAV; the extension
// picks the sequencer or the wave device. The count 9 must follow the list.
void openAll() {
    for (int i = 0; i < 9; ++i) {
        std::string name = kFiles[i];
        bool midi = name.find(".MID") != std::string::npos;
        send(std::string(midi ? "open sequencer!" : "open waveaudio!") + MEDIA_DIR + "/" + name + " alias a" +
             std::to_string(i) + " wait");
    }
}

// Finds the line that starts with the field and reads the number after it: "VmRSS:  5120 kB" gives
// 5120. A missing field gives -1.
long statusField(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

void BM_ProbeAndOpenTheLists(benchmark::State& state) {
    for (auto _ : state) {
        pf::waveOutGetDevCaps();
        pf::midiOutGetDevCaps();
        openAll();
        // Closing is not timed, but it must happen in each pass so that the next one opens from
        // scratch.
        state.PauseTiming();
        pf::mediaShutdown();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProbeAndOpenTheLists)->Unit(benchmark::kMillisecond);

void BM_FirstPlayOfATune(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        pf::waveOutGetDevCaps();
        openAll();
        state.ResumeTiming();
        // The only timed step; probing and opening are done while the clock is paused.
        send("play a1 from 0 notify");
        state.PauseTiming();
        pf::mediaShutdown();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstPlayOfATune)->Unit(benchmark::kMillisecond);

// The results are the two counters, not the time. Memory is the growth in kB since before the
// probe, while threads is the process total.
void BM_PlayingTuneFootprint(benchmark::State& state) {
    long rssBefore = statusField("VmRSS:");
    pf::waveOutGetDevCaps();
    openAll();
    send("play a1 from 0 notify");
    for (auto _ : state) benchmark::DoNotOptimize(statusField("VmRSS:"));
    state.counters["rss_kb_added"] = double(statusField("VmRSS:") - rssBefore);
    state.counters["threads"] = double(statusField("Threads:"));
    // Comes after the counters, which must be read while the tune's memory and threads still
    // exist.
    pf::mediaShutdown();
}
BENCHMARK(BM_PlayingTuneFootprint)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
