// The window model, input translation, scroll bars and painting, on the real Qt widgets.
#include <gtest/gtest.h>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include "tests/platform/window_fixture.h"

using namespace pf;

namespace {

// The fixture's window has no scroll bars, so a test that needs them adds the style bits and then
// calls moveWindow, which is what puts a changed style into effect.
class WindowTest : public rec::WindowFixture {
protected:
    WindowTest() : WindowFixture("win-test", 600, 400) {}
    // Looks the bar up by orientation among the host's descendants. findChildren also returns
    // hidden widgets, so finding a bar says nothing about whether it is shown; the result is null
    // when there is none, hence the ASSERT_NE in most callers.
    QScrollBar* bar(Qt::Orientation o) {
        for (QScrollBar* b : host->findChildren<QScrollBar*>())
            if (b->orientation() == o) return b;
        return nullptr;
    }
};

TEST_F(WindowTest, CreationSendsCreateWithTheHandleAndTheRectanglesHaveNoDecoration) {
    rec::reset();
    HWND seen = nullptr;
    // The fixture's own window already exists here, so a second one is created under this hook to
    // catch its WM_CREATE. Returning false leaves the message to its usual handling.
    rec::hook = [&](HWND hw, unsigned msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == WM_CREATE) seen = hw;
        return false;
    };
    HWND other = createWindow(0, "RecorderClass", "create-test", 0x00CA0000, 10, 20, 300, 200, nullptr, moduleHandle());
    ASSERT_NE(other, nullptr);
    // seen can only be filled while createWindow is still running, so equality means the procedure
    // was given the final handle before the caller had it.
    EXPECT_EQ(seen, other);
    Rect wr, cr;
    getWindowRect(other, &wr);
    getClientRect(other, &cr);
    EXPECT_EQ(wr.left, 10);
    EXPECT_EQ(wr.top, 20);
    EXPECT_EQ(wr.right - wr.left, 300);
    // The client is as wide and high as the whole window, 300 x 200: the caption and border drawn
    // by the desktop are not counted. The zero metrics below agree, so a program that adds them to
    // a client size still asks for the right window size.
    EXPECT_EQ(cr.right, 300);
    EXPECT_EQ(cr.bottom, 200);
    EXPECT_EQ(getSystemMetrics(SM_CYCAPTION), 0);
    EXPECT_EQ(getSystemMetrics(SM_CXFRAME), 0);
    EXPECT_EQ(getSystemMetrics(SM_CXVSCROLL), 16);
    EXPECT_GT(getSystemMetrics(SM_CXSCREEN), 0);
    destroyWindow(other);
    EXPECT_FALSE(isWindow(other));
    // The log outlives the window, so WM_DESTROY can be looked for after the handle has become
    // invalid.
    ASSERT_FALSE(rec::take(WM_DESTROY).empty());
}

