// Lessons as folders in the teacher's format: the carried lesson loads into exactly the stores
// the lesson has always had, an exported lesson reads back the same and carries no store name,
// the check names each problem once with its place, export never writes through a link, and
// nothing in a folder (a FIFO, a device, a huge file, a link leading out) hangs or fills memory.

#include "content/folderlesson.h"
#include "content/lessonfolder.h"
#include "content/picture.h"
#include "tasks/taskrules.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace zorvik;

namespace {

// Reads a whole file. A file that cannot be opened reads as the text "<missing>", so comparing it
// with a real file fails, while two unreadable files compare equal.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Truncates the file first, so new content never keeps a tail of the old. A failed open or a short
// write stops the whole run with qFatal, because every later check would otherwise look at a
// folder other than the one meant.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Changes lesson.json of a folder through its JSON.
void editLesson(const QDir &dir, const std::function<void(QJsonObject &)> &change)
{
    // A lesson.json that does not parse gives an empty object here, and writing it back replaces
    // the file. The file is also rewritten in QJsonDocument's indented layout, so rows that need
    // exact line and column places edit the raw bytes instead.
    QJsonObject lesson = QJsonDocument::fromJson(bytesOf(dir.filePath("lesson.json"))).object();
    change(lesson);
    writeBytes(dir.filePath("lesson.json"), QJsonDocument(lesson).toJson());
}

// Sets a field of item index of a list field of lesson.json.
void setListField(const QDir &dir, const QString &list, int index, const QString &field,
                  const QJsonValue &value)
{
    // QJsonObject and QJsonArray hand out copies. The item, the array and the lesson must each be
    // written back in turn, or the change is lost. The index counts from 0, so index 4 is picture
    // 5 in the messages.
    editLesson(dir, [&](QJsonObject &lesson) {
        QJsonArray items = lesson.value(list).toArray();
        QJsonObject item = items.at(index).toObject();
        item[field] = value;
        items[index] = item;
        lesson[list] = items;
    });
}

// A GIF of one pixel whose header claims the given size.
QByteArray gifClaiming(int width, int height)
{
    QByteArray gif = QByteArray::fromHex("474946383961010001008000000000"
                                         "00ffffff21f90401000000002c000000"
                                         "000100010000020244010"
                                         "03b");
    // Stores a 16-bit value low byte first. For example 20000 = 0x4E20 puts 0x20 at `at` and 0x4E
    // at `at + 1`. A value above 65535 would lose its high bits; 30000 still fits.
    auto put = [&gif](int at, int value) {
        gif[at] = char(value & 0xFF);
        gif[at + 1] = char((value >> 8) & 0xFF);
    };
    put(6, width);
    put(8, height);
    put(32, width);
    put(34, height);
    return gif;
}

// Runs the check and turns each problem into its text, so checks compare plain string lists. An
// empty list means the folder passes. The default is the whole-picture check, which decodes every
// picture.
QStringList told(const QString &folder,
                 content::PictureCheck pictures = content::PictureCheck::Whole)
{
    QStringList out;
    for (const content::LessonProblem &p : content::checkLesson(folder, pictures))
        out << p.toString();
    return out;
}

// With no name the default lesson is exported; the rows below rely on its content (the name
// "KAVRI4", its topic and its 18 pictures). On failure the error goes to the log, so a failed
// QVERIFY shows why.
bool exportTo(const QString &folder, const QString &name = QString())
{
    QString error;
    const bool done = content::exportLesson(name, folder, &error);
    if (!done) qWarning("%s", qPrintable(error));
    return done;
}

// Compares store by store, so a failure names the store that differs. The array stores are walked
// over a's size. Pictures are compared by the bytes of their files and by their descriptions,
// never by object. A picture missing on one side fails the bool compare before anything is
// dereferenced; missing on both sides counts as equal. Only the presence of grafikaW[2] is
// compared.
void compareStores(const content::LessonState &a, const content::LessonState &b)
{
    QCOMPARE(a.planZorvik, b.planZorvik);
    QCOMPARE(a.podtochki, b.podtochki);
    QCOMPARE(a.dopylnM, b.dopylnM);
    QCOMPARE(a.reklamaPar, b.reklamaPar);
    QCOMPARE(a.glos, b.glos);
    QCOMPARE(a.glosAll, b.glosAll);
    QCOMPARE(a.listUr1, b.listUr1);
    QCOMPARE(a.listUr3, b.listUr3);
    QCOMPARE(a.switchList, b.switchList);
    QCOMPARE(a.listUn3, b.listUn3);
    QCOMPARE(a.appearanceList, b.appearanceList);
    for (std::size_t k = 0; k < a.spiGr.size(); ++k)
        QCOMPARE(a.spiGr[k], b.spiGr[k]);
    for (std::size_t k = 0; k < a.wremena.size(); ++k)
        QCOMPARE(a.wremena[k], b.wremena[k]);
    for (std::size_t k = 0; k < a.uslowieL.size(); ++k)
        QCOMPARE(a.uslowieL[k], b.uslowieL[k]);
    for (std::size_t k = 0; k < a.redoweL.size(); ++k)
        QCOMPARE(a.redoweL[k], b.redoweL[k]);
    QCOMPARE(a.teacherMenus, b.teacherMenus);
    QCOMPARE(a.authorMenus, b.authorMenus);
    QCOMPARE(a.tasksWindowCaption, b.tasksWindowCaption);
    QCOMPARE(a.recommendedLimits, b.recommendedLimits);
    QCOMPARE(a.recommendedDelays, b.recommendedDelays);
    for (std::size_t n = 0; n < a.grafikaG.size(); ++n) {
        QCOMPARE(bool(a.grafikaG[n]), bool(b.grafikaG[n]));
        if (!a.grafikaG[n]) continue;
        QCOMPARE(bytesOf(a.grafikaG[n]->resourcePath()), bytesOf(b.grafikaG[n]->resourcePath()));
        QCOMPARE(a.grafikaG[n]->description(), b.grafikaG[n]->description());
    }
    QCOMPARE(bool(a.grafikaW[2]), bool(b.grafikaW[2]));
}

} // namespace

