#include "qttranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace zorvik::ui {

QString qtTranslationFile()
{
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        .filePath(QStringLiteral("qtbase_bg.qm"));
}

bool installQtTranslation()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) return false;
    // Owned by the application, so it lives as long as the texts it gives.
    auto *translator = new QTranslator(app);
    if (!translator->load(qtTranslationFile()) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace zorvik::ui
