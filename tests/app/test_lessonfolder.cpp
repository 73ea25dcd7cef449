// Lessons as folders: the built-in lesson written out as a folder reads back store for store,
// and the check names every problem of a broken folder once, in Bulgarian, with its place.

#include "content/lessonfolder.h"
#include "content/picture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace zorvik;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Changes the stores file of a folder through its JSON.
void editStores(const QDir &dir, const std::function<void(QJsonObject &)> &change)
{
    QJsonObject stores = QJsonDocument::fromJson(bytesOf(dir.filePath("stores.json"))).object();
    change(stores);
    writeBytes(dir.filePath("stores.json"), QJsonDocument(stores).toJson());
}

// Sets one item of a store.
void setItem(const QDir &dir, const QString &store, int item, const QString &value)
{
    editStores(dir, [&](QJsonObject &stores) {
        QJsonArray items = stores.value(store).toArray();
        items[item] = value;
        stores[store] = items;
    });
}

// Replaces line n (1-based) of a text file of the folder.
void setLine(const QDir &dir, const QString &file, int n, const QByteArray &line)
{
    QList<QByteArray> lines = bytesOf(dir.filePath(file)).split('\n');
    lines[n - 1] = line;
    writeBytes(dir.filePath(file), lines.join('\n'));
}

using Change = std::function<void(const QDir &)>;

// Each broken folder: what is done to the exported lesson, and the one problem it must give.
struct BrokenCase
{
    const char *name;
    Change change;
    QString problem;
};

const QString kUnkept =
    QStringLiteral(" не може да се запише във файловете на урока (Windows-1251)");

