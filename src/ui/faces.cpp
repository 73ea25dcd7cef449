#include "faces.h"

#include <QHash>
#include <QVariant>
#include <QWidget>

#ifdef ZORVIK_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace zorvik::ui {

namespace {

const char kFaceProperty[] = "zorvikFace";

#ifdef ZORVIK_HAS_FONTCONFIG
// Whether fontconfig has a font of the family (a plain look-up, no matching).
bool installed(const QString &family)
{
    const QByteArray name = family.toUtf8();
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet *fonts = FcFontList(nullptr, pattern, objects);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

// The metric twins of the designed faces (the same width letter for letter) that Linux systems
// carry, as fontconfig's own rules name them: looked up first, they spare a full match.
QString installedTwin(const QString &family)
{
    static const struct
    {
        const char *face;
        const char *twins[2];
    } kTwins[] = {
        {"Times New Roman", {"Liberation Serif", "Tinos"}},
        {"Arial", {"Liberation Sans", "Arimo"}},
        {"Courier New", {"Liberation Mono", "Cousine"}},
    };
    for (const auto &row : kTwins) {
        if (family.compare(QLatin1String(row.face), Qt::CaseInsensitive) != 0) continue;
        for (const char *twin : row.twins)
            if (installed(QLatin1String(twin))) return QLatin1String(twin);
    }
    return QString();
}

// The family fontconfig draws a face with: the face itself when it is installed, else its
// substitute (aliases and metric twins), else the nearest family it offers.
QString matchedFamily(const QString &face)
{
    // Qt names a family that several foundries make "Family [Foundry]"; fontconfig knows it as
    // "Family", and Qt finds it by its own name.
    QString family = face;
    const qsizetype bracket = face.indexOf(QLatin1String(" ["));
    if (bracket > 0 && face.endsWith(QLatin1Char(']'))) family = face.left(bracket);

    if (installed(family)) return face;
    if (const QString twin = installedTwin(family); !twin.isEmpty()) return twin;

    FcPattern *pattern = FcPatternCreate();
    const QByteArray asked = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(asked.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    // The face itself when the match is one of its names; else the match's first name.
    QString drawing = face;
    FcChar8 *matched = nullptr;
    for (int i = 0; match && FcPatternGetString(match, FC_FAMILY, i, &matched) == FcResultMatch;
         ++i) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(matched));
        if (name.compare(family, Qt::CaseInsensitive) == 0) {
            drawing = face;
            break;
        }
        if (i == 0) drawing = name;
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return drawing;
}
#endif

} // namespace

QString drawingFamily(const QString &face)
{
#ifdef ZORVIK_HAS_FONTCONFIG
    static QHash<QString, QString> known;
    auto found = known.constFind(face);
    if (found == known.constEnd()) found = known.insert(face, matchedFamily(face));
    return *found;
#else
    return face;
#endif
}

QFont faceFont(const QString &face, double points)
{
    QFont f(drawingFamily(face));
    f.setPointSizeF(points);
    return f;
}

void setFace(QWidget *widget, const QString &face)
{
    QFont f = widget->font();
    f.setFamily(drawingFamily(face));
    widget->setProperty(kFaceProperty, face);
    widget->setFont(f);
}

void setFace(QWidget *widget, const QString &face, double points)
{
    widget->setProperty(kFaceProperty, face);
    widget->setFont(faceFont(face, points));
}

QString faceOf(const QWidget *widget)
{
    if (!widget) return QString();
    const QString family = widget->font().family();
    // The nearest face given by name, while the widget still draws with its family.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant name = w->property(kFaceProperty);
        if (!name.isValid()) continue;
        if (drawingFamily(name.toString()) == family) return name.toString();
        break;
    }
    return family;
}

} // namespace zorvik::ui
