#include "folderdialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLocale>
#include <QToolButton>
#include <QUrl>

#include <utility>

namespace zorvik::ui {

QString askLessonFolder(const QString &start)
{
    // Qt's own dialog, so that its labels and buttons can be given in Bulgarian.
    QFileDialog dialog(nullptr, QStringLiteral("Изберете папката на урока"), start);
    dialog.setLocale(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Търсене в:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Папка:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Вид:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Избор"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Отказ"));
    // The list view has no column headings; the side bar names folders only.
    dialog.setViewMode(QFileDialog::List);
    dialog.setSidebarUrls(
        {QUrl::fromLocalFile(QDir::homePath()), QUrl::fromLocalFile(QDir::rootPath())});
    // The dialog's own parts, by the names Qt gives them.
    if (auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
        types->setItemText(0, QStringLiteral("Папки"));
    const std::pair<const char *, const char *> buttons[] = {
        {"backButton", "Назад"},
        {"forwardButton", "Напред"},
        {"toParentButton", "Една папка нагоре"},
        {"newFolderButton", "Нова папка"},
        {"listModeButton", "Списък"},
        {"detailModeButton", "Подробности"},
    };
    for (const auto &[name, text] : buttons) {
        if (auto *button = dialog.findChild<QToolButton *>(QLatin1String(name))) {
            button->setToolTip(QString::fromUtf8(text));
            button->setAccessibleName(QString::fromUtf8(text));
        }
    }
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace zorvik::ui