// Each private slot runs as one test. A slot with a `_data` twin runs once per row that the twin
// adds, with the row's values taken by QFETCH.
class TestLessonFolder : public QObject
{
    Q_OBJECT

  private slots:
    // The carried lesson, loaded from its lesson.json, gives every store in its fixed shape, its
    // pictures with their descriptions, and the times and labels its teacher's pages give.
    void carriedLessonGivesItsStores()
    {
        // With no name this gives the default lesson, the one that exportTo() writes when it gets
        // no name.
        const content::LessonState s = content::builtInLesson();
        QCOMPARE(s.planZorvik.size(), 9);
        // Four lists in spiGr, each of exactly 36 items, whatever the lesson fills.
        for (const QStringList *list : {&s.spiGr[0], &s.spiGr[1], &s.spiGr[2], &s.spiGr[3]})
            QCOMPARE(list->size(), 36);
        QCOMPARE(s.uslowieL[0].size(), 36);
        // Pictures are numbered from 1: 1 to 18 must all be present and described. Index 0 is not
        // checked.
        for (int n = 1; n <= 18; ++n) {
            QVERIFY(s.grafikaG[std::size_t(n)]);
            QVERIFY(!s.grafikaG[std::size_t(n)]->description().isEmpty());
        }
        QVERIFY(s.grafikaW[2] && !s.grafikaW[2]->description().isEmpty());
        // Texts: CR LF inside, no last line break, a term without a text holds "Text1".
        QVERIFY(s.podtochki[1].contains(QStringLiteral("\r\n")) && !s.podtochki[1].endsWith(u'\n'));
        // 24 terms, and term 20 has no text of its own, so it holds the placeholder.
        QCOMPARE(s.glos.size(), 24);
        QCOMPARE(s.glos[20], QStringLiteral("Text1"));
        QVERIFY(s.dopylnM[4].startsWith(QStringLiteral("Продължителност на урока")));
        QCOMPARE(s.teacherMenus.value(4), QStringLiteral("Продължителност на урока"));
        QCOMPARE(s.authorMenus.value(3), QStringLiteral("За програмата"));
        QCOMPARE(s.tasksWindowCaption, QStringLiteral("Велдар - задачи + речник"));
        // „Продължителност на урока“: task 1 20 s, task 2 1.5 min, task 15 5 min.
        QCOMPARE(s.recommendedLimit(1), 20.0);
        QCOMPARE(s.recommendedLimit(2), 90.0);
        QCOMPARE(s.recommendedLimit(15), 300.0);
        QCOMPARE(s.recommendedDelay(15), 100.0);
        QCOMPARE(s.recommendedLimit(18), 0.0);
    }

    // Every carried lesson exports to a folder that reads back as the same lesson, passes the
    // check, and holds no store name in any file name or content; "list" order starts with the
    // default lesson.
    void exportedLessonsReadBackAndSpeakNoStoreNames()
    {
        // The list's first lesson is the default one, KAVRI4.
        const QList<content::CarriedLesson> carried = content::carriedLessons();
        QVERIFY(!carried.isEmpty());
        QCOMPARE(carried.first().name, QStringLiteral("KAVRI4"));
        // Names of the stores kept in memory. An exported folder must show none of them: file
        // paths are searched ignoring case, and file contents as exact UTF-8 bytes.
        static const QStringList kStoreNames = {
            "Uslowie",         "Spi_GR",   "Wremena", "List_Ur",     "Switch_List",
            "Appearance_List", "glos_All", "Redowe",  "Plan_Zorvik", "Podtochki",
            "Dopyln",          "Reklama",  "Grafika", "List_Un",     "Glos_"};
        for (const content::CarriedLesson &lesson : carried) {
            // A fresh folder for each lesson, removed when the loop pass ends, so one lesson's
            // files never pass into the next.
            QTemporaryDir dir;
            QVERIFY(exportTo(dir.path(), lesson.name));
            // The message runs the check a second time just to print its problems when the folder
            // fails.
            QVERIFY2(told(dir.path()).isEmpty(), qPrintable(told(dir.path()).join(u'\n')));
            compareStores(content::readLesson(dir.path()), content::builtInLesson(lesson.name));
            // The start checks the folder and keeps the lesson it read for that.
            content::LessonState checked;
            // The out-parameter receives the lesson the check read, even with only the
            // header-level picture check. It must equal the carried lesson as well, so a lesson
            // kept from the check can be played without reading the folder again.
            QVERIFY(content::checkLesson(dir.path(), content::PictureCheck::Header, &checked)
                        .isEmpty());
            compareStores(checked, content::builtInLesson(lesson.name));
            QDirIterator files(dir.path(), QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString path = files.next();
                const QByteArray bytes = bytesOf(path);
                for (const QString &name : kStoreNames)
                    QVERIFY2(!path.contains(name, Qt::CaseInsensitive) &&
                                 !bytes.contains(name.toUtf8()),
                             qPrintable(lesson.name + u' ' + path + u' ' + name));
            }
        }
        // An unknown name gives an empty lesson (no name), not the default lesson.
        QVERIFY(content::builtInLesson(QStringLiteral("nosuchlesson")).lessonName().isEmpty());
    }

