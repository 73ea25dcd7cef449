/*
 * Converts colours between a packed integer (red + 256·green + 65536·blue) and its three parts,
 * and keeps them as text items in an appearance list, where each colour item is followed by its
 * red, green and blue items. storeSliderMove and setProjectorLook rewrite the colour item together
 * with its part items so the two stay in step. The file also works out the focus text's layout and
 * size list, sorts font faces by case-folded name, and defines the projector look with a contrast
 * ratio for checking colour pairs.
 */
#include "appearancelogic.h"

#include "content/lessonstate.h"
#include "core/numtext.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace zorvik::appearance {

// The lowest byte is red, the next green, the third blue, and the top byte is dropped: 0x0080FF
// gives red 255, green 128, blue 0.
RgbParts cwetowe_RGB(std::int32_t colour)
{
    const auto bits = std::uint32_t(colour);
    RgbParts parts;
    parts.red = std::int32_t(bits & 255u);
    parts.green = std::int32_t((bits >> 8) & 255u);
    parts.blue = std::uint8_t((bits >> 16) & 255u);
    return parts;
}

std::int32_t composeColour(int red, int green, int blue)
{
    // Parts are not clamped, so a part above 255 carries into the next one; (0, 0, 128) gives
    // 8388608.
    return red + 256 * green + 65536 * blue;
}

QString colourLineText(std::int32_t colour)
{
    // The hex part is taken from the unsigned value, so 255 reads "= 255 /HFF" and a negative
    // colour shows all eight hex digits.
    return QStringLiteral("Цвят в 10/16-тичен код = ") + QString::number(colour) +
           QStringLiteral(" /H") + QString::number(std::uint32_t(colour), 16).toUpper();
}

std::int32_t colourValue(const QStringList &appearance, int index)
{
    return std::int32_t(ui::leadingWhole(content::item(appearance, index)));
}

QString colourText(std::int32_t colour)
{
    return QString::number(colour);
}

std::int32_t storeSliderMove(QStringList &appearance, int target, int slider,
                             const std::array<int, 3> &sliders)
{
    const int c = colourItem(target);
    // The moved slider's item is c+1+slider, and the colour item is then rebuilt from all three
    // sliders given; sliders {255, 255, 0} store 65535.
    content::setItem(appearance, c + 1 + slider, QString::number(sliders[std::size_t(slider)]));
    const std::int32_t composed = composeColour(sliders[0], sliders[1], sliders[2]);
    content::setItem(appearance, c, colourText(composed));
    return composed;
}

QString capturedSizeText(double points)
{
    // The readers of the list parse a point as the decimal separator, whatever the system
    // locale says; a comma would lose the fraction.
    return ui::shortDecimal(points);
}

QString storedSizeText(double realisedPoints)
{
    return QString::number(ui::roundHalfEven(realisedPoints));
}

FocusLayout focusTextLayout(float listHeight, float outerWidth, float outerHeight)
{
    FocusLayout layout;
    // The list is taken as four rows high; listHeight 20, outerWidth 500 and outerHeight 300 give
    // width 475 and height 220.
    const std::int64_t h = ui::roundHalfEven(4.0 * double(listHeight));
    layout.width = int(std::trunc(0.95 * double(outerWidth)));
    // When the outer height does not exceed the four rows, the height is left as FocusLayout's
    // defaults.
    if (double(outerHeight) > double(h)) {
        layout.heightChanges = true;
        layout.height = int(std::trunc(double(outerHeight) - double(h)));
    }
    return layout;
}

QStringList focusSizes()
{
    QStringList sizes;
    // Sizes run 10, 12, … 40, sixteen entries.
    for (int size = 10; size <= 40; size += 2)
        sizes.append(QString::number(size));
    return sizes;
}

int focusSizePosition(const QString &rememberedItem)
{
    const std::int64_t last = focusSizes().size() - 1;
    // A remembered position past the list, such as 99, becomes 15, and a negative one becomes 0.
    return int(std::clamp<std::int64_t>(ui::leadingWhole(rememberedItem), 0, last));
}

int firstFocusSizePosition(double openerPoints)
{
    const QStringList sizes = focusSizes();
    for (int i = 0; i < sizes.size(); ++i)
        if (ui::leadingNumber(sizes.at(i)) >= 1.5 * openerPoints) return i;
    return int(sizes.size()) - 1;
}