TEST_F(WindowTest, MoveWindowAsksLimitsAndReportsSizeBeforeReturning) {
    // The answer travels through the MinMaxInfo that lp points to, and true tells the recorder
    // that the message is dealt with. The hook has to be in place before the first moveWindow,
    // because the limits are asked for during that call.
    rec::hook = [](HWND, unsigned msg, WPARAM, LPARAM lp, LRESULT*) {
        if (msg != WM_GETMINMAXINFO) return false;
        auto* mmi = reinterpret_cast<MinMaxInfo*>(lp);
        mmi->ptMinTrackSize = {300, 200};
        mmi->ptMaxTrackSize = {700, 650};
        return true;
    };
    // Style bits wait for the next move.
    setWindowLong(w, GWL_STYLE, getWindowLong(w, GWL_STYLE) | WS_THICKFRAME | WS_HSCROLL | WS_VSCROLL | WS_MAXIMIZEBOX);
    EXPECT_FALSE(isScrollBarShown(w, SB_VERT));
    Rect cr;
    getClientRect(w, &cr);
    EXPECT_EQ(cr.right, 600);

    ASSERT_TRUE(moveWindow(w, 50, 60, 640, 480, false));
    // The limits are asked for once per move, and 640 x 480 lies inside them, so the size passes
    // unchanged.
    ASSERT_EQ(rec::take(WM_GETMINMAXINFO).size(), 1u);
    auto sizes = rec::take(WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wp, SIZE_RESTORED);
    // Each bar takes 16 pixels off the client: 640 - 16 = 624 across and 480 - 16 = 464 down.
    // WM_SIZE carries the client size, not the window size, and agrees with getClientRect below.
    EXPECT_EQ(loWord(sizes[0].lp), 640u - 16);
    EXPECT_EQ(hiWord(sizes[0].lp), 480u - 16);
    EXPECT_TRUE(isScrollBarShown(w, SB_HORZ));
    EXPECT_TRUE(isScrollBarShown(w, SB_VERT));
    // The window has not been shown yet, so isVisible would be false whatever the bar's state.
    // isVisibleTo asks whether the bar would appear once the host does.
    EXPECT_TRUE(bar(Qt::Vertical)->isVisibleTo(host));
    getClientRect(w, &cr);
    EXPECT_EQ(cr.right, 624);
    EXPECT_EQ(cr.bottom, 464);
    // The user's dragging is held to the tracking limits.
    EXPECT_EQ(host->minimumSize(), QSize(300, 200));
    EXPECT_EQ(host->maximumSize(), QSize(700, 650));

    // A move out of the limits is held to them; the same size again sends no WM_SIZE.
    rec::log.clear();
    // The width 100 is raised to the minimum 300 and the height 1000 cut to the maximum 650. The
    // size differs from 640 x 480, so one WM_SIZE follows.
    moveWindow(w, 50, 60, 100, 1000, true);
    Rect wr;
    getWindowRect(w, &wr);
    EXPECT_EQ(wr.right - wr.left, 300);
    EXPECT_EQ(wr.bottom - wr.top, 650);
    EXPECT_EQ(rec::take(WM_SIZE).size(), 1u);
    rec::log.clear();
    // Only the position changes, 50 to 70. A program that redoes its layout on WM_SIZE must not be
    // told of a size it already has.
    moveWindow(w, 70, 60, 300, 650, true);
    EXPECT_TRUE(rec::take(WM_SIZE).empty());

    // A size the window manager imposes arrives as WM_SIZE, held to the limits.
    showWindow(w, SW_SHOW);
    pumpMessages();
    rec::log.clear();
    // This goes round moveWindow and resizes the Qt widget directly. The width 900 is held to 700
    // and the height 500 is allowed, so the client becomes 684 x 484.
    host->resize(900, 500);
    pumpMessages();
    sizes = rec::take(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    // Showing and resizing may report more than one size; the last one is what the program is left
    // with, so only that is compared.
    EXPECT_EQ(loWord(sizes.back().lp), 700u - 16);
    EXPECT_EQ(hiWord(sizes.back().lp), 500u - 16);
    getWindowRect(w, &wr);
    EXPECT_EQ(wr.right - wr.left, 700);

    // Removing the bits gives the client area back and fixes the size.
    setWindowLong(w, GWL_STYLE, (getWindowLong(w, GWL_STYLE) & 0xFFCAFFFF) | 0x00CA0000);
    // The move applies the new style. The hook would still offer 300 x 200 to 700 x 650, yet the
    // host's minimum and maximum both become 400 x 300, so the user can no longer drag the border.
    moveWindow(w, 70, 60, 400, 300, false);
    getClientRect(w, &cr);
    EXPECT_EQ(cr.right, 400);
    EXPECT_EQ(cr.bottom, 300);
    EXPECT_FALSE(isScrollBarShown(w, SB_HORZ));
    EXPECT_EQ(host->minimumSize(), QSize(400, 300));
    EXPECT_EQ(host->maximumSize(), QSize(400, 300));
}

// A bar only reports what the user wants as a WM_VSCROLL code; its value changes when the program
// calls setScrollPos. The first half has a procedure that ignores the codes, the second half one
// that answers them.
TEST_F(WindowTest, ScrollBarActionsBecomeCodesAndOnlyTheProgramMovesTheBar) {
    setWindowLong(w, GWL_STYLE, getWindowLong(w, GWL_STYLE) | WS_HSCROLL | WS_VSCROLL);
    moveWindow(w, 100, 80, 600, 400, false);
    setScrollRange(w, SB_VERT, 0, 20, false);
    setScrollPos(w, SB_VERT, 5, true);
    QScrollBar* v = bar(Qt::Vertical);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->value(), 5);

    struct Case { QAbstractSlider::SliderAction action; unsigned code; };
    const Case cases[] = {{QAbstractSlider::SliderSingleStepAdd, SB_LINEDOWN}, {QAbstractSlider::SliderSingleStepSub, SB_LINEUP},
                          {QAbstractSlider::SliderPageStepAdd, SB_PAGEDOWN}, {QAbstractSlider::SliderPageStepSub, SB_PAGEUP}};
    for (const Case& c : cases) {
        rec::log.clear();
        // QAbstractSlider on its own would take over the new position once the action is done. The
        // value still being 5 afterwards shows that the window layer holds the bar back.
        v->triggerAction(c.action);
        auto msgs = rec::take(WM_VSCROLL);
        ASSERT_EQ(msgs.size(), 1u);
        EXPECT_EQ(loWord(msgs[0].wp), c.code);
        EXPECT_EQ(v->value(), 5) << "the bar moved by itself";
        EXPECT_EQ(getScrollPos(w, SB_VERT), 5);
    }

    // Dragging the thumb: track codes with the position; the program decides where the bar goes.
    rec::hook = [](HWND hw, unsigned msg, WPARAM wp, LPARAM, LRESULT*) {
        // This plays the program's part: it reads the wanted position from the high word of wp and
        // moves the bar there. Without it the bar would be expected to stay at 5, as in the cases
        // above.
        if (msg == WM_VSCROLL && loWord(wp) == SB_THUMBTRACK) setScrollPos(hw, SB_VERT, static_cast<int>(hiWord(wp)), true);
        return msg == WM_VSCROLL;
    };
    rec::log.clear();
    // The order matters: Qt treats a position change as dragging only while the slider is down.
    // Pressing alone sends nothing, moving to 12 gives SB_THUMBTRACK, and letting go gives
    // SB_THUMBPOSITION with the same 12, so two messages in all.
    v->setSliderDown(true);
    v->setSliderPosition(12);
    v->setSliderDown(false);
    auto msgs = rec::take(WM_VSCROLL);
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(loWord(msgs[0].wp), SB_THUMBTRACK);
    EXPECT_EQ(hiWord(msgs[0].wp), 12u);
    EXPECT_EQ(loWord(msgs[1].wp), SB_THUMBPOSITION);
    EXPECT_EQ(hiWord(msgs[1].wp), 12u);
    EXPECT_EQ(v->value(), 12);

    // SB_BOTH reaches both bars with one call, so the vertical one is checked on the Qt widget and
    // the horizontal one through the window's own query.
    enableScrollBar(w, SB_BOTH, ESB_DISABLE_BOTH);
    EXPECT_FALSE(v->isEnabled());
    EXPECT_FALSE(isScrollBarEnabled(w, SB_HORZ));
    // The position stays inside the range.
    setScrollRange(w, SB_VERT, 0, 8, false);
    // The position was 12 when the range shrank to 0..8, so it is pulled down to 8. This holds
    // while the bar is disabled too.
    EXPECT_EQ(getScrollPos(w, SB_VERT), 8);
}