    // A statement of any length is shown whole: its solution starts after its last line.
    void longStatementKeepsItsSolutionApart()
    {
        QTemporaryDir dir;
        // Exports the default lesson, then writes task 1's statement as 15 lines with a final line
        // break.
        QVERIFY(exportTo(dir.path()));
        QStringList statement;
        for (int i = 1; i <= 15; ++i)
            statement << QStringLiteral("ред %1 от условието").arg(i);
        writeBytes(dir.filePath("texts/task-01-statement.txt"),
                   statement.join(u'\n').toUtf8() + '\n');
        const content::LessonState s = content::readLesson(dir.path());
        QCOMPARE(s.statementStart(1), 2);
        QCOMPARE(s.solutionStart(1), 17);
        QCOMPARE(s.uslowieL[1].mid(2, 15), statement);
        QCOMPARE(s.uslowieL[1].value(17), content::builtInLesson().uslowieL[1].value(11));
        // As the tasks window shows them: the statement ends with its 15th line, the solution
        // starts with its own first line.
        const QString shown = tasks::taskStatement(s, 1);
        // The shown statement ends with its last line and no break after it, so the file's final
        // line break is dropped.
        QVERIFY(shown.endsWith(QStringLiteral("\r\nред 15 от условието")));
        QCOMPARE(shown.count(QStringLiteral("\r\n")), 15);
        // The solution's text begins with a break and then the first solution line, at 17.
        QVERIFY(
            tasks::taskSolution(s, 1).startsWith(QStringLiteral("\r\n") + s.uslowieL[1].value(17)));
        // A short statement keeps the nine lines it always had.
        QCOMPARE(s.solutionStart(2), 11);
    }

