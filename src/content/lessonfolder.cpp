/*
 * Finds, reads, checks and writes lesson folders. Carried lessons live under kBuiltInRoot in the
 * compiled-in resources, each holding a kLessonFile that is read through readLessonFile.
 * carriedLessons lists them with the default first, and builtInLesson and lessonOfFolder turn a
 * root into a LessonState through loadLesson. checkLesson runs a Checker that loads a folder and
 * collects LessonProblem entries about its files, pictures, tasks and characters. exportLesson
 * copies a carried lesson file by file, newLesson writes a starter lesson.json with empty texts,
 * and convertLesson builds lesson.json from the older stores file; every write goes through
 * writeLessonFile.
 */
#include "lessonfolder.h"

#include "core/cp1251.h"
#include "core/programpages.h"
#include "lessonfile.h"
#include "lessonload.h"
#include "pictures/gifreader.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

// The resource initialiser lives in the global namespace.
static void initLessonResources()
{
    // The resources must be registered before any ":/" path is read; carriedLessons and
    // builtInLesson call this first, and carried goes through carriedLessons.
    Q_INIT_RESOURCE(lessons);
}

namespace zorvik::content {

bool isValidLessonName(const QString &name)
{
    // Checked by hand: a regular expression here loaded its engine's code into every lesson's
    // start-up (about 0.4 MiB resident) for one name.
    if (name.isEmpty() || name.size() > 15) return false;
    // Only ASCII letters, digits, "_" and "-" pass, so "Kavri-4" is accepted while "a b" or a
    // Cyrillic name is refused.
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
               u == '_' || u == '-';
    });
}

QString lessonNameRule()
{
    return QStringLiteral("името на урока е от 1 до 15 латински букви, цифри, „_“ или „-“ "
                          "(то именува файла с настройката ИМЕ.ZFG и записаните задачи "
                          "ИМЕ_05.TXT, които трябва да се четат и на флашка)");
}

QList<CarriedLesson> carriedLessons()
{
    initLessonResources();
    QList<CarriedLesson> lessons;
    // Folders come in name order, so apart from the default lesson moved to the front, carried
    // lessons keep the order of their folder names.
    const QStringList folders = QDir(kBuiltInRoot).entryList(QDir::Dirs, QDir::Name);
    for (const QString &folder : folders) {
        const QString root = kBuiltInRoot + u'/' + folder;
        const FileRead file = readLessonFile(root, kLessonFile, kMaxLessonFileBytes);
        // A lesson file that cannot be read or parsed gives an empty object, so that lesson is
        // still listed, with an empty name and topic.
        const QJsonObject o = QJsonDocument::fromJson(file.bytes).object();
        CarriedLesson lesson{o.value(QStringLiteral("name")).toString(),
                             o.value(QStringLiteral("topic")).toString(), root};
        // Putting the default first is what lets chooseFolderLesson treat carried.first() as the
        // default and offer only the rest.
        if (lesson.name.compare(kDefaultLesson, Qt::CaseInsensitive) == 0)
            lessons.prepend(lesson);
        else
            lessons.append(lesson);
    }
    return lessons;
}

namespace {

std::optional<CarriedLesson> carried(const QString &name)
{
    // An empty name stands for the default lesson; the first case-insensitive match in list order
    // wins.
    const QString wanted = name.isEmpty() ? kDefaultLesson : name;
    for (const CarriedLesson &lesson : carriedLessons())
        if (lesson.name.compare(wanted, Qt::CaseInsensitive) == 0) return lesson;
    return std::nullopt;
}

} // namespace

LessonState builtInLesson(const QString &name)
{
    // Most often the lesson's folder is its name in small letters: read at once, at the start.
    initLessonResources();
    const QString wanted = name.isEmpty() ? kDefaultLesson : name;
    const QString root = kBuiltInRoot + u'/' + wanted.toLower();
    // The fast path is taken only when the lesson read from the guessed folder really carries the
    // wanted name; otherwise every carried lesson is listed and searched.
    if (QFileInfo::exists(root + u'/' + kLessonFile)) {
        LessonState state = readLesson(root);
        if (state.lessonName().compare(wanted, Qt::CaseInsensitive) == 0) return state;
    }
    const std::optional<CarriedLesson> lesson = carried(name);
    // No carried lesson of that name gives a default-constructed LessonState.
    return lesson ? readLesson(lesson->root) : LessonState();
}

bool holdsLesson(const QString &folder)
{
    const QFileInfo info(QDir(folder).filePath(kLessonFile));
    // A dangling link named kLessonFile still counts as a lesson, so such a folder is neither new
    // to folderIsNew nor written over by exportLesson, newLesson or convertLesson.
    return info.exists() || info.isSymLink();
}

