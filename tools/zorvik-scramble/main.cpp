// zorvik-scramble: turns plain task lines into the scrambled form the tasks window decodes
// when switch 31 is on (and back, with --decode).
//
// Reads UTF-8 text, one task line a line, from the named file or standard input. Writes one
// line per input line: by default as a JSON string (UTF-8, control characters escaped) ready
// to paste into a list of the lesson's stores; with --cp1251 as Windows-1251 bytes with CR LF.
// --decode reads the same forms back (in UTF-8 mode a line in double quotes is a JSON string).

#include "core/cp1251.h"
#include "tasks/decrypt.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>
#include <cstdio>

using namespace zorvik;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zorvik-scramble"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Scrambles task lines for a lesson stored with switch 31 on."));
    parser.addHelpOption();
    const QCommandLineOption decode(QStringLiteral("decode"),
                                    QStringLiteral("Turn scrambled lines back into plain text."));
    const QCommandLineOption cp1251(QStringLiteral("cp1251"),
                                    QStringLiteral("Read and write Windows-1251 lines (CR LF) "
                                                   "instead of UTF-8 and JSON strings."));
    const QCommandLineOption marker(QStringLiteral("marker"),
                                    QStringLiteral("The marker character put before each line."),
                                    QStringLiteral("char"), QStringLiteral("~"));
    parser.addOptions({decode, cp1251, marker});
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("Input file (standard input when omitted)."));
    parser.process(app);

    QFile in;
    const QStringList files = parser.positionalArguments();
    const bool opened = files.isEmpty()
                            ? in.open(stdin, QIODevice::ReadOnly)
                            : (in.setFileName(files.first()), in.open(QIODevice::ReadOnly));
    if (!opened) {
        std::fprintf(stderr, "zorvik-scramble: cannot read %s\n",
                     qPrintable(files.value(0, QStringLiteral("standard input"))));
        return 1;
    }
    const QString markerText = parser.value(marker);
    if (markerText.size() != 1) {
        std::fprintf(stderr, "zorvik-scramble: the marker must be one character\n");
        return 2;
    }

    const bool bytes = parser.isSet(cp1251);
    const QByteArray all = in.readAll();
    QString text = bytes ? ui::fromCp1251(all) : QString::fromUtf8(all);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    if (all.isEmpty()) return 0;

    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly)) return 1;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Lines written by this tool as JSON strings are read back as such.
        if (!bytes && line.startsWith(QLatin1Char('"'))) {
            const QJsonDocument doc =
                QJsonDocument::fromJson(QByteArray("[") + line.toUtf8() + QByteArray("]"));
            if (doc.isArray()) line = doc.array().at(0).toString();
        }
        const QString result = parser.isSet(decode) ? tasks::Fn_Decrypt(line, true)
                                                    : tasks::encryptLine(line, markerText.at(0));
        if (bytes) {
            out.write(ui::toCp1251(result) + "\r\n");
        } else {
            // A one-element JSON array gives the quoted, escaped string.
            QByteArray json = QJsonDocument(QJsonArray{result}).toJson(QJsonDocument::Compact);
            out.write(json.mid(1, json.size() - 2) + "\n");
        }
    }
    return 0;
}