TEST_F(WindowTest, TheWheelScrollsThreeLinesANotchOnlyWhereABarIsShownAndEnabled) {
    // Sends the event to the client area, not to a bar, as when the pointer is over the picture.
    // The delta goes in as an angle delta, where Qt counts 120 for one notch of an ordinary wheel;
    // the pixel delta stays empty.
    auto wheel = [&](QPoint delta, Qt::KeyboardModifiers mods) {
        QWheelEvent e(QPointF(20, 20), QPointF(client->mapToGlobal(QPoint(20, 20))), QPoint(), delta, Qt::NoButton,
                      mods, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(client, &e);
    };
    rec::log.clear();
    wheel(QPoint(0, -120), Qt::NoModifier);
    EXPECT_TRUE(rec::take(WM_VSCROLL).empty()) << "no scroll bar, nothing to scroll";

    setWindowLong(w, GWL_STYLE, getWindowLong(w, GWL_STYLE) | WS_HSCROLL | WS_VSCROLL);
    moveWindow(w, 100, 80, 600, 400, false);
    // Alt or a sideways wheel scrolls across (Qt on X11 turns Alt + wheel into a sideways delta);
    // Shift and Ctrl are the game's keys, so with them the wheel scrolls nothing.
    struct Case { QPoint delta; Qt::KeyboardModifiers mods; unsigned msg; unsigned code; size_t lines; };
    // A negative delta gives SB_LINEDOWN and a positive one SB_LINEUP, on either axis. The amount
    // counts whole notches: 240 is two notches, so 2 x 3 = 6 lines.
    const Case cases[] = {
        {QPoint(0, -120), Qt::NoModifier, WM_VSCROLL, SB_LINEDOWN, 3},
        {QPoint(0, 240), Qt::NoModifier, WM_VSCROLL, SB_LINEUP, 6},
        {QPoint(120, 0), Qt::NoModifier, WM_HSCROLL, SB_LINEUP, 3},
        {QPoint(0, -120), Qt::AltModifier, WM_HSCROLL, SB_LINEDOWN, 3},
        {QPoint(-120, 0), Qt::AltModifier, WM_HSCROLL, SB_LINEDOWN, 3},
        {QPoint(0, -120), Qt::ShiftModifier, 0, 0, 0},
        {QPoint(-120, 0), Qt::ShiftModifier, 0, 0, 0},
        {QPoint(0, 120), Qt::ControlModifier, 0, 0, 0},
        {QPoint(0, 120), Qt::ShiftModifier | Qt::AltModifier, 0, 0, 0},
    };
    for (const Case& c : cases) {
        rec::log.clear();
        wheel(c.delta, c.mods);
        // These rows name no message, so both directions are checked: a wheel with Shift or Ctrl
        // must not slip through as a scroll on the other axis either.
        if (c.lines == 0) {
            EXPECT_TRUE(rec::take(WM_VSCROLL).empty() && rec::take(WM_HSCROLL).empty()) << c.mods;
            continue;
        }
        auto msgs = rec::take(c.msg);
        // One message per line plus a closing SB_ENDSCROLL, so a single notch gives 3 + 1 = 4
        // messages.
        ASSERT_EQ(msgs.size(), c.lines + 1) << c.mods;
        for (size_t i = 0; i < c.lines; ++i) EXPECT_EQ(loWord(msgs[i].wp), c.code);
        EXPECT_EQ(loWord(msgs.back().wp), SB_ENDSCROLL);
    }
    // Both bars are shown by now, so this separates being disabled from being absent, the case
    // tested at the start.
    enableScrollBar(w, SB_VERT, ESB_DISABLE_BOTH);
    rec::log.clear();
    wheel(QPoint(0, -120), Qt::NoModifier);
    EXPECT_TRUE(rec::take(WM_VSCROLL).empty()) << "a disabled bar does not scroll";
}

TEST_F(WindowTest, AThumbClickedWithoutMovingReportsItsOwnPosition) {
    setWindowLong(w, GWL_STYLE, getWindowLong(w, GWL_STYLE) | WS_HSCROLL | WS_VSCROLL);
    moveWindow(w, 100, 80, 500, 400, false);
    // The window has to be shown and its events handled first, so that the bar has its real size
    // and the thumb can be located on it.
    showWindow(w, SW_SHOW);
    pumpMessages();
    QScrollBar* v = bar(Qt::Vertical);
    ASSERT_NE(v, nullptr);
    setScrollRange(w, SB_VERT, 0, 21, false);
    // Two positions well apart, near the end and near the start of 0..21, so that a report of a
    // fixed value or of the previous position would be noticed.
    for (int pos : {18, 3}) {
        setScrollPos(w, SB_VERT, pos, true);
        // QScrollBar keeps its initStyleOption protected, so the option is filled by hand. The
        // fields must match the bar's state, or the style would place the thumb elsewhere and the
        // click would hit the track instead.
        QStyleOptionSlider opt;
        opt.initFrom(v);
        opt.orientation = v->orientation();
        opt.minimum = v->minimum();
        opt.maximum = v->maximum();
        opt.sliderPosition = opt.sliderValue = v->sliderPosition();
        opt.pageStep = v->pageStep();
        opt.singleStep = v->singleStep();
        QPoint thumb = v->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, v).center();
        rec::log.clear();
        QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, thumb);
        QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, thumb);
        bool reported = false;
        for (const auto& m : rec::take(WM_VSCROLL)) {
            EXPECT_NE(loWord(m.wp), SB_THUMBTRACK) << "nothing moved";
            // Other codes may accompany the click and are passed over. What counts is that a thumb
            // position is reported at least once and that each one equals the position already
            // set.
            if (loWord(m.wp) != SB_THUMBPOSITION) continue;
            reported = true;
            EXPECT_EQ(hiWord(m.wp), static_cast<unsigned>(pos));
        }
        EXPECT_TRUE(reported);
        EXPECT_EQ(getScrollPos(w, SB_VERT), pos);
    }
}