QList<BrokenCase> brokenCases()
{
    return {
        {"missing picture", [](const QDir &d) { QFile::remove(d.filePath("pictures/G13.gif")); },
         QStringLiteral("stores.json, Spi_GR(3), елемент 1: липсва картина 13 "
                        "(pictures/G13.gif или .jpg)")},
        {"picture number past the store",
         [](const QDir &d) { setItem(d, QStringLiteral("Spi_GR(1)"), 9, QStringLiteral("19")); },
         QStringLiteral("stores.json, Spi_GR(1), елемент 9: няма картина 19: картините са с "
                        "номера от 1 до 18")},
        {"picture that is no picture",
         [](const QDir &d) { writeBytes(d.filePath("pictures/G05.gif"), "not a picture"); },
         QStringLiteral("pictures/G05.gif: файлът не е картина GIF или JPEG, която урокът може "
                        "да покаже")},
        {"wrong item count",
         [](const QDir &d) {
             editStores(d, [](QJsonObject &s) {
                 QJsonArray items = s.value(QStringLiteral("Spi_GR(1)")).toArray();
                 items.removeLast();
                 s[QStringLiteral("Spi_GR(1)")] = items;
             });
         },
         QStringLiteral("stores.json, Spi_GR(1): има 35 елемента, а трябва да има 36")},
        {"text line without a code",
         [](const QDir &d) { setLine(d, QStringLiteral("texts/Podtochki_02.txt"), 3, "Вярно ✓"); },
         QStringLiteral("texts/Podtochki_02.txt, ред 3: знакът „✓“ (U+2713)") + kUnkept},
        {"store item without a code",
         [](const QDir &d) {
             setItem(d, QStringLiteral("Uslowie_L(1)"), 3, QStringLiteral("Браво 😀"));
         },
         QStringLiteral("stores.json, Uslowie_L(1), елемент 3: знакът „😀“ (U+1F600)") + kUnkept},
        {"text that is not UTF-8",
         [](const QDir &d) {
             setLine(d, QStringLiteral("texts/Glos_02.txt"), 2, "\xE2\xF5\xEE\xE4");
         },
         QStringLiteral("texts/Glos_02.txt, ред 2: редът не е текст в UTF-8")},
        {"lesson name",
         [](const QDir &d) {
             setItem(d, QStringLiteral("Spi_GR(2)"), 0, QStringLiteral("Моят урок"));
         },
         QStringLiteral("stores.json, Spi_GR(2), елемент 0: името на урока „Моят урок“ трябва да "
                        "е от 1 до 15 латински букви, цифри, „_“ или „-“: то именува файла с "
                        "настройката и записаните задачи")},
        {"offered tasks not a number",
         [](const QDir &d) {
             setItem(d, QStringLiteral("Uslowie_L(0)"), 0, QStringLiteral("петнадесет"));
         },
         QStringLiteral("stores.json, Uslowie_L(0), елемент 0: броят на задачите в списъка "
                        "„петнадесет“ трябва да е цяло число от 0 до 31")},
        {"empty task offered",
         [](const QDir &d) { setItem(d, QStringLiteral("Uslowie_L(0)"), 0, QStringLiteral("16")); },
         QStringLiteral("stores.json, Uslowie_L(16): задача 16 е в списъка, но няма нито условие, "
                        "нито решение")},
        {"task with a solution but no statement",
         [](const QDir &d) {
             editStores(d, [](QJsonObject &s) {
                 QJsonArray lines = s.value(QStringLiteral("Uslowie_L(3)")).toArray();
                 for (int i = 2; i < 11; ++i)
                     lines[i] = QString();
                 s[QStringLiteral("Uslowie_L(3)")] = lines;
             });
         },
         QStringLiteral("stores.json, Uslowie_L(3): задача 3 няма условие (редове 2 до 10)")},
        {"plan entry without its code",
         [](const QDir &d) {
             setItem(d, QStringLiteral("Plan_Zorvik(0)"), 2, QStringLiteral("2. Просто условие"));
         },
         QStringLiteral("stores.json, Plan_Zorvik(0), елемент 2: точката трябва да започва с "
                        "трицифрен код и интервал, например „002 2. …“")},
        {"reading time of no seconds",
         [](const QDir &d) { setItem(d, QStringLiteral("Wremena(2)"), 1, QStringLiteral("0")); },
         QStringLiteral("stores.json, Wremena(2), елемент 1: времето за четене на точка 1 трябва "
                        "да е цяло число секунди, поне 1")},
        {"missing plan text",
         [](const QDir &d) { QFile::remove(d.filePath("texts/Podtochki_05.txt")); },
         QStringLiteral("texts/Podtochki_05.txt: липсва текстът на точка 5 от плана")},
        {"missing definition",
         [](const QDir &d) { QFile::remove(d.filePath("texts/Glos_04.txt")); },
         QStringLiteral("texts/Glos_04.txt: липсва определението на термина „променлива“")},
        {"misnamed text",
         [](const QDir &d) {
             QFile::rename(d.filePath("texts/Podtochki_08.txt"),
                           d.filePath("texts/Podtochki_8.txt"));
             // The plan's last point keeps a text: only the misnamed file is told.
             QFile::copy(d.filePath("texts/Podtochki_07.txt"),
                         d.filePath("texts/Podtochki_08.txt"));
         },
         QStringLiteral("texts/Podtochki_8.txt: урокът не чете файл с това име")},
        {"stores that do not parse",
         [](const QDir &d) {
             // The comma after the topic (line 3) goes: the parser stops at the next item.
             QByteArray json = bytesOf(d.filePath("stores.json"));
             json.replace("\"Разклонени алгоритми\",", "\"Разклонени алгоритми\"");
             writeBytes(d.filePath("stores.json"), json);
         },
         QStringLiteral("stores.json, ред 4: записът не е правилен JSON (липсваща запетая, "
                        "кавичка или скоба)")},
        {"no stores file", [](const QDir &d) { QFile::remove(d.filePath("stores.json")); },
         QStringLiteral("stores.json: файлът липсва: папката не съдържа урок")},
    };
}

} // namespace

class TestLessonFolder : public QObject
{
    Q_OBJECT

    // A fresh export of the built-in lesson.
    static bool exportTo(const QTemporaryDir &dir)
    {
        QString error;
        const bool done = content::exportBuiltInLesson(dir.path(), &error);
        if (!done) qWarning("%s", qPrintable(error));
        return done;
    }