LessonState readLesson(const QString &root)
{
    // A null problem list: problems are collected only by checkLesson's Checker.
    LessonState state = loadLesson(root, nullptr);
    // A compiled-in lesson's texts are held as read; their pages in the program go back.
    ui::giveBackCompiledFiles();
    return state;
}

LessonState lessonOfFolder(const QString &folder)
{
    // A folder without a lesson of its own plays the default carried lesson.
    return holdsLesson(folder) ? readLesson(folder) : builtInLesson();
}

QString LessonProblem::toString() const
{
    QString where = file;
    if (line > 0) where += QStringLiteral(", ред %1").arg(line);
    if (column > 0) where += QStringLiteral(", знак %1").arg(column);
    if (!place.isEmpty()) where += QStringLiteral(", ") + place;
    return where + QStringLiteral(": ") + text;
}

namespace {

QString quoted(const QString &text)
{
    return QStringLiteral("„") + text + QStringLiteral("“");
}

// The characters of a text that a Windows-1251 file can keep neither as a byte nor in the
// lesson's own notation, each once.
QString unkeptCharacters(const QString &text)
{
    QString unkept;
    // The text is walked by code points, so a character outside the BMP is taken whole. It is kept
    // when it is a single Windows-1251 byte or has a transliteration, and each unkept one is
    // listed once, in order of first appearance.
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        const bool coded = one.size() == 1 && ui::cp1251Code(one.at(0)) >= 0;
        if (coded || !ui::transliteration(c).isEmpty() || unkept.contains(one)) continue;
        unkept += one;
    }
    return unkept;
}

QString unkeptProblem(const QString &unkept)
{
    QStringList each;
    // Each character is quoted and followed by its code point in at least four hex digits, upper
    // case: U+1F600 for an emoji.
    for (const char32_t c : unkept.toUcs4())
        each << quoted(QString::fromUcs4(&c, 1)) +
                    QStringLiteral(" (U+%1)").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    // The singular or plural Bulgarian wording is picked by how many characters are listed.
    return (each.size() == 1 ? QStringLiteral("знакът ") : QStringLiteral("знаците ")) +
           each.join(QStringLiteral(", ")) +
           QStringLiteral(" не може да се запише във файловете на урока (Windows-1251)");
}

// Collects the problems of one folder in m_problems. run must come first: it fills m_state and
// m_details through loadLesson, and every later check and state() reads them.
class Checker
{
  public:
    Checker(const QString &folder, PictureCheck pictures) : m_folder(folder), m_pictures(pictures)
    {
    }

    const LessonState &state() const { return m_state; }

    QList<LessonProblem> run()
    {
        // A missing folder gives a single problem and nothing else is tried.
        if (!QFileInfo(m_folder).isDir()) {
            add(QString(), QString(), QStringLiteral("няма такава папка"));
            return m_problems;
        }
        m_state = loadLesson(m_folder, &m_problems, &m_details);
        // An empty plan means the lesson file gave nothing to check; the loader has already
        // recorded why, and the checks below all depend on the loaded state.
        if (m_state.planZorvik.isEmpty()) return m_problems; // lesson.json unreadable
        checkFolderFiles();
        checkPictures();
        checkTasks();
        checkCharacters();
        return m_problems;
    }

  private:
    void add(const QString &file, const QString &place, const QString &text)
    {
        // Line and column stay 0, so toString leaves them out.
        m_problems.append({file, 0, 0, place, text});
    }

