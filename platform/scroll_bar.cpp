// The scroll bars of a top-level window: their widgets, the mouse wheel, and the calls that set
// and read their range, position and state.
#include "platform/scroll_bar.h"
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

namespace pf {

namespace {

unsigned scrollMessage(int bar) { return bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL; }
std::uint32_t styleBit(int bar) { return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

// One bar (SB_HORZ or SB_VERT) of a live top-level window.
bool isOneBar(HWND w, int bar) {
    return isLive(w) && (bar == SB_HORZ || bar == SB_VERT) && w->kind == WindowKind::Top;
}

// The bars `bar` names, SB_BOTH for both.
bool barsOf(HWND w, int bar, int* first, int* last) {
    if (bar == SB_BOTH) {
        if (!isOneBar(w, SB_HORZ)) return false;
        *first = SB_HORZ;
        *last = SB_VERT;
        return true;
    }
    if (!isOneBar(w, bar)) return false;
    *first = *last = bar;
    return true;
}

}  // namespace

// A scroll bar that reports the user's actions and moves only when the program says so.
class HostScrollBar : public QScrollBar {
public:
    HostScrollBar(Window* w, int bar, QWidget* parent)
        : QScrollBar(bar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, parent), win(w), bar(bar) {
        setFocusPolicy(Qt::NoFocus);
        setContextMenuPolicy(Qt::PreventContextMenu);
        setRange(0, 100);
        setPageStep(10);
        connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { onAction(action); });
        // A thumb pressed and let go without moving reports where it stands.
        connect(this, &QAbstractSlider::sliderPressed, this, [this] { lastTrack = sliderPosition(); });
        connect(this, &QAbstractSlider::sliderReleased, this, [this] {
            if (this->win) report(SB_THUMBPOSITION, lastTrack);
        });
    }
    Window* win;
    int bar;
    int lastTrack = 0;

    // Shows the range, position and state the program has set, reporting nothing.
    void showState(const ScrollState& s) {
        blockSignals(true);
        setRange(s.minPos, std::max(s.minPos, s.maxPos));
        setSliderPosition(s.pos);
        setEnabled(s.enabled);
        blockSignals(false);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QScrollBar::mouseReleaseEvent(e);
        if (win) report(SB_ENDSCROLL, 0);
    }
    void wheelEvent(QWheelEvent* e) override { wheelScroll(win, e); }
    // A disabled bar shows its arrows and track but no thumb, so a board that fits does not look
    // scrollable.
    void paintEvent(QPaintEvent* e) override {
        if (isEnabled()) {
            QScrollBar::paintEvent(e);
            return;
        }
        QPainter p(this);
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        opt.subControls = QStyle::SC_All;
        opt.subControls &= ~QStyle::SubControls(QStyle::SC_ScrollBarSlider);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &opt, &p, this);
    }

private:
    void onAction(int action) {
        if (!win) return;
        unsigned code;
        switch (action) {
        case SliderSingleStepSub: code = SB_LINEUP; break;
        case SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case SliderPageStepSub: code = SB_PAGEUP; break;
        case SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case SliderToMinimum: code = SB_TOP; break;
        case SliderToMaximum: code = SB_BOTTOM; break;
        case SliderMove: code = SB_THUMBTRACK; lastTrack = sliderPosition(); break;
        default: return;
        }
        int pos = code == SB_THUMBTRACK ? lastTrack : 0;
        Window* w = win;
        report(code, pos);
        // Whatever Qt computed, the bar shows the position the program has set.
        if (isLive(w)) setSliderPosition(w->scroll[bar].pos);
    }
    void report(unsigned code, int pos) {
        if (blockedByModal(win)) return;
        sendMessage(win, scrollMessage(bar), static_cast<WPARAM>(code) | (static_cast<WPARAM>(pos & 0xFFFF) << 16), 0);
    }
};

void createScrollBars(Window* w, QWidget* host) {
    for (int bar : {SB_HORZ, SB_VERT}) w->bars[bar] = new HostScrollBar(w, bar, host);
}

void detachScrollBars(Window* w) {
    for (HostScrollBar* b : w->bars) b->win = nullptr;
}