    // Each row is a change made to a freshly exported default lesson, together with the exact list
    // of problem texts the check must give, in order.
    void checkNamesEachProblemWithItsPlace_data()
    {
        QTest::addColumn<std::function<void(const QDir &)>>("change");
        QTest::addColumn<QStringList>("problems");
        using Change = std::function<void(const QDir &)>;
        auto row = [](const char *name, Change change, QStringList problems) {
            QTest::newRow(name) << change << problems;
        };
        // Picture 13's file is deleted while lesson.json still lists it.
        row("picture file missing",
            [](const QDir &d) { QFile::remove(d.filePath("pictures/picture-13.gif")); },
            {"pictures/picture-13.gif, картина 13: файлът липсва"});
        // The file holds one pixel but claims 20000×20000, so the size must come from the header,
        // and it is refused against the 3000×3000 limit.
        row("picture claiming 20000 x 20000",
            [](const QDir &d) {
                writeBytes(d.filePath("pictures/picture-05.gif"), gifClaiming(20000, 20000));
            },
            {"pictures/picture-05.gif, картина 5: картината е 20000×20000 точки, а урокът "
             "показва картини до 3000×3000"});
        row("picture cut short",
            [](const QDir &d) {
                // The first 200 bytes of a real GIF: too short to be read as a picture at all.
                QByteArray gif = bytesOf(d.filePath("pictures/picture-05.gif"));
                writeBytes(d.filePath("pictures/picture-05.gif"), gif.left(200));
            },
            {"pictures/picture-05.gif, картина 5: файлът не е картина GIF, JPEG или PNG или е "
             "повреден"});
        // A PNG whose header is sound and whose picture data is not.
        row("picture that does not decode",
            [](const QDir &d) {
                // In PNG, indexOf finds the IDAT chunk's type. Adding 8 lands four bytes into its
                // data, past the zlib header, and 20 bytes there are scrambled by XOR. The header
                // still reads, but the pixels do not decode; the loop also stops at the end of the
                // data.
                QImage image(300, 200, QImage::Format_RGB32);
                image.fill(Qt::blue);
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                image.save(&buffer, "PNG");
                const qsizetype data = png.indexOf("IDAT") + 8;
                for (qsizetype i = data; i < data + 20 && i < png.size(); ++i)
                    png[i] = char(png[i] ^ 0x5A);
                writeBytes(d.filePath("pictures/broken.png"), png);
                // Picture 5 (index 4) is pointed at the broken file and given a new description.
                // Otherwise the "changed picture keeps the carried description" problem would be
                // reported as well.
                setListField(d, "pictures", 4, "file", QStringLiteral("pictures/broken.png"));
                setListField(d, "pictures", 4, "description", QStringLiteral("Счупена картина."));
            },
            {"pictures/broken.png, картина 5: картината не може да бъде показана: "});
        // Index 2 is picture 3. An empty description is told at lesson.json, where the field
        // lives.
        row("picture without a description",
            [](const QDir &d) { setListField(d, "pictures", 2, "description", QString()); },
            {"lesson.json, картина 3: картината няма описание („description“): то казва на "
             "незрящия ученик какво показва картината"});
        // Picture 4's file gets picture 7's bytes while its description stays unchanged. The check
        // notices the file no longer matches the carried picture, but the text still does.
        row("changed picture keeps the carried description",
            [](const QDir &d) {
                QFile::remove(d.filePath("pictures/picture-04.gif"));
                QFile::copy(d.filePath("pictures/picture-07.gif"),
                            d.filePath("pictures/picture-04.gif"));
            },
            {"lesson.json, картина 4: картината е сменена, а описанието ѝ е още това на "
             "картината от вградения урок: опишете новата картина"});
        // A new PNG with a description of its own gives no problems at all. The new description is
        // what keeps the carried-description problem away.
        row("PNG picture is read",
            [](const QDir &d) {
                QImage image(40, 30, QImage::Format_RGB32);
                image.fill(Qt::white);
                image.save(d.filePath("pictures/new.png"));
                setListField(d, "pictures", 0, "file", QStringLiteral("pictures/new.png"));
                setListField(d, "pictures", 0, "description", QStringLiteral("Бял правоъгълник."));
            },
            {});
        // Index 8 is task 9. Picture 19 lies past the 18 the list holds.
        row("picture number not in the list",
            [](const QDir &d) { setListField(d, "tasks", 8, "picture", 19); },
            {"lesson.json, задача 9: картина 19 не е в списъка „pictures“"});
        // The term is written as raw bytes in Windows-1251. The check recognises that encoding and
        // names it, rather than showing misread letters.
        row("text in Windows-1251",
            [](const QDir &d) {
                writeBytes(d.filePath("texts/term-02.txt"),
                           "\xE2\xF5\xEE\xE4 \xE8 \xE8\xE7\xF5\xEE\xE4\n");
            },
            {"texts/term-02.txt, термин 2: файлът е записан в кодировка Windows-1251, а урокът "
             "чете текстове в UTF-8: отворете го в текстов редактор и го запишете отново с "
             "кодировка UTF-8 (в Notepad: „Save As“, „Encoding: UTF-8“; в gedit: „Запазване "
             "като“, „Кодиране на знаците: Unicode (UTF-8)“)"});
        // The text is valid UTF-8, but "✓" has no Windows-1251 code. The problem is placed at
        // lesson.json and the point's text, not at the text file.
        row("character without a code",
            [](const QDir &d) { writeBytes(d.filePath("texts/point-02.txt"), "Вярно ✓\n"); },
            {"lesson.json, текстът на точка 2: знакът „✓“ (U+2713) не може да се запише във "
             "файловете на урока (Windows-1251)"});
        // The same name rule that lessonNameRule_data() tries case by case; the message ends with
        // the rule's own text.
        row("Cyrillic lesson name",
            [](const QDir &d) {
                editLesson(d, [](QJsonObject &o) { o["name"] = QStringLiteral("УРОК"); });
            },
            {"lesson.json: името на урока „УРОК“ не става: " + content::lessonNameRule()});
        // Task 18 becomes offered while the default lesson has no statement for it.
        row("offered task without a statement",
            [](const QDir &d) { editLesson(d, [](QJsonObject &o) { o["offeredTasks"] = 18; }); },
            {"lesson.json, задача 18: задачата е сред предлаганите („offeredTasks“), но няма "
             "условие („statement“)"});
        // A file holding only a line break counts as empty.
        row("empty point text",
            [](const QDir &d) { writeBytes(d.filePath("texts/point-05.txt"), "\n"); },
            {"texts/point-05.txt, точка 5: файлът е празен: напишете в него текста"});
        // Index 0 is point 1. Zero seconds is below the 1-second minimum.
        row("reading time of no seconds",
            [](const QDir &d) { setListField(d, "points", 0, "readingTime", 0); },
            {"lesson.json, точка 1: времето за четене („readingTime“) трябва да е поне 1 секунда"});
        // A text where a number from 0 to 9 is required.
        row("level that is no number",
            [](const QDir &d) { setListField(d, "tasks", 0, "level", QStringLiteral("първо")); },
            {"lesson.json, задача 1: полето „level“ трябва да е число от 0 до 9"});
        // Drops the last of the teacher texts: 8 where exactly 9 are required.
        row("nine teacher's texts",
            [](const QDir &d) {
                editLesson(d, [](QJsonObject &o) {
                    QJsonArray t = o["teacherTexts"].toArray();
                    t.removeLast();
                    o["teacherTexts"] = t;
                });
            },
            {"lesson.json: полето „teacherTexts“ трябва да има 9 елемента, а има 8"});
        // The comma after "name" (line 3) goes: the mistake is told where it is, not at the
        // next line where the parser stops.
        row("missing comma",
            [](const QDir &d) {
                // Raw bytes rather than editLesson(): parsing and writing back could never produce
                // broken JSON, and would move the places the message names.
                QByteArray json = bytesOf(d.filePath("lesson.json"));
                json.replace("\"KAVRI4\",", "\"KAVRI4\"");
                writeBytes(d.filePath("lesson.json"), json);
            },
            {"lesson.json, ред 3, знак 19: липсва запетая (или затваряща скоба })"});
        row("unterminated text",
            [](const QDir &d) {
                QByteArray json = bytesOf(d.filePath("lesson.json"));
                // Drops the closing quote after 0.96, so the text runs on past the line's end.
                json.replace("\"0.96\"", "\"0.96");
                writeBytes(d.filePath("lesson.json"), json);
            },
            {"lesson.json, ред 5, знак 20: текстът няма затваряща кавичка \""});
        // The whole file saved in Windows-1251: the first Cyrillic letter is the place.
        row("lesson.json in Windows-1251",
            [](const QDir &d) {
                QByteArray json = bytesOf(d.filePath("lesson.json"));
                json.replace("\"Разклонени алгоритми\"",
                             "\"\xD0\xE0\xE7\xEA\xEB\xEE\xED\xE5\xED\xE8\"");
                writeBytes(d.filePath("lesson.json"), json);
            },
            {"lesson.json, ред 4, знак 13: файлът е записан в кодировка Windows-1251, а урокът "
             "чете текстове в UTF-8: отворете го в текстов редактор и го запишете отново с "
             "кодировка UTF-8 (в Notepad: „Save As“, „Encoding: UTF-8“; в gedit: „Запазване "
             "като“, „Кодиране на знаците: Unicode (UTF-8)“)"});
        // Without lesson.json the folder is no lesson at all, and that single problem is all that
        // is told.
        row("no lesson.json", [](const QDir &d) { QFile::remove(d.filePath("lesson.json")); },
            {"lesson.json: файлът липсва: папката не съдържа урок"});
    }

