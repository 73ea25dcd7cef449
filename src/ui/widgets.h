#pragma once
// Small helpers every window uses: captions that keep their "&", names, looks.

#include "colour.h"
#include "faces.h"

#include <QFont>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>

class QAction;
class QKeySequence;
class QLabel;
class QMenu;
class QWidget;

namespace zorvik::ui {

// Qt reads "&" as a mnemonic marker; a stored caption shows every "&" it has.
QString escapeMnemonic(const QString &caption);
// The stored caption back from a text set through escapeMnemonic().
QString unescapeMnemonic(const QString &text);

void setCaption(QAction *action, const QString &caption);
void setCaption(QMenu *menu, const QString &caption);
QString caption(const QAction *action);

// The face of the lesson's text in every window: Times New Roman, 12 points, drawn by the family
// that draws it (on Linux its metric twin). Widgets get it through setFace(), which keeps its name.
QFont lessonFace();

// A top-level window that lets go of its native window and so of its backing store (a picture of
// the whole window, kept by Qt while the window is hidden) once the program has hidden or closed
// it; the next show() makes them anew. A minimized window (hidden by the system) keeps them, and
// so does a window hidden while a modal dialog or a menu runs its own event loop, until that ends.
void freeWhenHidden(QWidget *window);

// A key that works anywhere in a window (F11, Escape…): an action of the window with that
// shortcut, for the caller to connect.
QAction *addWindowKey(QWidget *window, const QKeySequence &key,
                      const QString &objectName = QString());

// A fixed tooltip as a screen reader should say it: its typing slips corrected ("стойн остта",
// "във във взъходящ") and its blanks tidied. The tooltip shown stays exactly as it is.
QString heardText(const QString &toolTip);

// Object name, tooltip, accessible name and description (the tooltip as heard) in one call.
void nameControl(QWidget *widget, const QString &objectName, const QString &accessibleName,
                 const QString &toolTip = QString());

// A label that shows a changing value (a countdown, a colour code): a screen reader hears the
// value it shows as its name and its purpose as its description; while it shows nothing, its
// name is its purpose.
void nameValueLabel(QLabel *label, const QString &objectName, const QString &purpose,
                    const QString &toolTip = QString());
// Shows a value in such a label; its accessible name follows.
void showValue(QLabel *label, const QString &value);

// Gives the window's menu bar the keyboard on its first command, as Alt pressed and let go
// alone does (F10): Escape then gives the keyboard back where it was.
void enterMenuBar(QWidget *window);
// A command run from the menu bar by keyboard can open another window or hide this one while
// the bar still holds the keyboard; the first Alt back in the window would then only end that
// mode. The bar lets the keyboard go whenever its window hides or loses the keyboard, so Alt
// works at once on return. A greyed command the arrow keys reach is told to a screen reader,
// which the bar itself does only for enabled ones. A command that changes (greyed, enabled) while
// the keyboard is in the bar leaves the keyboard on the command it stood on.
void releaseMenuBarOnLeave(QWidget *bar);

// A menu bar keeps the desktop's own colours and font, whatever its window shows; disabled
// commands then look disabled.
void keepDesktopLook(QWidget *bar);

// The order of a sorted list box: letter case ignored, ties decided by the exact text.
bool listBoxLess(const QString &a, const QString &b);

// Background and text colour of a control from colour values. A system-colour reference names
// one colour of the desktop: it is resolved against the application's palette, the same for
// every control, never against the control's own colours.
void setBackground(QWidget *widget, std::int32_t colour);
void setTextColour(QWidget *widget, std::int32_t colour);

// A transparent control (a label lying over other controls): a background colour given to it
// is kept as its value but never painted.
void setTransparent(QWidget *widget);

// The colour values last given to a control (a system-colour reference stays a reference);
// the fallback when none was given.
std::int32_t backgroundValue(const QWidget *widget, std::int32_t fallback = 0);
std::int32_t textColourValue(const QWidget *widget, std::int32_t fallback = kWindowTextColour);

// A face and a short text of one kind a window shows in it. Each kind is a script of its own to
// the font system: digits alone, Latin letters, Cyrillic letters.
using FaceSample = std::pair<QFont, QString>;
extern const QString kDigitsSample, kLatinSample, kCyrillicSample;

// Readies faces for windows not yet opened: at idle, one sample per pass of the event loop, lays
// out each sample's text in its face. A face that is not installed ("Times New Roman", "Arial"
// on Linux) has its list of stand-in faces worked out on its first use for each kind of text,
// comparing every installed family; with many installed that is tens of milliseconds or more
// each, paid here rather than when a window first opens. `then` runs in a pass of its own after
// the last. Stops with `owner`.
void warmFaces(QObject *owner, const QList<FaceSample> &samples, std::function<void()> then = {});

} // namespace zorvik::ui
