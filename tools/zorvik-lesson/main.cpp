// zorvik-lesson: the author's tool. Lists the lessons the program carries, writes one as a
// folder to change, makes a new lesson's skeleton, converts a folder of the earlier form and
// checks a lesson folder the way the lesson reads it.

#include "content/lessonfolder.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

// Writes the text as UTF-8 with a trailing newline through the C stream, giving fwrite the byte
// count rather than the character count, so each multi-byte Cyrillic letter goes out whole.
void print(std::FILE *to, const QString &text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
    // Each line goes out as it is written: with both streams on one pipe, the summary on
    // standard error comes after the problems listed on standard output.
    std::fflush(to);
}

// The help text, printed on standard output for --help or -h and on standard error for any command
// line that fits no form; the name rule is appended from lessonNameRule().
QString usage()
{
    return QStringLiteral(
               "Употреба:\n"
               "  zorvik-lesson list                    изрежда уроците, които програмата носи:\n"
               "                                        име и тема, по един на ред\n"
               "  zorvik-lesson export [--lesson ИМЕ] ПАПКА\n"
               "                                        записва урок на програмата (без --lesson:\n"
               "                                        KAVRI4) в папката, за да го промените\n"
               "  zorvik-lesson new ПАПКА ИМЕ           създава в папката нов урок с това име:\n"
               "                                        lesson.json и празни текстове за "
               "попълване\n"
               "  zorvik-lesson check ПАПКА             проверява урока в папката така, както\n"
               "                                        Зорвик го чете, и изрежда всяка грешка с\n"
               "                                        файла и мястото; изходен код 1 при грешка\n"
               "  zorvik-lesson convert ПАПКА           превръща папка с урок в по-ранния вид\n"
               "                                        (stores.json) в урок с lesson.json\n"
               "Правило за името: ") +
           zorvik::content::lessonNameRule() +
           QStringLiteral(".\nУрок от папка се пуска със: zorvik ПАПКА");
}

// Puts a folder in Bulgarian quotation marks with the platform's separators, so "a/b" on Windows
// is shown as „a\b“.
QString shown(const QString &folder)
{
    return QStringLiteral("„") + QDir::toNativeSeparators(folder) + QStringLiteral("“");
}

// Reports a failure of export, new or convert on standard error with the tool's prefix and gives
// exit code 1, while a command line that fits no form gives 2.
int failed(const QString &error)
{
    print(stderr, QStringLiteral("zorvik-lesson: ") + error);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    namespace content = zorvik::content;
    // The program name is dropped, so the command is arguments[0]; with no arguments value(0) is
    // empty, which matches no command and ends in the usage text with exit code 2.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString command = arguments.value(0);
    // Help and list are taken only as the sole argument, so "list x" is a usage error.
    if (arguments.size() == 1 &&
        (command == QLatin1String("--help") || command == QLatin1String("-h"))) {
        print(stdout, usage());
        return 0;
    }
    if (arguments.size() == 1 && command == QLatin1String("list")) {
        for (const content::CarriedLesson &lesson : content::carriedLessons())
            print(stdout, lesson.name + QStringLiteral("  ") + lesson.topic);
        return 0;
    }
    QString lessonName;
    // Only the exact form "export --lesson NAME FOLDER" is recognised, and the option and its
    // value are removed so the rest is checked like "export FOLDER": [export, --lesson, abc, F]
    // becomes [export, F] with lessonName "abc", while --lesson after the folder stays four
    // arguments and fails.
    if (command == QLatin1String("export") && arguments.size() == 4 &&
        arguments[1] == QLatin1String("--lesson")) {
        lessonName = arguments[2];
        arguments.remove(1, 2);
    }
    // Export, check and convert take exactly one folder; new takes a folder and a name.
    const bool oneFolder = arguments.size() == 2 && (command == QLatin1String("export") ||
                                                     command == QLatin1String("check") ||
                                                     command == QLatin1String("convert"));
    const bool newOne = arguments.size() == 3 && command == QLatin1String("new");
    if (!oneFolder && !newOne) {
        print(stderr, usage());
        return 2;
    }
    // For every accepted form the folder is arguments[1]; for new the lesson name is arguments[2].
    const QString folder = arguments[1];
    QString error;

    if (command == QLatin1String("export")) {
        if (!content::exportLesson(lessonName, folder, &error)) return failed(error);
        // The confirmation names kDefaultLesson when no --lesson was given, otherwise the given
        // name in capitals, so "abc" is reported as ABC.
        print(stdout,
              QStringLiteral("Урокът %1 е записан в папката %2.")
                  .arg(lessonName.isEmpty() ? content::kDefaultLesson : lessonName.toUpper(),
                       shown(folder)));
        return 0;
    }
    if (command == QLatin1String("new")) {
        if (!content::newLesson(folder, arguments[2], &error)) return failed(error);
        print(stdout, QStringLiteral("Новият урок %1 е в папката %2: напишете текстовете в "
                                     "texts/, допълнете lesson.json и проверете урока със "
                                     "zorvik-lesson check.")
                          .arg(arguments[2], shown(folder)));
        return 0;
    }
    if (command == QLatin1String("convert")) {
        if (!content::convertLesson(folder, &error)) return failed(error);
        print(stdout, QStringLiteral("Урокът в папката %1 е записан в lesson.json; проверете го "
                                     "със zorvik-lesson check.")
                          .arg(shown(folder)));
        return 0;
    }

    // Only check gets this far. Each problem is printed on standard output, then the count on
    // standard error with exit 1, and an empty list gives the "in order" line and exit 0.
    const QList<content::LessonProblem> problems = content::checkLesson(folder);
    for (const content::LessonProblem &problem : problems)
        print(stdout, problem.toString());
    if (!problems.isEmpty()) {
        print(stderr, QStringLiteral("Урокът в папката %1 има грешки: %2.")
                          .arg(shown(folder))
                          .arg(problems.size()));
        return 1;
    }
    print(stdout, QStringLiteral("Урокът в папката %1 е наред.").arg(shown(folder)));
    return 0;
}