    // The folder is exported, changed by the row, and then checked twice: once with whole pictures
    // and once with headers only.
    void checkNamesEachProblemWithItsPlace()
    {
        QFETCH(std::function<void(const QDir &)>, change);
        QFETCH(QStringList, problems);
        QTemporaryDir dir;
        QVERIFY(exportTo(dir.path()));
        change(QDir(dir.path()));
        QStringList seen = told(dir.path());
        // A decoder's own words after the colon are its own.
        if (problems.size() == 1 && problems[0].endsWith(QLatin1String(": ")) && seen.size() == 1)
            seen[0] = seen[0].left(problems[0].size());
        // All other rows must match the expected texts exactly, and in order.
        QCOMPARE(seen, problems);
        // The start of the lesson reads a picture's header only: the same problems, but for a
        // picture whose header is sound and whose data is not.
        const QStringList atStart = told(dir.path(), content::PictureCheck::Header);
        // Only the count is compared at start, not the texts. The header-only check cannot see the
        // scrambled PNG data, so for that row it finds nothing.
        if (QLatin1String(QTest::currentDataTag()) == QLatin1String("picture that does not decode"))
            QVERIFY(atStart.isEmpty());
        else
            QCOMPARE(atStart.size(), seen.size());
    }

    // Files that would hang or fill memory are named by the check and refused by the loader at
    // once: a FIFO (in texts/ unnamed, and as a named text), a link to /dev/zero, a link out of
    // the folder, a 50 MB statement, a GIF claiming 30000 x 30000, a linked pictures/ folder.
    void filesThatWouldHangAreRefused_data()
    {
        // Each change gets the lesson folder and a second folder outside it, to hold link targets.
        QTest::addColumn<std::function<void(const QDir &, const QString &)>>("change");
        QTest::addColumn<QString>("problem");
        using Change = std::function<void(const QDir &, const QString &)>;
        auto row = [](const char *name, Change change, const QString &problem) {
            QTest::newRow(name) << change << problem;
        };
        row(
            "FIFO in texts/",
            [](const QDir &d, const QString &) {
                // A FIFO whose name the lesson never uses. Even so, the check names it, since
                // opening it for reading would wait for a writer.
                QCOMPARE(::mkfifo(qPrintable(d.filePath("texts/notes.txt")), 0600), 0);
            },
            "texts/notes.txt: това не е обикновен файл (а папка, канал или устройство): урокът "
            "не го чете");
        row(
            "FIFO as a text",
            [](const QDir &d, const QString &) {
                // The real statement file is removed first, so the FIFO takes its name.
                QFile::remove(d.filePath("texts/task-02-statement.txt"));
                QCOMPARE(::mkfifo(qPrintable(d.filePath("texts/task-02-statement.txt")), 0600), 0);
            },
            "texts/task-02-statement.txt, задача 2: това не е обикновен файл (а папка, канал или "
            "устройство): урокът не го чете");
        row(
            "text linked to /dev/zero",
            [](const QDir &d, const QString &) {
                // This is reported as a link leading out of the folder, not as a device. The link
                // is refused before its target is looked at, so /dev/zero is never read.
                QFile::remove(d.filePath("texts/term-01.txt"));
                QVERIFY(QFile::link("/dev/zero", d.filePath("texts/term-01.txt")));
            },
            "texts/term-01.txt, термин 1: файлът е връзка, която води извън папката на урока: "
            "урокът чете само файлове в своята папка");
        row(
            "text linked out of the folder",
            [](const QDir &d, const QString &outside) {
                // The target is an ordinary file outside the lesson folder, and it is still
                // refused because it lies outside.
                writeBytes(outside + "/notes.txt", "бележки\n");
                QFile::remove(d.filePath("texts/point-03.txt"));
                QVERIFY(QFile::link(outside + "/notes.txt", d.filePath("texts/point-03.txt")));
            },
            "texts/point-03.txt, точка 3: файлът е връзка, която води извън папката на урока: "
            "урокът чете само файлове в своята папка");
        row(
            "50 MB statement",
            [](const QDir &d, const QString &) {
                QFile f(d.filePath("texts/task-03-statement.txt"));
                // Grows the existing file to 50,000,000 bytes, far past the 50000-byte limit in
                // the message.
                QVERIFY(f.open(QIODevice::ReadWrite) && f.resize(50'000'000));
            },
            "texts/task-03-statement.txt, задача 3: файлът е по-голям от 50000 байта, колкото "
            "урокът може да покаже");
        row(
            "GIF claiming 30000 x 30000",
            [](const QDir &d, const QString &) {
                // 30000 still fits the 16 bits that gifClaiming() writes.
                writeBytes(d.filePath("pictures/picture-06.gif"), gifClaiming(30000, 30000));
            },
            "pictures/picture-06.gif, картина 6: картината е 30000×30000 точки, а урокът "
            "показва картини до 3000×3000");
        row(
            "FIFO as a picture",
            [](const QDir &d, const QString &) {
                // The real picture file is removed first, so the FIFO takes its name.
                QFile::remove(d.filePath("pictures/picture-02.gif"));
                QCOMPARE(::mkfifo(qPrintable(d.filePath("pictures/picture-02.gif")), 0600), 0);
            },
            "pictures/picture-02.gif, картина 2: това не е обикновен файл (а папка, канал или "
            "устройство): урокът не го чете");
    }

