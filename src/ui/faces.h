#pragma once
// The faces the windows ask for, and the installed families that draw them.
//
// Asked for a family that is not installed ("Times New Roman" and "Arial" on Linux), Qt works out
// a list of stand-in faces against every installed family before it draws a letter: a few
// milliseconds on a computer with a dozen families, a quarter of a second with a thousand. Asked
// for an installed family, it finds it at once. So a widget is given the installed family that
// draws its face (on Linux the metric twin fontconfig picks, "Liberation Serif"), and keeps the
// face's own name, which the look stores and the appearance window shows.

#include <QFont>
#include <QString>

class QWidget;

namespace zorvik::ui {

// The designed face of the lesson's text in every window.
inline const QString kLessonFace = QStringLiteral("Times New Roman");

// The installed family that draws a face: the face itself where it is installed, otherwise the
// family the system substitutes for it (worked out once per face, then remembered). Without a
// font configuration to ask (Windows), the face itself.
QString drawingFamily(const QString &face);

// A font of a face at a size in points, with the family that draws it.
QFont faceFont(const QString &face, double points);

// Gives a widget a face, keeping its size: the family that draws it, and the face's name.
void setFace(QWidget *widget, const QString &face);
// Gives a widget a face at a size in points.
void setFace(QWidget *widget, const QString &face, double points);

// The face a widget shows, by the name it was given (its own or its window's); a widget never
// given a face by name shows its font's family.
QString faceOf(const QWidget *widget);

} // namespace zorvik::ui
