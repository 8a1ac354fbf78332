// Writes the game's icon as PNG files for the desktop's icon theme, scaled without smoothing.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: iconpng ICON.bmp OUTDIR\n");
        return 2;
    }
    QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull()) {
        std::fprintf(stderr, "iconpng: cannot read %s\n", argv[1]);
        return 1;
    }
    // With a 32 x 32 source each size is a whole multiple, so a source pixel becomes a block of 1,
    // 2 or 4 pixels square and edges stay sharp.
    for (int size : {32, 64, 128}) {
        QImage scaled = icon.convertToFormat(QImage::Format_ARGB32).scaled(size, size, Qt::KeepAspectRatio,
                                                                            Qt::FastTransformation);
        QString out = QString::fromLocal8Bit(argv[2]) + QString("/moxbel-%1.png").arg(size);
        // QImage::save() does not create OUTDIR, so it must exist; sizes written before a failure
        // stay there.
        if (!scaled.save(out, "PNG")) {
            std::fprintf(stderr, "iconpng: cannot write %s\n", qPrintable(out));
            return 1;
        }
    }
    return 0;
}