    // The outside folder lives as long as the test slot, so link targets exist while the check and
    // the loader run.
    void filesThatWouldHangAreRefused()
    {
        QFETCH(std::function<void(const QDir &, const QString &)>, change);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        QTemporaryDir outside;
        QVERIFY(exportTo(dir.path()));
        change(QDir(dir.path()), outside.path());
        // The clock starts after the change, so it times only the check and the load. A FIFO read
        // would not return at all, while a full 50 MB read would show as time.
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(told(dir.path()), QStringList{problem});
        const content::LessonState s = content::readLesson(dir.path());
        // The loader still returns a lesson with its plan. The bad file is refused, not the whole
        // folder.
        QVERIFY(!s.planZorvik.isEmpty());
        // Refused without being read: no wait on a FIFO, no 50 MB read.
        QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    }

    // Export replaces a link named like a file it writes, and a linked folder, by its own: the
    // links' targets stay byte for byte.
    void exportNeverWritesThroughLinks()
    {
        // Before export, texts/term-01.txt is a link to a file outside, and pictures/ is a link to
        // a folder outside.
        QTemporaryDir dir;
        QTemporaryDir outside;
        const QDir d(dir.path());
        writeBytes(outside.filePath("notes.txt"), "моите бележки\n");
        QVERIFY(QDir().mkpath(outside.filePath("pics")));
        writeBytes(outside.filePath("pics/picture-01.gif"), "not mine");
        QVERIFY(d.mkpath("texts"));
        QVERIFY(QFile::link(outside.filePath("notes.txt"), d.filePath("texts/term-01.txt")));
        QVERIFY(QFile::link(outside.filePath("pics"), d.filePath("pictures")));

        QVERIFY(exportTo(dir.path()));
        // The link targets keep their bytes, and the outside folder still holds its one file, so
        // no picture was written through the linked folder.
        QCOMPARE(bytesOf(outside.filePath("notes.txt")), QByteArray("моите бележки\n"));
        QCOMPARE(bytesOf(outside.filePath("pics/picture-01.gif")), QByteArray("not mine"));
        QCOMPARE(QDir(outside.filePath("pics")).entryList(QDir::Files).size(), 1);
        // Both links are now a real file and a real folder of the lesson.
        QVERIFY(!QFileInfo(d.filePath("texts/term-01.txt")).isSymLink());
        QVERIFY(!QFileInfo(d.filePath("pictures")).isSymLink());
        QVERIFY(told(dir.path()).isEmpty());

        // A folder holding a lesson is never written over.
        QString error;
        // Exporting again into the same folder is refused, because lesson.json is now there.
        QVERIFY(!content::exportLesson(QString(), dir.path(), &error));
        QVERIFY(error.contains(QStringLiteral("вече съдържа урок (lesson.json)")));
    }

    // A folder chosen from the menu: only a folder without a lesson and without a configuration
    // file is asked about. Whatever is chosen is kept in the folder itself (the copy) or
    // nowhere: "Не" to the first question, as Enter answers it, keeps the default lesson.
    void folderChoiceAsksOnlyANewFolder_data()
    {
        // The file is created with "{}\n"; only its name matters to these rows.
        QTest::addColumn<QString>("holds"); // a file the folder holds before the start
        // Answers are used in order, one per question.
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<bool>("copied");
        const QString none;
        const QString cikli = QStringLiteral("CIKLI");
        // "Не" to the first question keeps the default lesson, and the lesson name stays empty.
        QTest::newRow("new, default kept") << none << QList<bool>{false} << 1 << none << false;
        // Yes, then no: CIKLI plays without copying anything into the folder.
        QTest::newRow("new, loops played")
            << none << QList<bool>{true, false} << 2 << cikli << false;
        QTest::newRow("new, loops copied") << none << QList<bool>{true, true} << 2 << cikli << true;
        // A file named "texts" stands where the copy needs a folder. The copy is refused with an
        // error and the folder is left as it was.
        QTest::newRow("new, copy refused: texts is a file")
            << QStringLiteral("texts") << QList<bool>{true, true} << 2 << cikli << false;
        // A configuration file, in either letter case, or a lesson or stores file in the folder
        // means no question is asked at all.
        for (const char *file :
             {"KAVRI4.ZFG", "kavri4.zfg", "CIKLI.ZFG", "lesson.json", "stores.json"})
            QTest::newRow(file) << QString::fromLatin1(file) << QList<bool>{} << 0 << none << false;
    }
    void folderChoiceAsksOnlyANewFolder()
    {
        QFETCH(QString, holds);
        QFETCH(QList<bool>, answers);
        QFETCH(int, asked);
        QFETCH(QString, lesson);
        QFETCH(bool, copied);
        QTemporaryDir dir;
        if (!holds.isEmpty()) writeBytes(dir.filePath(holds), "{}\n");
        // Listed before the choice, so a folder that gets no copy can be shown unchanged
        // afterwards.
        const QStringList before =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        // Records every question and whether Yes is its default. A question the row did not expect
        // is logged and answered No.
        QList<std::pair<QString, bool>> questions;
        const content::FolderLesson chosen =
            content::chooseFolderLesson(dir.path(), [&](const QString &text, bool yesIsDefault) {
                questions.append({text, yesIsDefault});
                if (answers.isEmpty()) {
                    qWarning("unexpected question: %s", qPrintable(text));
                    return false;
                }
                return answers.takeFirst();
            });
        // Exactly as many questions as the row expects, and every prepared answer used.
        QCOMPARE(questions.size(), asked);
        QVERIFY(answers.isEmpty());
        QCOMPARE(chosen.lesson, lesson);
        QCOMPARE(chosen.copied, copied);
        if (asked >= 1) {
            // The lesson is named by its topic; Enter keeps the default lesson.
            QVERIFY(questions.at(0).first.contains(QStringLiteral("„Разклонени алгоритми“")));
            QVERIFY(questions.at(0).first.endsWith(
                QStringLiteral("Папката за урока „Циклични алгоритми“ ли е?")));
            // Yes is not the first question's default, so Enter answers No.
            QVERIFY(!questions.at(0).second);
        }
        if (asked == 2) {
            QVERIFY(questions.at(1).first.startsWith(
                QStringLiteral("Ще променяте ли урока „Циклични алгоритми“")));
            // The second question has Yes as its default.
            QVERIFY(questions.at(1).second);
        }
        if (copied) {
            QVERIFY(chosen.copyError.isEmpty());
            QVERIFY(told(dir.path()).isEmpty());
            QCOMPARE(content::readLesson(dir.path()).lessonName(), QStringLiteral("CIKLI"));
            // After the copy the folder holds a lesson that passes the check and reads as CIKLI.
            // It no longer counts as a new folder.
            QVERIFY(!content::folderIsNew(dir.path()));
        } else {
            // Nothing written: the folder is as it was, and a refused copy says why.
            QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
            // The error is empty in every row except "texts", where the copy was refused.
            QCOMPARE(chosen.copyError.isEmpty(), holds != QLatin1String("texts"));
        }
    }