    // Whatever lies in texts/ and pictures/ that is not a regular file inside the folder (a
    // FIFO, a device, a link leading out) is named even when lesson.json does not name it.
    void checkFolderFiles()
    {
        for (const QString &sub : {QStringLiteral("texts"), QStringLiteral("pictures")}) {
            const QDir dir(QDir(m_folder).filePath(sub));
            const QFileInfo info(dir.path());
            // A linked texts or pictures folder is only checked for leading outside the lesson
            // folder; its contents are then not listed.
            if (info.isSymLink()) {
                const QString home = QFileInfo(m_folder).canonicalFilePath();
                if (!info.canonicalFilePath().startsWith(home + u'/'))
                    add(sub, QString(), faultText(FileFault::Outside, 0));
                continue;
            }
            const QStringList names = dir.entryList(
                QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
            // Files that a problem already names, from the loader or from the first folder, are
            // skipped so that each file is reported once.
            QSet<QString> told;
            for (const LessonProblem &problem : std::as_const(m_problems))
                told.insert(problem.file);
            for (const QString &name : names) {
                const QString relative = sub + u'/' + name;
                if (told.contains(relative)) continue;
                // With a limit of 0 only the path and type faults matter here: a regular file
                // inside then reads as TooLarge (unless empty), and that fault is not reported.
                const FileRead read = readLessonFile(m_folder, relative, 0);
                if (read.fault == FileFault::Outside || read.fault == FileFault::NotRegular)
                    add(relative, QString(), faultText(read.fault, 0));
            }
        }
    }

    // Every picture decodes within its limit, has its description, and a changed picture does
    // not keep the description of a carried lesson's picture.
    void checkPictures()
    {
        const QHash<QString, QPair<QString, QString>> carriedDescriptions =
            carriedPictureDescriptions();
        // pictureFiles maps a picture number to its file relative to the folder; the descriptions
        // are keyed by the same number.
        for (auto it = m_details.pictureFiles.cbegin(); it != m_details.pictureFiles.cend(); ++it) {
            const QString place = QStringLiteral("картина %1").arg(it.key());
            const QString description = m_details.pictureDescriptions.value(it.key());
            if (description.trimmed().isEmpty())
                add(kLessonFile, place,
                    QStringLiteral("картината няма описание („description“): то казва на "
                                   "незрящия ученик какво показва картината"));
            if (!m_state.grafikaG[std::size_t(it.key())]) continue; // told by the loader
            const FileRead read = readLessonFile(m_folder, it.value(), kMaxPictureBytes);
            // In the quick check a GIF whose header and first row read with the lesson's own
            // reader passes without Qt. Anything else, including every JPEG or PNG, goes through
            // Qt's reader.
            if (m_pictures == PictureCheck::Whole || !headerReads(read.bytes)) {
                QByteArray bytes = read.bytes;
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::ReadOnly);
                // The format its name gives is tried first: guessing it loads every plug-in.
                QImageReader reader(&buffer, QFileInfo(it.value()).suffix().toLower().toLatin1());
                // The whole check decodes the full image; the quick one only needs a valid size
                // from the header.
                const bool shown = m_pictures == PictureCheck::Whole ? !reader.read().isNull()
                                                                     : reader.size().isValid();
                if (!shown)
                    add(it.value(), place,
                        QStringLiteral("картината не може да бъде показана: %1")
                            .arg(reader.errorString()));
            }
            // Descriptions are matched exactly. Only when a carried picture has the same
            // description is that picture read and compared byte for byte, so a copied picture
            // that is unchanged passes.
            const auto same = carriedDescriptions.find(description);
            if (same != carriedDescriptions.end() &&
                readLessonFile(same->first, same->second, kMaxPictureBytes).bytes != read.bytes)
                add(kLessonFile, place,
                    QStringLiteral("картината е сменена, а описанието ѝ е още това на картината "
                                   "от вградения урок: опишете новата картина"));
        }
    }

    // At the start of the lesson, a GIF file's header and first row as the lesson's own reader
    // reads them, nothing kept: the whole picture decoded by Qt's reader, as a check reads it,
    // is a 7 MB image for each picture of a carried lesson, and every start from a folder took
    // half a second more for them. A picture spoilt further on shows what it holds.
    static bool headerReads(const QByteArray &bytes)
    {
        struct FirstRow : ui::GifRowSink
        {
            // The sink keeps nothing: begin accepts any header and row answers false for the first
            // row it gets.
            bool begin(QSize, const QList<QRgb> &) override { return true; }
            bool row(int, const uchar *) override { return false; }
        } rows;
        // Bytes not starting with "GIF8" give false at once, which sends them to Qt's reader in
        // checkPictures.
        return bytes.startsWith("GIF8") && ui::readGif(bytes, rows);
    }

    // Each carried lesson's picture descriptions, with where its picture is (its root and file):
    // the picture is read only for a description that a folder's picture has too.
    static QHash<QString, QPair<QString, QString>> carriedPictureDescriptions()
    {
        // Each carried lesson is loaded fully here, for every check that reaches checkPictures.
        QHash<QString, QPair<QString, QString>> out;
        for (const CarriedLesson &lesson : carriedLessons()) {
            LoadDetails details;
            loadLesson(lesson.root, nullptr, &details);
            for (auto it = details.pictureFiles.cbegin(); it != details.pictureFiles.cend(); ++it)
                out.insert(details.pictureDescriptions.value(it.key()), {lesson.root, it.value()});
        }
        return out;
    }

