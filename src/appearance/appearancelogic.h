#pragma once
// The arithmetic of the appearance window and the focus view, free of widgets.
//
// The appearance list holds the look as decimal text: item 1 face, item 2 size, and four
// colours (items 3, 7, 11, 15) each followed by its red, green and blue parts.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace zorvik::appearance {

// The colour targets of the window, in the order of its option buttons.
enum ColourTarget : std::uint8_t {
    FormBackground = 0,
    FieldBackground = 1,
    TextColour = 2,
    ButtonColour = 3,
};

// The items of the appearance list holding the font face and the size in points.
constexpr int kFaceItem = 1;
constexpr int kSizeItem = 2;

// The item of the appearance list holding the colour of target t; its parts follow it.
constexpr int colourItem(int target)
{
    return 4 * target + 3;
}

// The parts of a colour value: red in bits 0-7, green 8-15, blue 16-23; the top byte (set for
// a system-colour reference) is ignored.
struct RgbParts
{
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::uint8_t blue = 0;
};
RgbParts cwetowe_RGB(std::int32_t colour);

// red + 256 x green + 65536 x blue.
std::int32_t composeColour(int red, int green, int blue);

// The numeric colour line: "Цвят в 10/16-тичен код = 8421504 /H808080".
QString colourLineText(std::int32_t colour);

// A colour item read back as a 32-bit value (a negative text is a system-colour reference).
std::int32_t colourValue(const QStringList &appearance, int index);

// A colour value as it is stored: plain decimal, negative for a reference.
QString colourText(std::int32_t colour);

// A slider of the given target moved: its part item and the target's colour item are written
// from the three slider values; the composed colour is returned.
std::int32_t storeSliderMove(QStringList &appearance, int target, int slider,
                             const std::array<int, 3> &sliders);

// The size of a font as the capture writes it: up to four decimals, a point as separator, no
// trailing zeros ("12", "11.25").
QString capturedSizeText(double points);

// The size stored after a size choice: the whole number nearest to the realised size, a size
// halfway between two whole numbers giving the even one.
QString storedSizeText(double realisedPoints);

// Where the focus view's text field goes for a window of the given outer size, all in twips.
// The height stays as it is (heightChanges false) when the window is not taller than four
// heights of the size list.
struct FocusLayout
{
    int width = 0;
    int height = 0;
    bool heightChanges = false;
};
FocusLayout focusTextLayout(float listHeight, float outerWidth, float outerHeight);

// The entries of the focus view's size list: "10", "12", ... "40".
QStringList focusSizes();

// The position of the focus view's size list to select for a remembered position: clamped to
// the list, so a damaged item still gives a listed size.
int focusSizePosition(const QString &rememberedItem);

// The position of the focus view's size list for its first opening, before any size was chosen:
// the first size at least half as large again as the text of the window that opened it, so
// that the view shows the text larger than that window does.
int firstFocusSizePosition(double openerPoints);

// The look for a projector, chosen with one command of the appearance window or with
// `zorvik --projector`: light text on black, every text at least 7:1 against its background,
// the tapes and the chosen row at least 3:1 against what surrounds them, and text large enough
// for the back row of a classroom. Colours are values as the appearance list stores them.
struct ProjectorLook
{
    std::int32_t formBackground;  // the windows, the pictures' frames, the tapes' surround
    std::int32_t fieldBackground; // every text box and list
    std::int32_t textColour;      // every text the pupil reads
    std::int32_t titleBackground; // „Тема“, „План“ (the button colour)
    std::int32_t titleText;
    std::int32_t selection; // the chosen row of a list
    std::int32_t selectionText;
    // The tapes' parts: time left and time used of the reading tape, the plan's part still to
    // cover and its part covered.
    std::array<std::int32_t, 4> tapes;
    double points; // the size of the texts
};
const ProjectorLook &projectorLook();

// Puts the projector look into an appearance list (its size and four colours with their
// parts); the face stays the one chosen.
void setProjectorLook(QStringList &appearance);

// Whether an appearance list holds the projector look's colours.
bool isProjectorLook(const QStringList &appearance);

// The contrast ratio of two colours (1 to 21), from their relative luminance in sRGB.
double contrastRatio(std::int32_t a, std::int32_t b);

// The family names of a font list as a pupil reads them: a foundry tag that tells apart two
// families of one name ("C059 [UKWN]") is left out, and each name is given once, where it
// first comes.
QStringList familyNames(const QStringList &families);

// Face names in the order of a sorted list box that ignores letter case (ui::listBoxLess).
QStringList sortedFaces(const QStringList &faces);

} // namespace zorvik::appearance