void layoutScrollBars(Window* w, QSize client, QPoint at) {
    const QRect place[2] = {QRect(0, client.height(), client.width(), scrollBarThickness),    // SB_HORZ
                            QRect(client.width(), 0, scrollBarThickness, client.height())};   // SB_VERT
    for (int bar : {SB_HORZ, SB_VERT}) {
        w->bars[bar]->setGeometry(place[bar].translated(at));
        w->bars[bar]->setVisible(w->appliedStyle & styleBit(bar));
    }
}

QSize scrollBarsSize(const Window* w) {
    return {(w->appliedStyle & styleBit(SB_VERT)) ? scrollBarThickness : 0,
            (w->appliedStyle & styleBit(SB_HORZ)) ? scrollBarThickness : 0};
}

// The mouse wheel scrolls a window that shows scroll bars, three lines a notch, as the player
// expects of a board larger than the window (Alt, or a sideways wheel, scrolls across). It
// arrives as the same WM_VSCROLL / WM_HSCROLL line codes as the bars' arrows. Shift and Ctrl are
// keys of the game (Shift marks a cell): with either held the wheel does nothing.
void wheelScroll(Window* w, QWheelEvent* e) {
    constexpr int notch = 120;          // angle delta of one wheel notch
    constexpr int linesPerNotch = 3;
    e->accept();
    if (!w || blockedByModal(w) || (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) return;
    QPoint d = e->angleDelta();
    bool across = d.y() == 0 || (e->modifiers() & Qt::AltModifier);
    int delta = d.y() != 0 ? d.y() : d.x();
    int bar = across ? SB_HORZ : SB_VERT;
    if (!(w->appliedStyle & styleBit(bar)) || !w->scroll[bar].enabled || delta == 0) return;
    unsigned code = delta > 0 ? SB_LINEUP : SB_LINEDOWN;
    int lines = std::max(1, std::abs(delta) / notch) * linesPerNotch;
    for (int i = 0; i < lines && isLive(w); ++i) sendMessage(w, scrollMessage(bar), code, 0);
    if (isLive(w)) sendMessage(w, scrollMessage(bar), SB_ENDSCROLL, 0);
}

bool enableScrollBar(HWND w, int bar, unsigned arrows) {
    int first, last;
    if (!barsOf(w, bar, &first, &last)) return false;
    for (int i = first; i <= last; ++i) {
        w->scroll[i].enabled = arrows != ESB_DISABLE_BOTH;
        w->bars[i]->showState(w->scroll[i]);
    }
    return true;
}

bool setScrollRange(HWND w, int bar, int minPos, int maxPos, [[maybe_unused]] bool redraw) {
    if (!isOneBar(w, bar)) return false;
    ScrollState& s = w->scroll[bar];
    s.minPos = minPos;
    s.maxPos = maxPos;
    s.pos = std::clamp(s.pos, minPos, std::max(minPos, maxPos));
    w->bars[bar]->showState(s);
    return true;
}

bool getScrollRange(HWND w, int bar, int* minPos, int* maxPos) {
    if (!isOneBar(w, bar)) return false;
    if (minPos) *minPos = w->scroll[bar].minPos;
    if (maxPos) *maxPos = w->scroll[bar].maxPos;
    return true;
}

int setScrollPos(HWND w, int bar, int pos, [[maybe_unused]] bool redraw) {
    if (!isOneBar(w, bar)) return 0;
    ScrollState& s = w->scroll[bar];
    int old = s.pos;
    s.pos = std::clamp(pos, s.minPos, std::max(s.minPos, s.maxPos));
    w->bars[bar]->showState(s);
    return old;
}

int getScrollPos(HWND w, int bar) { return isOneBar(w, bar) ? w->scroll[bar].pos : 0; }

bool isScrollBarEnabled(HWND w, int bar) { return isOneBar(w, bar) && w->scroll[bar].enabled; }

bool isScrollBarShown(HWND w, int bar) { return isOneBar(w, bar) && (w->appliedStyle & styleBit(bar)); }

}  // namespace pf
