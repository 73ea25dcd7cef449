// zorvik-lesson: the author's tool. Writes the built-in lesson as a folder to start a lesson of
// one's own from, and checks a lesson folder the way the lesson reads it.
//   zorvik-lesson export FOLDER
//   zorvik-lesson check FOLDER

#include "content/lessonfolder.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

void print(std::FILE *to, const QString &text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
}

const char *const kUsage =
    "Употреба:\n"
    "  zorvik-lesson export ПАПКА   записва вградения урок в папката (текстове в UTF-8,\n"
    "                               картини и stores.json), за да го промените\n"
    "  zorvik-lesson check ПАПКА    проверява урока в папката така, както Зорвик го чете,\n"
    "                               и изрежда всяка грешка с файла и реда или със списъка\n"
    "                               и елемента; изходен код 1 при грешка\n"
    "Урок от папка се пуска със: zorvik ПАПКА";

QString shown(const QString &folder)
{
    return QStringLiteral("„") + QDir::toNativeSeparators(folder) + QStringLiteral("“");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() == 1 &&
        (arguments[0] == QLatin1String("--help") || arguments[0] == QLatin1String("-h"))) {
        print(stdout, QString::fromUtf8(kUsage));
        return 0;
    }
    if (arguments.size() != 2 ||
        (arguments[0] != QLatin1String("export") && arguments[0] != QLatin1String("check"))) {
        print(stderr, QString::fromUtf8(kUsage));
        return 2;
    }
    const QString folder = arguments[1];

    if (arguments[0] == QLatin1String("export")) {
        QString error;
        if (!zorvik::content::exportBuiltInLesson(folder, &error)) {
            print(stderr, QStringLiteral("zorvik-lesson: ") + error);
            return 1;
        }
        print(stdout, QStringLiteral("Вграденият урок е записан в папката %1.").arg(shown(folder)));
        return 0;
    }

    const QList<zorvik::content::LessonProblem> problems = zorvik::content::checkLesson(folder);
    for (const zorvik::content::LessonProblem &problem : problems)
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