  private slots:
    // The exported folder is the built-in lesson: every store, text and picture the same, and
    // the check finds nothing.
    void exportedFolderIsTheBuiltInLesson()
    {
        QTemporaryDir dir;
        QVERIFY(exportTo(dir));
        QVERIFY(content::holdsLesson(dir.path()));
        const content::LessonState built = content::builtInLesson();
        const content::LessonState read = content::readLesson(dir.path());

        QCOMPARE(read.planZorvik, built.planZorvik);
        QCOMPARE(read.podtochki, built.podtochki);
        QCOMPARE(read.dopylnM, built.dopylnM);
        QCOMPARE(read.reklamaPar, built.reklamaPar);
        QCOMPARE(read.glos, built.glos);
        QCOMPARE(read.glosAll, built.glosAll);
        QCOMPARE(read.listUr1, built.listUr1);
        QCOMPARE(read.listUr3, built.listUr3);
        QCOMPARE(read.switchList, built.switchList);
        QCOMPARE(read.listUn3, built.listUn3);
        QCOMPARE(read.appearanceList, built.appearanceList);
        QVERIFY(read.spiGr == built.spiGr);
        QVERIFY(read.wremena == built.wremena);
        QVERIFY(read.uslowieL == built.uslowieL);
        QVERIFY(read.redoweL == built.redoweL);
        // The texts keep CR LF in the stores, and the files on disk are plain UTF-8 with LF.
        QVERIFY(built.podtochki[1].contains(QStringLiteral("\r\n")));
        QVERIFY(!bytesOf(dir.filePath("texts/Podtochki_01.txt")).contains('\r'));

        for (std::size_t n = 0; n < built.grafikaG.size(); ++n) {
            const QByteArray where = "picture " + QByteArray::number(qulonglong(n));
            QCOMPARE(bool(read.grafikaG[n]), bool(built.grafikaG[n]));
            if (!built.grafikaG[n]) continue;
            QVERIFY2(!read.grafikaG[n]->resourcePath().startsWith(u':'), where);
            QCOMPARE(bytesOf(read.grafikaG[n]->resourcePath()),
                     bytesOf(built.grafikaG[n]->resourcePath()));
            QCOMPARE(read.grafikaG[n]->description(), built.grafikaG[n]->description());
        }
        QVERIFY(read.grafikaW[2]);
        QCOMPARE(read.grafikaW[2]->description(), built.grafikaW[2]->description());

        const QList<content::LessonProblem> problems = content::checkLesson(dir.path());
        QStringList told;
        for (const content::LessonProblem &p : problems)
            told << p.toString();
        QVERIFY2(problems.isEmpty(), qPrintable(told.join(u'\n')));
    }

    // A teacher's edits stay: export never writes over a lesson, and the files can be edited.
    void exportKeepsAnExistingLesson()
    {
        QTemporaryDir dir;
        QVERIFY(exportTo(dir));
        QVERIFY(QFileInfo(dir.filePath("texts/Glos_01.txt")).isWritable());
        setItem(QDir(dir.path()), QStringLiteral("Plan_Zorvik(0)"), 0, QStringLiteral("Моят урок"));
        QString error;
        QVERIFY(!content::exportBuiltInLesson(dir.path(), &error));
        QCOMPARE(error, QStringLiteral("папката „%1“ вече съдържа урок (stores.json)")
                            .arg(QDir::toNativeSeparators(dir.path())));
        QCOMPARE(content::readLesson(dir.path()).planZorvik.value(0), QStringLiteral("Моят урок"));

        // A folder without a lesson plays the built-in one; a folder with one plays its own.
        QTemporaryDir empty;
        QVERIFY(!content::holdsLesson(empty.path()));
        QCOMPARE(content::lessonOfFolder(empty.path()).planZorvik,
                 content::builtInLesson().planZorvik);
        QCOMPARE(content::lessonOfFolder(dir.path()).planZorvik.value(0),
                 QStringLiteral("Моят урок"));
    }

    void checkNamesEachProblemWithItsPlace()
    {
        for (const BrokenCase &c : brokenCases()) {
            QTemporaryDir dir;
            QVERIFY(exportTo(dir));
            c.change(QDir(dir.path()));
            QStringList told;
            for (const content::LessonProblem &p : content::checkLesson(dir.path()))
                told << p.toString();
            QVERIFY2(told == QStringList{c.problem},
                     qPrintable(QStringLiteral("%1:\n  expected: %2\n  told: %3")
                                    .arg(QLatin1String(c.name), c.problem,
                                         told.join(QStringLiteral("\n         ")))));
        }
    }

    // Several problems are all told, in the order of the files; a folder that is not there is
    // one problem.
    void checkTellsEveryProblem()
    {
        QTemporaryDir dir;
        QVERIFY(exportTo(dir));
        const QDir d(dir.path());
        QFile::remove(d.filePath("pictures/G13.gif"));
        setItem(d, QStringLiteral("Spi_GR(2)"), 0, QString());
        QCOMPARE(content::checkLesson(dir.path()).size(), 2);

        const QList<content::LessonProblem> none = content::checkLesson(d.filePath("nowhere"));
        QCOMPARE(none.size(), 1);
        QCOMPARE(none.first().text, QStringLiteral("няма такава папка"));
    }
};

QTEST_GUILESS_MAIN(TestLessonFolder)
#include "test_lessonfolder.moc"