    void checkTasks()
    {
        // k stops at the smaller of the offered count and the number of tasks: offered 5 with 3
        // tasks checks tasks 1 to 3.
        for (int k = 1; k <= m_details.offered && k <= int(m_details.tasks.size()); ++k) {
            const TaskText &task = m_details.tasks.at(k - 1);
            const QString place = QStringLiteral("задача %1").arg(k);
            // A task whose text was refused is told once, for its file.
            if (std::any_of(m_problems.cbegin(), m_problems.cend(),
                            [&place](const LessonProblem &p) { return p.place == place; }))
                continue;
            // Catalogue item k is task k's label; item 0 is the offered count.
            if (content::item(m_state.uslowieL[0], k).trimmed().isEmpty())
                add(kLessonFile, place,
                    QStringLiteral("задачата е в списъка без етикет („label“)"));
            if (task.statement.isEmpty())
                add(kLessonFile, place,
                    QStringLiteral("задачата е сред предлаганите („offeredTasks“), но няма "
                                   "условие („statement“)"));
        }
    }

    void checkCharacters()
    {
        // Every problem found here is filed under the lesson file with the given place.
        auto check = [this](const QString &text, const QString &place) {
            const QString unkept = unkeptCharacters(text);
            if (!unkept.isEmpty()) add(kLessonFile, place, unkeptProblem(unkept));
        };
        // value() gives an empty text for a point without its own text, and an empty text passes.
        for (int i = 1; i <= m_state.planCount(); ++i) {
            check(m_state.planZorvik.at(i), QStringLiteral("точка %1").arg(i));
            check(m_state.podtochki.value(i), QStringLiteral("текстът на точка %1").arg(i));
        }
        for (int i = 1; i < m_state.glosAll.size(); ++i) {
            check(m_state.glosAll.at(i), QStringLiteral("термин %1").arg(i));
            check(m_state.glos.value(i), QStringLiteral("определението на термин %1").arg(i));
        }
        for (int k = 1; k <= int(m_details.tasks.size()); ++k)
            for (const QString &line : m_state.uslowieL[std::size_t(std::min(k, kTaskLists))]) {
                if (k > kTaskLists) break;
                check(line, QStringLiteral("задача %1").arg(k));
            }
        check(m_state.topic(), QStringLiteral("темата"));
    }

    // The folder as given; canonical paths are formed from it where links matter.
    QString m_folder;
    PictureCheck m_pictures;
    LessonState m_state;
    // Filled by loadLesson in run: picture files and descriptions, the task texts and the offered
    // count.
    LoadDetails m_details;
    // Loader problems come first, in the loader's order, and the checks append after them.
    QList<LessonProblem> m_problems;
};

// --- writing a lesson folder

// Makes relative's folders under root as real folders: a link standing where one belongs is
// removed (its target untouched) and a folder made in its place.
bool makeFolders(const QString &root, const QString &relative, QString *why)
{
    // Only the folder part of relative is made: for "texts/point-01.txt" that is texts, which is
    // why newLesson passes "pictures/x" to make the pictures folder.
    QString path = root;
    const QStringList parts = QFileInfo(relative).path().split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        // A file at the top, such as "lesson.json", has "." as its folder part, which adds
        // nothing.
        if (part == QLatin1String(".")) continue;
        path = QDir(path).filePath(part);
        const QFileInfo info(path);
        // Removing the link leaves its target untouched, and the check below then makes a real
        // folder in its place.
        if (info.isSymLink() && !QFile::remove(path)) {
            *why = QStringLiteral("връзката „%1“ не може да бъде махната").arg(path);
            return false;
        }
        // QFileInfo is built again because the link may have just been removed.
        if (!QFileInfo(path).isDir() && !QDir().mkdir(path)) {
            *why = QStringLiteral("папката „%1“ не може да бъде създадена").arg(path);
            return false;
        }
    }
    return true;
}

// Writes a file of the lesson as a new regular file put in place by a rename: a link of that
// name is replaced, never written through.
bool writeLessonFile(const QString &root, const QString &relative, const QByteArray &bytes,
                     QString *why)
{
    // The folders come first, so a linked folder on the way has already been replaced before the
    // file is written.
    if (!makeFolders(root, relative, why)) return false;
    const QString path = QDir(root).filePath(relative);
    if (QFileInfo(path).isSymLink() && !QFile::remove(path)) {
        *why = QStringLiteral("връзката „%1“ не може да бъде махната").arg(path);
        return false;
    }
    QSaveFile out(path);
    // QSaveFile writes a temporary file and renames it over path on commit. With the fallback off
    // it fails when it cannot rename, instead of writing into the existing file.
    out.setDirectWriteFallback(false);
    // When the write is short or the commit fails, the rename never happens and any earlier file
    // keeps its content.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        *why = QStringLiteral("файлът „%1“ не може да бъде записан: %2")
                   .arg(QDir::toNativeSeparators(path), out.errorString());
        return false;
    }
    // Files from the program's own data are read-only; the teacher edits these.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner |
                                    QFileDevice::ReadOwner);
    return true;
}