    // A new lesson's skeleton carries its name; the check asks only for its texts, and passes
    // once they are written.
    void newLessonPassesOnceWritten()
    {
        QTemporaryDir dir;
        QString error;
        // A Cyrillic name fails, and the error quotes the name rule.
        QVERIFY(!content::newLesson(dir.filePath("x"), QStringLiteral("Моят"), &error));
        QVERIFY(error.contains(content::lessonNameRule()));
        // A valid name makes the skeleton in the existing empty folder.
        QVERIFY2(content::newLesson(dir.path(), QStringLiteral("CIKLI2"), &error),
                 qPrintable(error));
        const QStringList first = told(dir.path());
        QCOMPARE(first.size(), 4); // plan point, term, statement, solution
        // lesson.json reads from the top as the carried lessons do: name and topic first, then
        // pictures, points, terms and tasks, each field where a teacher looks for it.
        const QByteArray json = bytesOf(dir.filePath("lesson.json"));
        // Each field must first appear after the previous one's place. The search for `"field": `
        // with its quotes keeps "text" from matching inside "texts" or "teacherTexts". It starts
        // at -1, so the first search begins at byte 0. A field not found gives -1, which fails
        // next > at.
        qsizetype at = -1;
        for (const char *field : {"format",
                                  "name",
                                  "topic",
                                  "version",
                                  "date",
                                  "pictures",
                                  "points",
                                  "title",
                                  "text",
                                  "readingTime",
                                  "terms",
                                  "definition",
                                  "offeredTasks",
                                  "tasks",
                                  "label",
                                  "level",
                                  "guidance",
                                  "statement",
                                  "recommendedGuidanceDelay",
                                  "teacherTexts",
                                  "menu",
                                  "authorTexts"}) {
            const qsizetype next = json.indexOf(QByteArray("\"") + field + "\": ", at + 1);
            QVERIFY2(next > at, field);
            at = next;
        }
        // All four problems are empty text files.
        for (const QString &problem : first)
            QVERIFY2(problem.endsWith(QStringLiteral("файлът е празен: напишете в него текста")),
                     qPrintable(problem));
        for (const char *file : {"point-01", "term-01", "task-01-statement", "task-01-solution"})
            writeBytes(dir.filePath(QStringLiteral("texts/%1.txt").arg(file)), "Текст.\n");
        QVERIFY2(told(dir.path()).isEmpty(), qPrintable(told(dir.path()).join(u'\n')));
        const content::LessonState s = content::readLesson(dir.path());
        QCOMPARE(s.lessonName(), QStringLiteral("CIKLI2"));
        // The skeleton's first plan point, as the plan store shows it.
        QCOMPARE(s.planZorvik.value(1), QStringLiteral("001 1. Първа точка"));
        // A new lesson's first point gets 60 seconds.
        QCOMPARE(s.recommendedLimit(1), 60.0);
        // Its one task and no empty ones after it, however many a configuration keeps.
        QCOMPARE(s.uslowieL[0].mid(1), QStringList{QStringLiteral("01")});
        QCOMPARE(s.catalogueSize(), 1);
    }

