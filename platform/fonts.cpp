// Fonts: the Japanese faces of the dialogs are shown with the IPA fonts; in English every face
// becomes the plain sans-serif UI face, the IPA Gothic standing by for a Japanese word left in.
#include <QFont>
#include <QString>
#include <cmath>
#include "platform/pf_internal.h"
#include "platform/texts.h"

namespace pf {

QFont fontForFace(const std::string& face, int pointSize) {
    QFont f;
    QString name = QString::fromUtf8(face.c_str());
    if (currentLanguage() == Language::English)
        f.setFamilies({"DejaVu Sans", "IPAGothic"});
    else if (name.contains(QString::fromUtf8("明朝")) || name.contains("mincho", Qt::CaseInsensitive))
        f.setFamilies({"IPAMincho"});
    else if (name.contains(QString::fromUtf8("Ｐゴシック")) || name.contains("pgothic", Qt::CaseInsensitive))
        f.setFamilies({"IPAPGothic", "IPAGothic"});   // the proportional Gothic
    else if (name.contains(QString::fromUtf8("ゴシック")) || name.contains("gothic", Qt::CaseInsensitive))
        f.setFamilies({"IPAGothic"});
    else
        f.setFamilies({"DejaVu Sans", "IPAGothic"});   // "system" and the rest: a plain sans
    // Points at 96 dots per inch, as the dialogs were laid out.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pointSize * 96.0 / 72.0))));
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QString uiText(const char* utf8) { return QString::fromUtf8(utf8 ? utf8 : ""); }

}  // namespace pf
