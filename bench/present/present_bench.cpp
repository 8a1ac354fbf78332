// Presenting a whole 8-bit surface: the palette conversion into the window's image (blitIndexed)
// and the widget's own paint, on the offscreen platform.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "platform/win.h"

namespace {

// Times how long a window takes to show an 8-bit image filled with a test pattern. main sets the
// platform variables, starts the application and registers the window class, and only then runs
// the benchmarks, since present creates its window from that class. present puts the pixels, their
// size and the colour table into file-level variables; proc reads them from there when a paint
// message arrives.
std::vector<std::uint8_t> surface;
int surfaceW = 0, surfaceH = 0;
std::uint32_t colors[256];

pf::LRESULT proc(pf::HWND w, unsigned msg, pf::WPARAM wp, pf::LPARAM lp) {
    if (msg == pf::WM_PAINT && !surface.empty()) {
        pf::PaintStruct ps;
        pf::HDC dc = pf::beginPaint(w, &ps);
        // The surface maps one to one onto the client area, so the corner of the paint rectangle
        // serves as both destination and source position.
        const pf::Rect& r = ps.rcPaint;
        pf::blitIndexed(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, surface.data(), surfaceW, r.left, r.top, colors);
        pf::endPaint(w, &ps);
        return 0;
    }
    return pf::defWindowProc(w, msg, wp, lp);
}

void present(benchmark::State& state, int width, int height, bool withWidgetPaint, int zoom = 1) {
    surfaceW = width;
    surfaceH = height;
    surface.resize(static_cast<std::size_t>(width) * height);
    // The value wraps at 256; the division shifts the pattern by one every 13 pixels, so i = 13
    // gives 91 + 1 = 92.
    for (std::size_t i = 0; i < surface.size(); ++i) surface[i] = static_cast<std::uint8_t>(i * 7 + i / 13);
    for (int i = 0; i < 256; ++i) colors[i] = static_cast<std::uint32_t>(i * 0x010305);
    pf::HWND w = pf::createWindow(0, "PresentBench", "present-bench", 0x00CA0000, 0, 0, width, height, nullptr,
                                  pf::moduleHandle());
    pf::setZoom(w, zoom);
    pf::showWindow(w, pf::SW_SHOW);
    pf::pumpMessages();
    pf::Rect game;
    pf::getClientRect(w, &game);
    // After SkipWithError the loop below runs no iterations, and control still reaches the
    // clean-up.
    if (game.right != width || game.bottom != height) state.SkipWithError("the screen is too small for this zoom");
    QWidget* client = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->windowTitle() == "present-bench" && t->isVisible()) client = t->childAt(1, 1);
    for (auto _ : state) {
        pf::invalidateRect(w, nullptr, false);
        pf::updateWindow(w);
        // repaint paints before it returns, so its cost falls inside the iteration, where update
        // would only schedule it.
        if (withWidgetPaint && client) client->repaint();
        benchmark::DoNotOptimize(pf::testClientPixel(w, width - 1, height - 1));
    }
    // One item is one presentation, so the rate reads as frames per second.
    state.SetItemsProcessed(state.iterations());
    pf::destroyWindow(w);
    pf::pumpMessages();
}

void BM_Present512x384(benchmark::State& s) { present(s, 512, 384, true); }
void BM_Present768x720(benchmark::State& s) { present(s, 768, 720, true); }
void BM_BlitOnly512x384(benchmark::State& s) { present(s, 512, 384, false); }
void BM_BlitOnly768x720(benchmark::State& s) { present(s, 768, 720, false); }
// The last board's whole surface presented at z = 1, 2 and 4 (the widget paint does the zoom).
void BM_Present768x720Zoom(benchmark::State& s) { present(s, 768, 720, true, static_cast<int>(s.range(0))); }
BENCHMARK(BM_Present512x384)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Present768x720Zoom)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Present768x720)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlitOnly512x384)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlitOnly768x720)->Unit(benchmark::kMicrosecond);

// An offscreen screen large enough for the last board at 4x.
void useLargeOffscreenScreen() {
    // A platform chosen by the user is left alone.
    if (std::getenv("QT_QPA_PLATFORM")) return;
    static const char path[] = "/tmp/moxbel-bench-present-screen.json";
    if (FILE* f = std::fopen(path, "w")) {
        // At zoom 4 the 768 × 720 board needs 3072 × 2880.
        std::fputs("{\"screens\": [{\"name\": \"large\", \"x\": 0, \"y\": 0, \"width\": 3200, \"height\": 3000, "
                   "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n", f);
        std::fclose(f);
        setenv("QT_QPA_PLATFORM", (std::string("offscreen:configfile=") + path).c_str(), 1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    useLargeOffscreenScreen();
    // The final 0 keeps an existing value, so this applies only if the screen file could not be
    // written.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_SCALE_FACTOR", "1", 0);
    pf::initApplication(argc, argv);
    pf::WindowClass wc;
    wc.className = "PresentBench";
    wc.proc = proc;
    pf::registerClass(wc);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
