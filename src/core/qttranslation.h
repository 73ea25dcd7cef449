#pragma once
// Qt's own texts (the context menu of a field, the tab bar's arrows, the calendar, the parts of
// the file dialog) in Bulgarian: Qt's translation from its translations folder.

#include <QString>

namespace zorvik::ui {

// The file of Qt's Bulgarian translation: qtbase_bg.qm in Qt's translations folder.
QString qtTranslationFile();

// Installs that translation on the running application; false when it cannot be loaded (the
// texts then stay as Qt has them). Call once, after the application object is made.
bool installQtTranslation();

} // namespace zorvik::ui
