// The surface as the player sees it: a real window whose paint handler calls gmlPaint.
#include <gtest/gtest.h>
#include "gml/gml.h"
#include "tests/gml/fixtures.h"

namespace {

// Opens a window, ties the gml surface to it and reads client pixels back to see what reached the
// player. A flush with something to show makes windowProc run, which passes the paint rectangle to
// gmlPaint and adds one to this counter. The test sets the counter to zero before a flush whose
// paints it wants to count. The palette resource is added ahead of gmlInit because no later call
// supplies one.
int paints = 0;

pf::LRESULT windowProc(pf::HWND w, unsigned msg, pf::WPARAM wp, pf::LPARAM lp) {
    if (msg == pf::WM_PAINT) {
        pf::PaintStruct ps;
        pf::HDC dc = pf::beginPaint(w, &ps);
        // The window is shown and its messages pumped before gmlInit, so a paint can arrive while
        // there is no surface to show.
        if (gmlIsReady()) gmlPaint(dc, &ps.rcPaint);
        pf::endPaint(w, &ps);
        ++paints;
        return 0;
    }
    return pf::defWindowProc(w, msg, wp, lp);
}

TEST(Window, FlushShowsTheSurfaceThroughThePalette) {
    static char arg0[] = "gml_window_test";
    static char* argv[] = {arg0, nullptr};
    pf::initApplication(1, argv);
    pf::WindowClass wc;
    wc.className = "GmlTestWindow";
    wc.proc = windowProc;
    ASSERT_NE(pf::registerClass(wc), 0u);
    pf::HWND w = pf::createWindow(0, "GmlTestWindow", "gml", pf::WS_OVERLAPPED | pf::WS_CAPTION | pf::WS_SYSMENU,
                                  0, 0, 200, 150, nullptr, pf::moduleHandle());
    ASSERT_NE(w, nullptr);
    pf::showWindow(w, pf::SW_SHOW);
    pf::pumpMessages();

    const std::vector<std::uint32_t> colours = fixture::testColours();
    pf::testAddResource("Palette", "DEFAULT", fixture::riffPalette(colours));
    ASSERT_EQ(gmlInit(pf::moduleHandle(), w, nullptr, 6), GML_OK);
    pf::Rect client{};
    pf::getClientRect(w, &client);
    int sw = 0, sh = 0;
    gmlGetScreenSize(&sw, &sh);
    EXPECT_EQ(sw, client.right);
    EXPECT_EQ(sh, client.bottom);
    // The block ends at x 29 and y 19 and the pixel at x 30 is read too, so the client area must
    // reach beyond them.
    ASSERT_GE(sw, 40);
    ASSERT_GE(sh, 30);

    // Columns 0 to 4 hold index 200 and columns 5 to 9 hold 7. Drawn at (20, 10), the block puts x
    // 22 in the left half, x 27 in the right half and x 30 just outside.
    std::vector<std::uint8_t> block = fixture::dib(10, 10, [](int x, int) { return static_cast<std::uint8_t>(x < 5 ? 200 : 7); });
    gmlRedraw(nullptr);
    gmlPutImage(20, 10, block.data(), 0, 0, 10, 10);
    paints = 0;
    gmlFlush();
    EXPECT_GE(paints, 1);   // painted inside the flush
    EXPECT_EQ(pf::testClientPixel(w, 0, 0), colours[0]);
    EXPECT_EQ(pf::testClientPixel(w, 22, 15), colours[200]);
    EXPECT_EQ(pf::testClientPixel(w, 27, 19), colours[7]);
    EXPECT_EQ(pf::testClientPixel(w, 30, 15), colours[0]);

    paints = 0;
    gmlFlush();   // nothing dirty: the window is not touched
    EXPECT_EQ(paints, 0);

    // No pixel is drawn after this, so the next flush must repaint for a change of colours alone.
    gmlSetBrightness(-255);
    gmlFlush();
    EXPECT_EQ(pf::testClientPixel(w, 22, 15), 0u);
    EXPECT_EQ(pf::testClientPixel(w, 27, 19), colours[7]);   // static colours never fade

    gmlTerm();
    pf::destroyWindow(w);
}

}  // namespace
