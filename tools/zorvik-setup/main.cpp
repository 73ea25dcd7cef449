// zorvik-setup: the teacher's tool that writes the lesson's configuration file from
// readable options, and shows an existing file in the same readable form. See --help.

#include "content/lessonfolder.h"
#include "core/program.h"
#include "core/qttranslation.h"
#include "setupmodel.h"
#include "setupoptions.h"
#include "setupwindow.h"
#include "ui/clippedtexts.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

void out(const QString &text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// One line on stderr and the exit code of every failure.
int failure(const QString &message)
{
    QString line = message;
    line.replace(u'\n', u' ');
    std::fputs(("zorvik-setup: " + line + "\n").toUtf8().constData(), stderr);
    return 1;
}

int dump(const QString &path)
{
    // A configuration file is 600 bytes; one more is enough to tell a longer file, whose real
    // size the read reports.
    const zorvik::setup::FileRead file =
        zorvik::setup::readRegularFile(path, zorvik::config::kFileSize + 1);
    if (!file.ok) return failure(QStringLiteral("--dump: ") + file.error);
    QString error;
    const QString text = zorvik::setup::dumpText(file.bytes, path, &error, file.size);
    if (text.isEmpty()) return failure(error);
    out(text);
    return 0;
}

// Writes the whole file beside the target and puts it in place only when complete, so that a
// failure never leaves a half-written file.
int write(zorvik::setup::Command command)
{
    // Without --name the file is for the lesson of the folder it goes to (the built-in
    // lesson's for a folder without a lesson of its own).
    // Without --version it carries that lesson's version.
    const QString target =
        command.outputGiven ? QFileInfo(command.output).absolutePath() : QDir::currentPath();
    if (!command.nameGiven) {
        const QString name = zorvik::content::lessonOfFolder(target).lessonName();
        if (!name.isEmpty()) command.settings.name = name;
        if (!command.outputGiven) command.output = command.settings.name + QStringLiteral(".ZFG");
    }
    if (!command.versionGiven)
        command.settings.version =
            zorvik::setup::SetupModel(zorvik::content::lessonOfFolder(target)).lessonVersion();
    QString error;
    if (!zorvik::setup::writeSettingsFile(command.output, command.settings, &error))
        return failure(
            QStringLiteral("файлът „%1“ не може да бъде записан (%2)").arg(command.output, error));
    // Written as asked, but a name that is not the lesson's is told: the lesson of the folder the
    // file is in (the built-in lesson's name for a folder without a lesson of its own).
    const QString folder = QFileInfo(command.output).absolutePath();
    const QString warning = zorvik::setup::nameWarning(
        command.settings.name, zorvik::content::lessonOfFolder(folder).lessonName());
    if (!warning.isEmpty())
        std::fputs(("zorvik-setup: " + warning + "\n").toUtf8().constData(), stderr);
    return 0;
}

// The window on a lesson folder; from the menu it first asks which folder. The display is
// opened only here: the command line runs without one.
int window(int &argc, char **argv, const zorvik::setup::Command &command)
{
    if (!command.chooseFolder && !QFileInfo(command.folder).isDir())
        return failure(QStringLiteral("--window: няма папка „%1“").arg(command.folder));
    if (zorvik::ui::displayMissing())
        return failure(QStringLiteral(
            "--window: няма дисплей (не е зададен нито DISPLAY, нито WAYLAND_DISPLAY); без екран "
            "прозорецът се пуска под Xvfb: xvfb-run -a zorvik-setup --window ПАПКА (no display: "
            "run it under Xvfb, xvfb-run -a zorvik-setup --window FOLDER)"));
    QApplication app(argc, argv);
    zorvik::ui::installQtTranslation(); // Qt's own texts (context menus, calendar) in Bulgarian
    zorvik::ui::reportClippedTextsOnRequest(); // for the screenshot test of scaled screens
    QString folder = command.folder;
    if (command.chooseFolder) {
        folder = zorvik::setup::askLessonFolder(QDir::homePath());
        if (folder.isEmpty()) return 0;
    }
    if (!QFileInfo(folder).isDir())
        return failure(QStringLiteral("--window: няма папка „%1“").arg(folder));
    zorvik::setup::SetupModel model(zorvik::content::lessonOfFolder(folder));
    model.open(folder, QDate::currentDate());
    zorvik::setup::SetupWindow window(model);
    window.show();
    window.tellLoadProblem();
    return QApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.isEmpty()) {
        out(zorvik::setup::helpText());
        return 0;
    }
    const zorvik::setup::ParseResult parsed =
        zorvik::setup::parseArguments(arguments, QDate::currentDate());
    if (!parsed.command) return failure(parsed.error);
    switch (parsed.command->action) {
    case zorvik::setup::Action::Help:
        out(zorvik::setup::helpText());
        return 0;
    case zorvik::setup::Action::Dump:
        return dump(parsed.command->dumpFile);
    case zorvik::setup::Action::Window:
        return window(argc, argv, *parsed.command);
    case zorvik::setup::Action::Write:
        break;
    }
    QCoreApplication app(argc, argv);
    return write(*parsed.command);
}