// Each name's case-folded text is worked out once rather than at every comparison: a machine
// may have a thousand faces. The folded letters are compared as UTF-16 units, as QString does.
QStringList familyNames(const QStringList &families)
{
    QStringList names;
    names.reserve(families.size());
    for (QString family : families) {
        // "Name [Style]" becomes "Name"; open > 0 keeps a name that begins with " [" whole.
        // Duplicates keep their first position.
        const qsizetype open = family.lastIndexOf(QLatin1String(" ["));
        if (open > 0 && family.endsWith(QLatin1Char(']'))) family.truncate(open);
        if (!names.contains(family)) names.append(family);
    }
    return names;
}

QStringList sortedFaces(const QStringList &faces)
{
    struct Keyed
    {
        std::u16string folded;
        QString face;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(std::size_t(faces.size()));
    for (const QString &face : faces) {
        Keyed k{{}, face};
        k.folded.reserve(std::size_t(face.size()));
        const QChar *s = face.constData();
        const qsizetype n = face.size();
        for (qsizetype i = 0; i < n; ++i) {
            char32_t c = s[i].unicode();
            // Folding is done per code point, so a surrogate pair folds as one character before it
            // is stored back as two units.
            if (s[i].isHighSurrogate() && i + 1 < n && s[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(s[i], s[i + 1]);
                ++i;
            }
            c = QChar::toCaseFolded(c);
            if (QChar::requiresSurrogates(c)) {
                k.folded.push_back(QChar::highSurrogate(c));
                k.folded.push_back(QChar::lowSurrogate(c));
            } else {
                k.folded.push_back(char16_t(c));
            }
        }
        keyed.push_back(std::move(k));
    }
    // Faces that fold alike, such as "arial" and "Arial", are ordered case-sensitively so the
    // result does not depend on input order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.folded != b.folded) return a.folded < b.folded;
        return QString::compare(a.face, b.face, Qt::CaseSensitive) < 0;
    });
    QStringList out;
    out.reserve(faces.size());
    for (const Keyed &k : keyed)
        out.append(k.face);
    return out;
}

} // namespace zorvik::appearance

namespace zorvik::appearance {

const ProjectorLook &projectorLook()
{
    // The values follow the order of ProjectorLook's members; the size is 20 points.
    static const ProjectorLook look{
        composeColour(0, 0, 0),       // form
        composeColour(0, 0, 0),       // fields
        composeColour(255, 255, 255), // text
        composeColour(0, 0, 128),     // titles
        composeColour(255, 255, 255), // title text
        composeColour(255, 255, 0),   // chosen row
        composeColour(0, 0, 0),       // its text
        {composeColour(255, 255, 0), composeColour(128, 128, 128), composeColour(255, 0, 0),
         composeColour(255, 255, 255)},
        20.0,
    };
    return look;
}

void setProjectorLook(QStringList &appearance)
{
    const ProjectorLook &look = projectorLook();
    content::setItem(appearance, kSizeItem, capturedSizeText(look.points));
    const std::int32_t colours[4] = {look.formBackground, look.fieldBackground, look.textColour,
                                     look.titleBackground};
    // Each of the four colours is written with its three parts, so the slider items match the
    // colour items.
    for (int target = 0; target < 4; ++target) {
        const RgbParts parts = cwetowe_RGB(colours[target]);
        const int item = colourItem(target);
        content::setItem(appearance, item, colourText(colours[target]));
        content::setItem(appearance, item + 1, QString::number(parts.red));
        content::setItem(appearance, item + 2, QString::number(parts.green));
        content::setItem(appearance, item + 3, QString::number(parts.blue));
    }
}

bool isProjectorLook(const QStringList &appearance)
{
    const ProjectorLook &look = projectorLook();
    // Only these four colour items are compared; the size and part items are not.
    return colourValue(appearance, colourItem(FormBackground)) == look.formBackground &&
           colourValue(appearance, colourItem(FieldBackground)) == look.fieldBackground &&
           colourValue(appearance, colourItem(TextColour)) == look.textColour &&
           colourValue(appearance, colourItem(ButtonColour)) == look.titleBackground;
}

namespace {

double luminance(std::int32_t colour)
{
    const RgbParts p = cwetowe_RGB(colour);
    auto linear = [](double part) {
        const double c = part / 255.0;
        // The sRGB linearisation used for relative luminance in WCAG.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(p.red) + 0.7152 * linear(p.green) + 0.0722 * linear(p.blue);
}

} // namespace

double contrastRatio(std::int32_t a, std::int32_t b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The ratio runs from 1 for equal colours to 21 for black on white: (1 + 0.05) / (0 + 0.05).
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace zorvik::appearance