// The pixels where a bar's thumb would be, against the far end of its track.
TEST_F(WindowTest, ADisabledScrollBarShowsNoThumb) {
    setWindowLong(w, GWL_STYLE, getWindowLong(w, GWL_STYLE) | WS_HSCROLL | WS_VSCROLL);
    moveWindow(w, 100, 80, 500, 400, false);
    showWindow(w, SW_SHOW);
    setScrollRange(w, SB_VERT, 0, 20, false);
    setScrollPos(w, SB_VERT, 0, true);
    pumpMessages();
    QScrollBar* v = bar(Qt::Vertical);
    ASSERT_NE(v, nullptr);
    // The thumb sits at the top of the track; the track's lower end is free in either state.
    const int x = v->width() / 2, thumbY = 16 + 8, trackY = v->height() - 16 - 8;
    // The enabled round comes first and proves that the two sample points do differ when a thumb
    // is drawn. Without it, equal colours in the disabled round could just mean that both points
    // miss the thumb.
    for (bool enabled : {true, false}) {
        enableScrollBar(w, SB_VERT, enabled ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
        QImage shown = v->grab().toImage();
        const QRgb thumb = shown.pixel(x, thumbY), track = shown.pixel(x, trackY);
        if (enabled) EXPECT_NE(thumb, track) << "an enabled bar shows its thumb";
        else EXPECT_EQ(thumb, track) << std::hex << thumb << " a disabled bar shows no thumb";
    }
}

TEST_F(WindowTest, CloseBoxAsksTheProcedureAndTheWindowStaysUnlessDestroyed) {
    bool allowClose = false;
    // While allowClose is false the hook swallows SC_CLOSE, as a program does that asks the player
    // first and gets a no. It captures by reference, so changing the flag later changes the
    // answer.
    rec::hook = [&](HWND, unsigned msg, WPARAM wp, LPARAM, LRESULT*) {
        return msg == WM_SYSCOMMAND && wp == SC_CLOSE && !allowClose;
    };
    // Closing the Qt widget is turned into WM_SYSCOMMAND with SC_CLOSE during the call itself,
    // with no pumpMessages needed. As the hook consumed it, no WM_CLOSE follows and the window
    // lives on.
    host->close();
    auto sc = rec::take(WM_SYSCOMMAND);
    ASSERT_EQ(sc.size(), 1u);
    EXPECT_EQ(sc[0].wp, SC_CLOSE);
    EXPECT_TRUE(isWindow(w));
    EXPECT_TRUE(rec::take(WM_CLOSE).empty());

    allowClose = true;
    // Now the default handling runs the whole chain: SC_CLOSE leads to WM_CLOSE, and that to
    // WM_DESTROY. The handle is dead afterwards, which is why TearDown asks isWindow before
    // destroying.
    host->close();
    EXPECT_EQ(rec::take(WM_CLOSE).size(), 1u);
    EXPECT_EQ(rec::take(WM_DESTROY).size(), 1u);
    EXPECT_FALSE(isWindow(w));
}

TEST_F(WindowTest, KeysBecomeVirtualKeyCodes) {
    struct Case { int key; Qt::KeyboardModifiers mods; unsigned vk; };
    // With the keypad modifier a digit and the cursor key on the same keycap give one code: Key_8
    // and Key_Up both become VK_NUMPAD8. Without it they stay apart as '8' and VK_UP.
    const Case cases[] = {
        {Qt::Key_Up, Qt::NoModifier, VK_UP},           {Qt::Key_Left, Qt::NoModifier, VK_LEFT},
        {Qt::Key_Up, Qt::KeypadModifier, VK_NUMPAD8},  {Qt::Key_Home, Qt::KeypadModifier, VK_NUMPAD7},
        {Qt::Key_PageDown, Qt::KeypadModifier, VK_NUMPAD3}, {Qt::Key_8, Qt::KeypadModifier, VK_NUMPAD8},
        {Qt::Key_8, Qt::NoModifier, '8'},              {Qt::Key_A, Qt::NoModifier, 'A'},
        {Qt::Key_Space, Qt::NoModifier, VK_SPACE},     {Qt::Key_Shift, Qt::ShiftModifier, VK_SHIFT},
        {Qt::Key_Control, Qt::ControlModifier, VK_CONTROL}, {Qt::Key_Return, Qt::NoModifier, VK_RETURN},
        {Qt::Key_Enter, Qt::KeypadModifier, VK_RETURN}, {Qt::Key_Escape, Qt::NoModifier, VK_ESCAPE},
        {Qt::Key_Delete, Qt::NoModifier, VK_DELETE},   {Qt::Key_F1, Qt::NoModifier, VK_F1},
        {Qt::Key_F6, Qt::NoModifier, VK_F6},           {Qt::Key_F12, Qt::NoModifier, VK_F12},
    };
    for (const Case& c : cases) {
        rec::log.clear();
        QKeyEvent down(QEvent::KeyPress, c.key, c.mods);
        QKeyEvent up(QEvent::KeyRelease, c.key, c.mods);
        QCoreApplication::sendEvent(host, &down);
        QCoreApplication::sendEvent(host, &up);
        // Exactly one down and one up: no further message, such as one for a character, may come
        // between them.
        ASSERT_EQ(rec::log.size(), 2u) << c.key;
        EXPECT_EQ(rec::log[0].msg, WM_KEYDOWN);
        EXPECT_EQ(rec::log[0].wp, c.vk) << c.key;
        EXPECT_EQ(rec::log[1].msg, WM_KEYUP);
        EXPECT_EQ(rec::log[1].wp, c.vk) << c.key;
    }
}

TEST_F(WindowTest, AutoRepeatGivesRepeatedDownsAndOneUp) {
    QKeyEvent first(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QKeyEvent repUp(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QKeyEvent repDown(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QKeyEvent last(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    // Qt can report a held key as pairs of release and press, both marked as auto-repeat. The
    // marked releases are dropped, so six events become three downs and one up.
    for (QKeyEvent* e : {&first, &repUp, &repDown, &repUp, &repDown, &last}) QCoreApplication::sendEvent(host, e);
    ASSERT_EQ(rec::log.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rec::log[i].msg, WM_KEYDOWN);
        // Bit 30 of lp says whether the key was already down: 0 for the first press, 1 for the two
        // repeats. A program can use it to ignore repeats.
        EXPECT_EQ((rec::log[i].lp >> 30) & 1, i == 0 ? 0 : 1);
    }
    EXPECT_EQ(rec::log[3].msg, WM_KEYUP);

    // Alt+F4 asks to close, through the queue.
    rec::log.clear();
    QKeyEvent altF4(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
    QCoreApplication::sendEvent(host, &altF4);
    // The request is only queued so far; it arrives at pumpMessages. The hook set in between
    // swallows it, so that the window is still there for the checks that follow.
    EXPECT_TRUE(rec::take(WM_SYSCOMMAND).empty());
    rec::hook = [](HWND, unsigned msg, WPARAM, LPARAM, LRESULT*) { return msg == WM_SYSCOMMAND; };
    pumpMessages();
    auto sc = rec::take(WM_SYSCOMMAND);
    ASSERT_EQ(sc.size(), 1u);
    EXPECT_EQ(sc[0].wp, SC_CLOSE);
    EXPECT_TRUE(rec::take(WM_KEYDOWN).empty());
}

TEST_F(WindowTest, MouseMessagesCarryExactButtonFlags) {
    auto send = [&](QEvent::Type t, QPoint p, Qt::MouseButton b, Qt::MouseButtons held, Qt::KeyboardModifiers m) {
        QMouseEvent e(t, QPointF(p), QPointF(client->mapToGlobal(p)), b, held, m);
        QCoreApplication::sendEvent(client, &e);
    };
    struct Case { QEvent::Type type; Qt::MouseButton button; Qt::MouseButtons held; Qt::KeyboardModifiers mods; unsigned msg; WPARAM flags; };
    // held is the state after the event, as Qt reports it: a press includes its own button and a
    // release no longer does. Hence releasing left while right is held gives MK_RBUTTON alone. The
    // second press of a double click arrives as a plain WM_LBUTTONDOWN.
    const Case cases[] = {
        {QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Qt::NoModifier, WM_MOUSEMOVE, 0},
        {QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, WM_LBUTTONDOWN, MK_LBUTTON},
        {QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, Qt::NoModifier, WM_MOUSEMOVE, MK_LBUTTON},
        {QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton, Qt::NoModifier, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON},
        {QEvent::MouseButtonRelease, Qt::LeftButton, Qt::RightButton, Qt::NoModifier, WM_LBUTTONUP, MK_RBUTTON},
        {QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, Qt::NoModifier, WM_RBUTTONUP, 0},
        {QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, Qt::ShiftModifier, WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT},
        {QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, Qt::ControlModifier, WM_MOUSEMOVE, MK_MBUTTON | MK_CONTROL},
        {QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, WM_LBUTTONDOWN, MK_LBUTTON},
    };
    for (const Case& c : cases) {
        rec::log.clear();
        send(c.type, QPoint(37, 21), c.button, c.held, c.mods);
        ASSERT_EQ(rec::log.size(), 1u);
        EXPECT_EQ(rec::log[0].msg, c.msg);
        EXPECT_EQ(rec::log[0].wp, c.flags) << std::hex << c.msg;
        // The position is packed into lp in client coordinates, x in the low word and y in the
        // high word.
        EXPECT_EQ(rec::log[0].lp, makeLParam(37, 21));
    }
}

TEST_F(WindowTest, PaintingShowsIndexedPixelsThroughTheColourTable) {
    std::uint32_t colors[256] = {};
    colors[1] = 0xFF0000;
    colors[2] = 0x00FF00;
    colors[200] = 0x123456;
    // An 8 x 4 picture of index 1 with two marks: index 200 at column 3, row 2, and index 2 at
    // column 7, row 3, its last pixel. The marks would show a shifted, mirrored or wrongly strided
    // copy.
    std::vector<std::uint8_t> pixels(8 * 4, 1);
    pixels[8 * 2 + 3] = 200;
    pixels[8 * 3 + 7] = 2;
    Rect seen;
    rec::hook = [&](HWND hw, unsigned msg, WPARAM, LPARAM, LRESULT*) {
        if (msg != WM_PAINT) return false;
        PaintStruct ps;
        HDC dc = beginPaint(hw, &ps);
        seen = ps.rcPaint;
        // The picture's corner goes to the corner of the invalid rectangle, so where the pixels
        // land also shows which rectangle beginPaint gave.
        blitIndexed(dc, ps.rcPaint.left, ps.rcPaint.top, 8, 4, pixels.data(), 8, 0, 0, colors);
        endPaint(hw, &ps);
        return true;
    };
    updateWindow(w);   // the first, whole-window paint
    // The two rectangles overlap, and their bounding box runs from (10, 20) to (18, 24), just the
    // 8 x 4 of the picture. Both must be merged into a single WM_PAINT.
    Rect r1{10, 20, 14, 22}, r2{12, 21, 18, 24};
    invalidateRect(w, &r1, false);
    invalidateRect(w, &r2, false);
    rec::log.clear();
    updateWindow(w);
    ASSERT_EQ(rec::take(WM_PAINT).size(), 1u);
    EXPECT_EQ(seen.left, 10);
    EXPECT_EQ(seen.top, 20);
    EXPECT_EQ(seen.right, 18);
    EXPECT_EQ(seen.bottom, 24);
    EXPECT_EQ(testClientPixel(w, 10, 20), 0xFF0000u);
    // The mark at column 3, row 2 lands at (10 + 3, 20 + 2), the one at column 7, row 3 at (10 +
    // 7, 20 + 3).
    EXPECT_EQ(testClientPixel(w, 13, 22), 0x123456u);
    EXPECT_EQ(testClientPixel(w, 17, 23), 0x00FF00u);
    rec::log.clear();
    updateWindow(w);
    EXPECT_TRUE(rec::take(WM_PAINT).empty()) << "nothing is invalid any more";

    // What the player sees: the widget's own paint.
    showWindow(w, SW_SHOW);
    pumpMessages();
    QImage shown = client->grab().toImage();
    // The mask drops the alpha byte, which the colour table does not carry.
    EXPECT_EQ(shown.pixel(13, 22) & 0xFFFFFF, 0x123456u);
    EXPECT_EQ(shown.pixel(17, 23) & 0xFFFFFF, 0x00FF00u);
}

TEST_F(WindowTest, MinimiseAndRestoreReportSizes) {
    sendMessage(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(isIconic(w));
    auto sizes = rec::take(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().wp, SIZE_MINIMIZED);
    rec::log.clear();
    sendMessage(w, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(isIconic(w));
    sizes = rec::take(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().wp, SIZE_RESTORED);
    // A restored window reports its full client width again; with no scroll bars that is the
    // window's own 600.
    EXPECT_EQ(loWord(sizes.back().lp), 600u);
}

TEST_F(WindowTest, PostedMessagesArriveInOrderAndNotAfterDestroy) {
    postMessage(w, WM_COMMAND, 1, 0);
    postMessage(w, WM_COMMAND, 2, 0);
    EXPECT_TRUE(rec::take(WM_COMMAND).empty());
    pumpMessages();
    auto cmds = rec::take(WM_COMMAND);
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].wp, 1u);
    EXPECT_EQ(cmds[1].wp, 2u);
    // Message 3 is still queued when its window goes. The log is cleared after destroyWindow, so
    // the messages of the destruction itself do not count and anything logged by the pump would be
    // a late delivery.
    postMessage(w, WM_COMMAND, 3, 0);
    destroyWindow(w);
    rec::log.clear();
    pumpMessages();
    EXPECT_TRUE(rec::log.empty());
    EXPECT_FALSE(postMessage(w, WM_COMMAND, 4, 0));
}

}  // namespace

namespace {

pf::LRESULT plainProc(pf::HWND w, unsigned msg, pf::WPARAM wp, pf::LPARAM lp) { return pf::defWindowProc(w, msg, wp, lp); }

// There is no fixture here, so the test sets up the application itself and registers a class of
// its own.
TEST(WindowClass, IconResourceBecomesTheWindowIconAndClassNamesIgnoreCase) {
    pf::initApplication(0, nullptr);
    pf::WindowClass wc;
    wc.className = "IconClass";
    wc.proc = plainProc;
    wc.iconResource = "ico_app";
    ASSERT_NE(pf::registerClass(wc), 0u);
    EXPECT_EQ(pf::registerClass(wc), 0u) << "registered twice";
    // The name differs from the registered one in case only, and so does the one given to
    // unregisterClass at the end.
    pf::HWND w = pf::createWindow(0, "ICONCLASS", "icon-test", 0x00CA0000, 0, 0, 200, 100, nullptr, pf::moduleHandle());
    ASSERT_NE(w, nullptr);
    QWidget* host = rec::topLevelTitled("icon-test");
    ASSERT_NE(host, nullptr);
    ASSERT_FALSE(host->windowIcon().isNull());
    // value(0) gives an invalid size for an empty list, so an icon without sizes fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(host->windowIcon().availableSizes().value(0), QSize(32, 32));
    EXPECT_EQ(pf::createWindow(0, "NoSuchClass", "x", 0, 0, 0, 10, 10, nullptr, pf::moduleHandle()), nullptr);
    pf::destroyWindow(w);
    EXPECT_TRUE(pf::unregisterClass("iconclass"));
}

}  // namespace