bool failWith(QString *error, const QString &why)
{
    // The error pointer may be null, and then only false is returned.
    if (error) *error = why;
    return false;
}

QString twoDigits(int n)
{
    // Pads to two digits: 5 gives "05", 12 gives "12", 123 stays "123".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A teacher reads lesson.json from the top: the lesson's name and topic first, then its
// pictures, points, terms and tasks, each field where the carried lessons have it, not in the
// alphabetical order a JSON library would give.
const QStringList kFieldOrder = {
    // the lesson
    QStringLiteral("format"), QStringLiteral("name"), QStringLiteral("topic"),
    QStringLiteral("version"), QStringLiteral("date"), QStringLiteral("tasksWindowCaption"),
    QStringLiteral("pictures"), QStringLiteral("authorsPicture"), QStringLiteral("points"),
    QStringLiteral("terms"), QStringLiteral("offeredTasks"), QStringLiteral("tasks"),
    QStringLiteral("teacherTexts"), QStringLiteral("authorTexts"),
    // a picture, a point, a term, a task, a menu text
    QStringLiteral("number"), QStringLiteral("file"), QStringLiteral("description"),
    QStringLiteral("title"), QStringLiteral("label"), QStringLiteral("level"),
    QStringLiteral("type"), QStringLiteral("guidance"), QStringLiteral("statement"),
    QStringLiteral("solution"), QStringLiteral("menu"), QStringLiteral("text"),
    QStringLiteral("definition"), QStringLiteral("picture"), QStringLiteral("solutionPicture"),
    QStringLiteral("readingTime"), QStringLiteral("recommendedTimeLimit"),
    QStringLiteral("recommendedGuidanceDelay")};

void writeJson(const QJsonValue &value, int depth, QByteArray &out)
{
    // Two blanks a level: at depth 0 the fields are indented by 2 and the closing brace by 0.
    const QByteArray indent(2 * (depth + 1), ' ');
    const QByteArray closing(2 * depth, ' ');
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        QStringList keys = object.keys();
        // Known keys sort by their place in kFieldOrder and unknown ones after all of them;
        // stable_sort keeps the unknown ones in the alphabetical order keys() returns.
        std::stable_sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) {
            const auto rank = [](const QString &key) {
                const qsizetype at = kFieldOrder.indexOf(key);
                return at < 0 ? kFieldOrder.size() : at;
            };
            return rank(a) < rank(b);
        });
        // An empty object or array is written on one line as {} or [].
        if (keys.isEmpty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        for (qsizetype i = 0; i < keys.size(); ++i) {
            out += indent;
            writeJson(keys.at(i), depth + 1, out);
            out += ": ";
            writeJson(object.value(keys.at(i)), depth + 1, out);
            out += i + 1 < keys.size() ? ",\n" : "\n";
        }
        out += closing + "}";
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        if (array.isEmpty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        for (qsizetype i = 0; i < array.size(); ++i) {
            out += indent;
            writeJson(array.at(i), depth + 1, out);
            out += i + 1 < array.size() ? ",\n" : "\n";
        }
        out += closing + "]";
    } else {
        // A string or number written by the library itself, so its escapes stay its own.
        const QByteArray one = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        // The value is wrapped in a one-element array and written compactly, so "a" becomes ["a"],
        // and the outer brackets are cut off.
        out += one.mid(1, one.size() - 2);
    }
}

// The lesson description as the carried lessons are written: two blanks a level, fields in
// reading order, a line end at the end.
QByteArray lessonJson(const QJsonObject &lesson)
{
    QByteArray out;
    writeJson(lesson, 0, out);
    // The document ends with a line end.
    out += '\n';
    return out;
}

} // namespace

QList<LessonProblem> checkLesson(const QString &folder, PictureCheck pictures, LessonState *read)
{
    Checker checker(folder, pictures);
    QList<LessonProblem> problems = checker.run();
    // The state is copied out only when no problem was found; for a lesson with problems *read is
    // left as it was.
    if (read && problems.isEmpty()) *read = checker.state();
    return problems;
}

