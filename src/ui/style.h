#pragma once
// The program's style: the desktop's own, and what it reads at start read cheaply.

namespace zorvik::ui {

// Puts the program's style in place before its first window. It looks and behaves as the
// desktop's style, except that a menu bar in its keyboard mode shows its current item as chosen
// and the keyboard stops on a greyed command too (a screen reader reads it as unavailable);
// and the menu bar's extension arrow, which every menu bar asks for when it is made, is read as
// the PNG images it is. Qt reads an image given by file name only after loading
// every image plug-in installed to ask whether one of them reads it (nine libraries on Debian),
// and that would come before the first window is drawn.
void installStyle();

} // namespace zorvik::ui
