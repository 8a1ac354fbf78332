/*
 * Turns text into ink masks with Qt and paints the masks into indexed images. A font file becomes
 * a family name, then a QFont, and the lines drawn with it are cropped to a Mask; drawTextAt()
 * pads and grows that mask and paints it in layers. Loaded font families are the only state kept
 * between calls. Qt needs a QGuiApplication to exist before the first text is rendered.
 */
#include "text.h"

#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <map>

const char* const FONT_LATIN_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const FONT_LATIN = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const FONT_JAPANESE = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

namespace {

// Registers a font file with Qt on first use and remembers its family name for later calls. A file
// that will not load gives id -1 and ends the program, so callers need not check.
QString familyOf(const char* fontFile)
{
    static std::map<std::string, QString> families;
    auto it = families.find(fontFile);
    if (it != families.end()) return it->second;
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(fontFile));
    const QStringList names = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || names.isEmpty()) {
        std::fprintf(stderr, "artgen: font %s is missing\n", fontFile);
        std::exit(1);
    }
    return families[fontFile] = names.front();
}

QFont fontFor(const char* fontFile, int pixelSize, double spacing)
{
    QFont f(familyOf(fontFile));
    f.setPixelSize(pixelSize);
    // Files of one family share its name; the weight picks the bold file.
    f.setBold(std::string(fontFile).find("Bold") != std::string::npos);
    // NoFontMerging stops Qt from borrowing a missing glyph from another font.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setKerning(false);
    if (spacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return f;
}

// Draws into a generous canvas, then crops to the inked box.
Mask cropped(const QImage& canvas)
{
    // The box starts inside out, so the first inked pixel sets all four sides, and right stays -1
    // when there is none.
    int left = canvas.width(), top = canvas.height(), right = -1, bottom = -1;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (qAlpha(canvas.pixel(x, y)) >= 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return Mask(0, 0);
    Mask m(right - left + 1, bottom - top + 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (qAlpha(canvas.pixel(x, y)) >= 128) m.set(x - left, y - top);
    return m;
}

}  // namespace

// Declared here because the two wrappers below call it before its definition.
Mask renderLinesSpaced(const char* fontFile, int pixelSize, const std::vector<std::string>& lines,
                       int lineHeight, double spacing);

Mask renderText(const char* fontFile, int pixelSize, const std::string& text, double spacing)
{
    return renderLinesSpaced(fontFile, pixelSize, {text}, pixelSize, spacing);
}

Mask renderLines(const char* fontFile, int pixelSize, const std::vector<std::string>& lines,
                 int lineHeight)
{
    return renderLinesSpaced(fontFile, pixelSize, lines, lineHeight, 0);
}

Mask renderLinesSpaced(const char* fontFile, int pixelSize, const std::vector<std::string>& lines,
                       int lineHeight, double spacing)
{
    const QFont font = fontFor(fontFile, pixelSize, spacing);
    // One line at size 30 gets 1200 x 90 pixels with its baseline at y = 30. Ink beyond the canvas
    // is lost, so a line must stay under 40 times the pixel size.
    QImage canvas(pixelSize * 40, lineHeight * int(lines.size()) + pixelSize * 2,
                  QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(font);
    p.setPen(Qt::white);
    const QFontMetrics fm(font);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QString s = QString::fromUtf8(lines[i].c_str());
        const int w = fm.horizontalAdvance(s);
        // Centres the advance width, not the ink; y is the baseline.
        p.drawText(canvas.width() / 2 - w / 2, pixelSize + int(i) * lineHeight, s);
    }
    p.end();
    return cropped(canvas);
}

// The result keeps the size of `m`, so growth past its edge is cut off; pad by at least r first.
Mask grow(const Mask& m, int r)
{
    Mask out(m.width, m.height);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            bool hit = false;
            for (int dy = -r; dy <= r && !hit; ++dy)
                for (int dx = -r; dx <= r && !hit; ++dx) {
                    // Rounds the corners: for r = 2 the limit is 6, so (2, 1) with 5 is kept and
                    // (2, 2) with 8 is skipped.
                    if (r > 1 && dx * dx + dy * dy > r * r + r) continue;
                    hit = m.at(x + dx, y + dy);
                }
            if (hit) out.set(x, y);
        }
    return out;
}

Mask pad(const Mask& m, int padding)
{
    Mask out(m.width + 2 * padding, m.height + 2 * padding);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (m.at(x, y)) out.set(x + padding, y + padding);
    return out;
}

void paint(Image& img, const Mask& m, int x, int y, std::uint8_t colour)
{
    paintRamp(img, m, x, y, {colour});
}

// Spreads the ramp over the inked rows only, so padding uses up no colours: 5 colours on 10 inked
// rows give 2 rows each. `ramp` must hold at least one colour.
void paintRamp(Image& img, const Mask& m, int x, int y, const std::vector<std::uint8_t>& ramp)
{
    int top = m.height, bottom = -1;
    for (int yy = 0; yy < m.height; ++yy)
        for (int xx = 0; xx < m.width; ++xx)
            if (m.at(xx, yy)) {
                top = std::min(top, yy);
                bottom = std::max(bottom, yy);
            }
    if (bottom < 0) return;
    const int span = bottom - top + 1;
    for (int yy = 0; yy < m.height; ++yy) {
        const int step = yy < top ? 0 : std::min<int>(int(ramp.size()) - 1,
                                                      (yy - top) * int(ramp.size()) / span);
        for (int xx = 0; xx < m.width; ++xx)
            if (m.at(xx, yy)) img.set(x + xx, y + yy, ramp[step]);
    }
}

void drawTextCentred(Image& img, const Mask& text, int cx, int cy, const TextStyle& style)
{
    drawTextAt(img, text, cx - text.width / 2, cy - text.height / 2, style);
}

// Padding makes room for the effects, and moving back by the same amount keeps the ink at (tx,
// ty): outline 2 without shadow pads by 2 and starts at tx - 2. Shadow, outline and fill go on in
// that order because each covers part of the one before.
void drawTextAt(Image& img, const Mask& text, int tx, int ty, const TextStyle& style)
{
    const int room = style.outlineWidth + style.shadowOffset;
    const Mask body = pad(text, room);
    const Mask outline = style.outlineWidth > 0 ? grow(body, style.outlineWidth) : body;
    const int x = tx - room;
    const int y = ty - room;
    if (style.shadowOffset > 0)
        paint(img, outline, x + style.shadowOffset, y + style.shadowOffset, style.shadow);
    if (style.outlineWidth > 0) paint(img, outline, x, y, style.outline);
    paintRamp(img, body, x, y, style.fill);
}