bool exportLesson(const QString &name, const QString &folder, QString *error)
{
    const std::optional<CarriedLesson> lesson = carried(name);
    // An unknown name is told together with the names of all carried lessons.
    if (!lesson) {
        QStringList names;
        for (const CarriedLesson &each : carriedLessons())
            names << each.name;
        return failWith(error, QStringLiteral("програмата няма урок %1 (има: %2)")
                                   .arg(quoted(name), names.join(QStringLiteral(", "))));
    }
    // A folder that already holds a lesson is never written into.
    if (holdsLesson(folder))
        return failWith(error, QStringLiteral("папката „%1“ вече съдържа урок (%2)")
                                   .arg(QDir::toNativeSeparators(folder), kLessonFile));
    if (!QDir().mkpath(folder))
        return failWith(error, QStringLiteral("папката „%1“ не може да бъде създадена")
                                   .arg(QDir::toNativeSeparators(folder)));
    // Every file under the carried root is copied. Its relative path is what follows the root and
    // its slash, so root + "/texts/a.txt" gives "texts/a.txt".
    QDirIterator files(lesson->root, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = files.next();
        const QString relative = from.mid(lesson->root.size() + 1);
        const FileRead read = readLessonFile(lesson->root, relative, kMaxPictureBytes);
        QString why;
        // The first failing write stops the export, and the files already copied stay in the
        // folder.
        if (!writeLessonFile(folder, relative, read.bytes, &why)) return failWith(error, why);
    }
    return true;
}

bool newLesson(const QString &folder, const QString &name, QString *error)
{
    // The name is checked before anything is written, since it is used in file names.
    if (!isValidLessonName(name))
        return failWith(
            error, QStringLiteral("името %1 не става: %2").arg(quoted(name), lessonNameRule()));
    if (holdsLesson(folder))
        return failWith(error, QStringLiteral("папката „%1“ вече съдържа урок (%2)")
                                   .arg(QDir::toNativeSeparators(folder), kLessonFile));
    // The menu texts come from the default carried lesson, so a new lesson has the same teacher
    // and author menus.
    const LessonState model = builtInLesson();
    QJsonArray teacher;
    QJsonArray authors;
    // Items 0 to 3 are the point, term, statement and solution texts referred to by index in the
    // lesson below.
    QList<QString> texts = {QStringLiteral("texts/point-01.txt"),
                            QStringLiteral("texts/term-01.txt"),
                            QStringLiteral("texts/task-01-statement.txt"),
                            QStringLiteral("texts/task-01-solution.txt")};
    // Nine teacher texts and three author texts, each paired with its menu and each written empty
    // below.
    for (int i = 1; i <= 9; ++i) {
        const QString file = QStringLiteral("texts/teacher-%1.txt").arg(i);
        teacher.append(QJsonObject{{QStringLiteral("menu"), model.teacherMenus.value(i)},
                                   {QStringLiteral("text"), file}});
        texts << file;
    }
    for (int i = 1; i <= 3; ++i) {
        const QString file = QStringLiteral("texts/authors-%1.txt").arg(i);
        authors.append(QJsonObject{{QStringLiteral("menu"), model.authorMenus.value(i)},
                                   {QStringLiteral("text"), file}});
        texts << file;
    }
    // A starter lesson: one point, one term and one offered task, no pictures, and today's date as
    // yyyy/MM/dd.
    const QJsonObject lesson{
        {QStringLiteral("format"), 1},
        {QStringLiteral("name"), name},
        {QStringLiteral("topic"), QStringLiteral("Тема на урока %1").arg(name)},
        {QStringLiteral("version"), QStringLiteral("1.00")},
        {QStringLiteral("date"), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"))},
        {QStringLiteral("tasksWindowCaption"), name + QStringLiteral(" - задачи + речник")},
        {QStringLiteral("pictures"), QJsonArray()},
        {QStringLiteral("points"),
         QJsonArray{QJsonObject{{QStringLiteral("title"), QStringLiteral("1. Първа точка")},
                                {QStringLiteral("text"), texts[0]},
                                {QStringLiteral("picture"), 0},
                                {QStringLiteral("readingTime"), 10}}}},
        {QStringLiteral("terms"),
         QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("първи термин")},
                                {QStringLiteral("definition"), texts[1]},
                                {QStringLiteral("picture"), 0}}}},
        {QStringLiteral("offeredTasks"), 1},
        {QStringLiteral("tasks"),
         QJsonArray{
             QJsonObject{{QStringLiteral("label"), QStringLiteral("01")},
                         {QStringLiteral("level"), 1},
                         {QStringLiteral("type"), QStringLiteral("работа с числа")},
                         {QStringLiteral("guidance"), QStringLiteral("Упътване към задача 1.")},
                         {QStringLiteral("statement"), texts[2]},
                         {QStringLiteral("solution"), texts[3]},
                         {QStringLiteral("picture"), 0},
                         {QStringLiteral("solutionPicture"), 0},
                         {QStringLiteral("recommendedTimeLimit"), 60},
                         {QStringLiteral("recommendedGuidanceDelay"), 20}}}},
        {QStringLiteral("teacherTexts"), teacher},
        {QStringLiteral("authorTexts"), authors},
    };
    if (!QDir().mkpath(folder))
        return failWith(error, QStringLiteral("папката „%1“ не може да бъде създадена")
                                   .arg(QDir::toNativeSeparators(folder)));
    QString why;
    // lesson.json is written first, then the pictures folder is made; "x" only gives makeFolders a
    // file part to drop.
    if (!writeLessonFile(folder, kLessonFile, lessonJson(lesson), &why) ||
        !makeFolders(folder, QStringLiteral("pictures/x"), &why))
        return failWith(error, why);
    for (const QString &file : texts)
        if (!writeLessonFile(folder, file, QByteArray(), &why)) return failWith(error, why);
    return true;
}

