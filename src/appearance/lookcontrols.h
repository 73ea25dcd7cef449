#pragma once
// What a look reaches: the controls each window hands over, by what they are.

#include <QList>

class QWidget;

namespace zorvik::appearance {

// The controls of one window that a look reaches, handed over by the window that owns them
// (a window that is not there hands over none).
struct LookControls
{
    QWidget *window = nullptr;       // takes the form background
    QList<QWidget *> onForm;         // take the form background too: the labels over the tapes,
                                     // the picture boxes
    QList<QWidget *> titles;         // take the button colour; the projector look's title text
    QList<QWidget *> fields;         // take the field background and the text colour, then the
                                     // face and the size
    QList<QWidget *> colouredFields; // take the field background and the text colour only
    QList<QWidget *> lists;          // the projector look's chosen rows
    QList<QWidget *> ownLists;       // the projector look's field colours and size too
    QList<QWidget *> tapes;          // the projector look's tape colours, in the look's order
    QWidget *clock = nullptr;        // the projector look's text colour and size
    QWidget *lookField = nullptr;    // the field whose face, size and colours are the look
    QWidget *lookTitle = nullptr;    // the title whose background is the button colour
};

// The three windows a look reaches.
struct LookTargets
{
    LookControls lesson;
    LookControls tasks;
    LookControls focus;
};

} // namespace zorvik::appearance