    // A folder of the earlier form (stores.json) converts to lesson.json and plays the same.
    void storesFolderConverts()
    {
        // A folder in the earlier form: stores.json from the fixtures, with texts and pictures
        // under their old store names, copied from the carried lesson's own files.
        QTemporaryDir dir;
        const QDir d(dir.path());
        QVERIFY(d.mkpath("texts") && d.mkpath("pictures"));
        QVERIFY(
            QFile::copy(QStringLiteral(FIXTURES "/kavri4-stores.json"), d.filePath("stores.json")));
        const QString root = content::carriedLessons().first().root;
        auto copy = [&](const QString &from, const QString &to) {
            writeBytes(d.filePath(to), bytesOf(root + u'/' + from));
        };
        // Two digits with a leading zero: 7 gives "07", 12 gives "12".
        auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
        for (int i = 1; i <= 8; ++i)
            copy("texts/point-" + two(i) + ".txt", "texts/Podtochki_" + two(i) + ".txt");
        for (int i = 1; i <= 15; ++i)
            copy("texts/term-" + two(i) + ".txt", "texts/Glos_" + two(i) + ".txt");
        for (int i = 1; i <= 9; ++i)
            copy(QStringLiteral("texts/teacher-%1.txt").arg(i),
                 QStringLiteral("texts/Dopyln_M_%1.txt").arg(i));
        for (int i = 1; i <= 3; ++i)
            copy(QStringLiteral("texts/authors-%1.txt").arg(i),
                 QStringLiteral("texts/Reklama_Par_%1.txt").arg(i));
        // Pictures 1 to 17 only, so the converted lesson has no picture 18.
        for (int n = 1; n <= 17; ++n)
            copy("pictures/picture-" + two(n) + ".gif", "pictures/G" + two(n) + ".gif");
        copy("pictures/authors.jpg", "pictures/W2.jpg");

        QString error;
        // Turns the stores folder into lesson.json. After that it must pass the check and play as
        // the carried lesson.
        QVERIFY2(content::convertLesson(dir.path(), &error), qPrintable(error));
        QVERIFY2(told(dir.path()).isEmpty(), qPrintable(told(dir.path()).join(u'\n')));
        const content::LessonState converted = content::readLesson(dir.path());
        const content::LessonState carried = content::builtInLesson();
        QCOMPARE(converted.podtochki, carried.podtochki);
        QCOMPARE(converted.dopylnM, carried.dopylnM);
        QCOMPARE(converted.reklamaPar, carried.reklamaPar);
        // Every store item for item as the stores file had it, the pictures with their
        // descriptions.
        const QJsonObject stores =
            QJsonDocument::fromJson(bytesOf(QStringLiteral(FIXTURES "/kavri4-stores.json")))
                .object();
        QVERIFY(!stores.isEmpty());
        const content::LessonState &s = converted;
        // Keys of the stores file, each mapped to the converted list it must equal. Wremena is
        // mapped for indices 0, 1, 2, 4 and 6 only, and Uslowie_L for 0 to 31.
        QHash<QString, QStringList> lists{{QStringLiteral("Plan_Zorvik(0)"), s.planZorvik},
                                          {QStringLiteral("glos_All(0)"), s.glosAll},
                                          {QStringLiteral("List_Ur(1)"), s.listUr1},
                                          {QStringLiteral("List_Ur(3)"), s.listUr3},
                                          {QStringLiteral("Switch_List"), s.switchList},
                                          {QStringLiteral("Appearance_List"), s.appearanceList}};
        for (int k = 0; k < 4; ++k)
            lists.insert(QStringLiteral("Spi_GR(%1)").arg(k), s.spiGr[std::size_t(k)]);
        for (int k : {0, 1, 2, 4, 6})
            lists.insert(QStringLiteral("Wremena(%1)").arg(k), s.wremena[std::size_t(k)]);
        for (int k = 0; k < 32; ++k)
            lists.insert(QStringLiteral("Uslowie_L(%1)").arg(k), s.uslowieL[std::size_t(k)]);
        for (int k = 0; k < 3; ++k)
            lists.insert(QStringLiteral("Redowe_L(%1)").arg(k), s.redoweL[std::size_t(k)]);
        // Every key but the picture descriptions must have a list here, so a key the conversion
        // drops fails by name. Each list is compared item for item, in order.
        for (auto it = stores.begin(); it != stores.end(); ++it) {
            if (it.key() == QLatin1String("Grafika_Opisanie")) continue;
            QVERIFY2(lists.contains(it.key()), qPrintable(it.key()));
            QStringList expected;
            for (const QJsonValue &v : it.value().toArray())
                expected << v.toString();
            QVERIFY2(lists.value(it.key()) == expected, qPrintable(it.key()));
        }
        const QJsonObject descriptions =
            stores.value(QStringLiteral("Grafika_Opisanie")).toObject();
        // Descriptions are keyed G01 to G17, matching the renamed picture files.
        for (int n = 1; n <= 17; ++n) {
            QVERIFY(s.grafikaG[std::size_t(n)]);
            QCOMPARE(s.grafikaG[std::size_t(n)]->description(),
                     descriptions.value(QStringLiteral("G%1").arg(n, 2, 10, QLatin1Char('0')))
                         .toString());
        }
        // No picture 18 was given, so none may appear.
        QVERIFY(!s.grafikaG[18]);
        QCOMPARE(s.grafikaW[2]->description(), descriptions.value(QStringLiteral("W2")).toString());
    }

    // The rule as rows show it: letters, digits, dash and underscore, from 1 to 15 characters.
    void lessonNameRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("built-in") << "KAVRI4" << true;
        QTest::newRow("dash and underscore") << "cikli_8-b" << true;
        QTest::newRow("15 characters") << "ABCDEFGHIJKLMNO" << true;
        // 16 characters, one more than the limit.
        QTest::newRow("16 characters") << "ABCDEFGHIJKLMNOP" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("Cyrillic") << "ЦИКЛИ" << false;
        QTest::newRow("blank") << "MY LESSON" << false;
        QTest::newRow("dot") << "A.B" << false;
        // The whole text must fit the rule; a name that is right but followed by a line break is
        // refused.
        QTest::newRow("a line break after it") << "KAVRI4\n" << false;
    }

    void lessonNameRule()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(content::isValidLessonName(name), valid);
    }
};

// Runs every test slot without a GUI application. The moc file included below is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestLessonFolder)
#include "test_lessonfolder.moc"