bool convertLesson(const QString &folder, QString *error)
{
    // A folder that already holds a lesson.json is left alone.
    if (holdsLesson(folder))
        return failWith(error, QStringLiteral("папката „%1“ вече съдържа урок (%2)")
                                   .arg(QDir::toNativeSeparators(folder), kLessonFile));
    // The stores file is read with the same limit as a lesson file, and any fault is told with its
    // Bulgarian text.
    const FileRead read = readLessonFile(folder, kStoresFile, kMaxLessonFileBytes);
    if (read.fault != FileFault::None)
        return failWith(error, kStoresFile + QStringLiteral(": ") +
                                   faultText(read.fault, kMaxLessonFileBytes));
    QJsonParseError parse;
    // A parse that succeeds but is not an object gives an empty object, and every list below is
    // then empty.
    const QJsonObject s = QJsonDocument::fromJson(read.bytes, &parse).object();
    if (parse.error != QJsonParseError::NoError)
        return failWith(error, kStoresFile + QStringLiteral(": записът не е правилен JSON"));
    // A store that is missing, or is not an array, gives an empty list; entries that are not
    // strings give empty strings.
    auto list = [&s](const QString &store) {
        QStringList out;
        for (const QJsonValue &v : s.value(store).toArray())
            out << v.toString();
        return out;
    };
    // Blanks are trimmed, and a text that is not a number gives 0.
    auto num = [](const QString &text) { return text.trimmed().toInt(); };
    auto exists = [&folder](const QString &relative) {
        return QFileInfo(QDir(folder).filePath(relative)).isFile();
    };
    const QJsonObject descriptions = s.value(QStringLiteral("Grafika_Opisanie")).toObject();
    QJsonArray pictures;
    // For each picture number the .gif is tried before the .jpg, and the break keeps one file per
    // number: with G07.gif and G07.jpg both present only G07.gif is listed.
    for (int n = 1; n <= kLastPicture; ++n)
        for (const QString &ending : {QStringLiteral(".gif"), QStringLiteral(".jpg")}) {
            const QString file = QStringLiteral("pictures/G") + twoDigits(n) + ending;
            if (!exists(file)) continue;
            pictures.append(
                QJsonObject{{QStringLiteral("number"), n},
                            {QStringLiteral("file"), file},
                            {QStringLiteral("description"),
                             descriptions.value(QStringLiteral("G") + twoDigits(n)).toString()}});
            break;
        }
    const QStringList plan = list(QStringLiteral("Plan_Zorvik(0)"));
    QJsonArray points;
    // Plan item 0 is the topic, so points start at 1. Each title drops the first four characters
    // of its plan line: "01. Start" gives "Start".
    for (int i = 1; i < plan.size(); ++i)
        points.append(QJsonObject{
            {QStringLiteral("title"), plan.at(i).mid(4)},
            {QStringLiteral("text"),
             QStringLiteral("texts/Podtochki_") + twoDigits(i) + QStringLiteral(".txt")},
            {QStringLiteral("picture"), num(list(QStringLiteral("Spi_GR(3)")).value(i))},
            {QStringLiteral("readingTime"), num(list(QStringLiteral("Wremena(2)")).value(i))}});
    const QStringList names = list(QStringLiteral("glos_All(0)"));
    QJsonArray terms;
    for (int i = 1; i < names.size(); ++i)
        terms.append(QJsonObject{
            {QStringLiteral("name"), names.at(i)},
            {QStringLiteral("definition"),
             QStringLiteral("texts/Glos_") + twoDigits(i) + QStringLiteral(".txt")},
            {QStringLiteral("picture"), num(list(QStringLiteral("Spi_GR(0)")).value(i))}});
    const QStringList catalogue = list(QStringLiteral("Uslowie_L(0)"));
    QJsonArray tasks;
    QString why;
    // Catalogue item 0 is the offered count, and tasks beyond kMaxTasks are dropped even when the
    // catalogue lists more.
    for (int k = 1; k < catalogue.size() && k <= kMaxTasks; ++k) {
        QJsonObject task{
            {QStringLiteral("label"), catalogue.at(k)},
            {QStringLiteral("level"),
             list(QStringLiteral("Wremena(4)")).value(k).trimmed().toDouble()},
            {QStringLiteral("type"), list(QStringLiteral("Wremena(6)")).value(k)},
            {QStringLiteral("picture"), num(list(QStringLiteral("Spi_GR(1)")).value(k))},
            {QStringLiteral("solutionPicture"), num(list(QStringLiteral("Spi_GR(2)")).value(k))}};
        const QStringList lines =
            k <= kTaskLists ? list(QStringLiteral("Uslowie_L(%1)").arg(k)) : QStringList();
        if (!lines.isEmpty()) {
            const int first = num(list(QStringLiteral("Redowe_L(1)")).value(k));
            const int solution = num(list(QStringLiteral("Redowe_L(2)")).value(k));
            QStringList statement = lines.mid(first, solution - first);
            // Empty lines at the end of the statement are dropped so its file does not end in
            // blank lines.
            while (!statement.isEmpty() && statement.last().isEmpty())
                statement.removeLast();
            const QString statementFile =
                QStringLiteral("texts/task-%1-statement.txt").arg(twoDigits(k));
            const QString solutionFile =
                QStringLiteral("texts/task-%1-solution.txt").arg(twoDigits(k));
            task.insert(QStringLiteral("guidance"), lines.value(0));
            task.insert(QStringLiteral("statement"), statementFile);
            task.insert(QStringLiteral("solution"), solutionFile);
            // Both texts are written as UTF-8 with a line end after the last line.
            if (!writeLessonFile(folder, statementFile, (statement.join(u'\n') + u'\n').toUtf8(),
                                 &why) ||
                !writeLessonFile(folder, solutionFile,
                                 (lines.mid(solution).join(u'\n') + u'\n').toUtf8(), &why))
                return failWith(error, why);
        }
        tasks.append(task);
    }
    // Menus are numbered from 1 in the file names, so the first teacher menu pairs with
    // Dopyln_M_1.
    auto menuTexts = [&](const QStringList &menus, const QString &pattern) {
        QJsonArray out;
        for (int i = 1; i <= int(menus.size()); ++i)
            out.append(QJsonObject{{QStringLiteral("menu"), menus.at(i - 1)},
                                   {QStringLiteral("text"), pattern.arg(i)}});
        return out;
    };
    // Menus come from the default carried lesson; mid(1) drops item 0, which is not a menu.
    const LessonState model = builtInLesson();
    const QStringList version = list(QStringLiteral("List_Ur(3)"));
    // The version is stored in hundredths: item 3 of List_Ur(3) holding 105 gives "1.05".
    QJsonObject lesson{
        {QStringLiteral("format"), 1},
        {QStringLiteral("name"), list(QStringLiteral("Spi_GR(2)")).value(0)},
        {QStringLiteral("topic"), plan.value(0)},
        {QStringLiteral("version"), QString::number(num(version.value(3)) / 100.0, 'f', 2)},
        {QStringLiteral("date"), version.value(10)},
        {QStringLiteral("pictures"), pictures},
        {QStringLiteral("points"), points},
        {QStringLiteral("terms"), terms},
        {QStringLiteral("offeredTasks"), num(catalogue.value(0))},
        {QStringLiteral("tasks"), tasks},
        {QStringLiteral("teacherTexts"),
         menuTexts(model.teacherMenus.mid(1), QStringLiteral("texts/Dopyln_M_%1.txt"))},
        {QStringLiteral("authorTexts"),
         menuTexts(model.authorMenus.mid(1), QStringLiteral("texts/Reklama_Par_%1.txt"))},
    };
    // Both endings are tried, and insert replaces an earlier value, so when W2.gif and W2.jpg both
    // exist the .jpg is the one recorded.
    for (const QString &ending : {QStringLiteral(".gif"), QStringLiteral(".jpg")})
        if (exists(QStringLiteral("pictures/W2") + ending))
            lesson.insert(
                QStringLiteral("authorsPicture"),
                QJsonObject{{QStringLiteral("file"), QStringLiteral("pictures/W2") + ending},
                            {QStringLiteral("description"),
                             descriptions.value(QStringLiteral("W2")).toString()}});
    // lesson.json is written last, after every task text, so a failure on the way leaves the
    // folder without it and holdsLesson still false.
    if (!writeLessonFile(folder, kLessonFile, lessonJson(lesson), &why))
        return failWith(error, why);
    return true;
}

} // namespace zorvik::content
