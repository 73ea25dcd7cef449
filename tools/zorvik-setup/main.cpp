// zorvik-setup: the teacher's tool that writes the lesson's configuration file from
// readable options, and shows an existing file in the same readable form. See --help.

#include "setupoptions.h"
#include "ui/files.h"

#include <QCoreApplication>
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("--dump: файлът „%1“ не може да бъде прочетен (%2)")
                           .arg(path, file.errorString()));
    // A configuration file is 600 bytes; one more is enough to tell a longer file.
    const QByteArray bytes = file.read(zorvik::config::kFileSize + 1);
    QString error;
    const QString text = zorvik::setup::dumpText(bytes, path, &error);
    if (text.isEmpty()) return failure(error);
    out(text);
    return 0;
}

// Writes the whole file beside the target and puts it in place only when complete, so that a
// failure never leaves a half-written file.
int write(const zorvik::setup::Command &command)
{
    const QByteArray bytes =
        zorvik::config::encodeFile(zorvik::setup::encodeSettings(command.settings));
    QString error;
    if (!zorvik::ui::writeWholeFile(command.output, bytes, &error))
        return failure(
            QStringLiteral("файлът „%1“ не може да бъде записан (%2)").arg(command.output, error));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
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
    case zorvik::setup::Action::Write:
        break;
    }
    return write(*parsed.command);
}
