#pragma once
// The question for a lesson folder, asked by the lesson and the setup tool when they start from
// the desktop menu.

#include <QString>

namespace zorvik::ui {

// Asks for the lesson folder (starting in start); empty when the teacher cancels.
QString askLessonFolder(const QString &start);

} // namespace zorvik::ui
