#include "lessonfolder.h"

#include "picture.h"
#include "ui/cp1251.h"
#include "ui/crlf.h"
#include "ui/numtext.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QResource>
#include <QSet>
#include <QStringDecoder>

#include <optional>

// The resource initialiser lives in the global namespace.
static void initLessonResources()
{
    Q_INIT_RESOURCE(lesson);
}

namespace zorvik::content {
namespace {

// The numbered pictures a lesson can have (Grafika_G(1..18)).
constexpr int kLastPicture = 18;
// Plan entries the lesson's texts and reading times have room for.
constexpr int kMaxPlanEntries = 23;
// Task text lists (Uslowie_L(1..31)).
constexpr int kTaskLists = 31;
// Terms with a definition store (Glos(1..23)).
constexpr int kMaxTerms = 23;

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString podtochkiFile(int i)
{
    return QStringLiteral("Podtochki_") + twoDigits(i) + QStringLiteral(".txt");
}
QString dopylnFile(int i)
{
    return QStringLiteral("Dopyln_M_%1.txt").arg(i);
}
QString reklamaFile(int i)
{
    return QStringLiteral("Reklama_Par_%1.txt").arg(i);
}
QString glosFile(int i)
{
    return QStringLiteral("Glos_") + twoDigits(i) + QStringLiteral(".txt");
}
QString pictureStem(int n)
{
    return QStringLiteral("G") + twoDigits(n);
}
const QStringList kPictureEndings = {QStringLiteral(".gif"), QStringLiteral(".jpg")};

// Every text file a lesson reads, under texts/.
QStringList textFiles()
{
    QStringList names;
    for (int i = 1; i <= kMaxPlanEntries; ++i)
        names << podtochkiFile(i);
    for (int i = 1; i <= 9; ++i)
        names << dopylnFile(i);
    for (int i = 1; i <= 3; ++i)
        names << reklamaFile(i);
    for (int i = 1; i <= kMaxTerms; ++i)
        names << glosFile(i);
    return names;
}

QString joined(const QString &root, const QString &relative)
{
    return root.endsWith(u'/') ? root + relative : root + u'/' + relative;
}

// The bytes of a file, or nothing when it cannot be read. The built-in data is read in place:
// its files are stored uncompressed.
std::optional<QByteArray> fileBytes(const QString &path)
{
    if (path.startsWith(u':')) {
        const QResource resource(path);
        if (!resource.isValid()) return std::nullopt;
        return resource.uncompressedData();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

// A stored text: UTF-8, its last line break dropped, every line break CR LF.
QString readText(const QString &root, const QString &name)
{
    const std::optional<QByteArray> bytes =
        fileBytes(joined(root, QStringLiteral("texts/") + name));
    if (!bytes) return QString();
    QString text = QString::fromUtf8(*bytes);
    if (text.endsWith(u'\n')) text.chop(1);
    if (text.endsWith(u'\r')) text.chop(1);
    return ui::toCrLf(text);
}

QStringList list(const QJsonObject &stores, const QString &name)
{
    QStringList out;
    const QJsonArray items = stores.value(name).toArray();
    out.reserve(items.size());
    for (const QJsonValue &v : items)
        out.append(v.toString());
    return out;
}

// The file of a picture under root/pictures, or nothing.
QString pictureFile(const QString &root, const QString &stem)
{
    for (const QString &ending : kPictureEndings) {
        const QString path = joined(root, QStringLiteral("pictures/") + stem + ending);
        if (QFile::exists(path)) return path;
    }
    return QString();
}

// A stored picture with its description (the stores' "Grafika_Opisanie", by file stem).
Picture picture(const QString &root, const QString &stem, const QJsonObject &descriptions)
{
    const QString path = pictureFile(root, stem);
    if (path.isEmpty()) return nullptr;
    return std::make_shared<const PictureData>(path, descriptions.value(stem).toString());
}

QJsonObject storesOf(const QString &root)
{
    const std::optional<QByteArray> bytes = fileBytes(joined(root, kStoresFile));
    if (!bytes) return QJsonObject();
    return QJsonDocument::fromJson(*bytes).object();
}

} // namespace

bool holdsLesson(const QString &folder)
{
    return QFileInfo(QDir(folder).filePath(kStoresFile)).isFile();
}

LessonState readLesson(const QString &root)
{
    LessonState s;
    const QJsonObject stores = storesOf(root);

    s.planZorvik = list(stores, QStringLiteral("Plan_Zorvik(0)"));
    for (int k = 0; k < 4; ++k)
        s.spiGr[k] = list(stores, QStringLiteral("Spi_GR(%1)").arg(k));
    for (int k : {0, 1, 2, 4, 6})
        s.wremena[k] = list(stores, QStringLiteral("Wremena(%1)").arg(k));
    s.listUr1 = list(stores, QStringLiteral("List_Ur(1)"));
    s.listUr3 = list(stores, QStringLiteral("List_Ur(3)"));
    s.switchList = list(stores, QStringLiteral("Switch_List"));
    for (int k = 0; k < 32; ++k)
        s.uslowieL[k] = list(stores, QStringLiteral("Uslowie_L(%1)").arg(k));
    for (int k = 0; k < 3; ++k)
        s.redoweL[k] = list(stores, QStringLiteral("Redowe_L(%1)").arg(k));
    s.glosAll = list(stores, QStringLiteral("glos_All(0)"));
    s.appearanceList = list(stores, QStringLiteral("Appearance_List"));

    s.podtochki.fill(QString(), kMaxPlanEntries + 1);
    for (int i = 1; i <= kMaxPlanEntries; ++i)
        s.podtochki[i] = readText(root, podtochkiFile(i));
    s.dopylnM.fill(QString(), 10);
    for (int i = 1; i <= 9; ++i)
        s.dopylnM[i] = readText(root, dopylnFile(i));
    s.reklamaPar.fill(QString(), 4);
    for (int i = 1; i <= 3; ++i)
        s.reklamaPar[i] = readText(root, reklamaFile(i));
    // A definition store without a term holds the placeholder "Text1".
    s.glos.fill(QStringLiteral("Text1"), kMaxTerms + 1);
    for (int i = 1; i <= kMaxTerms; ++i) {
        const QString text = readText(root, glosFile(i));
        if (!text.isEmpty()) s.glos[i] = text;
    }

    const QJsonObject descriptions = stores.value(QStringLiteral("Grafika_Opisanie")).toObject();
    for (int n = 1; n <= kLastPicture; ++n)
        s.grafikaG[n] = picture(root, pictureStem(n), descriptions);
    s.grafikaW[2] = picture(root, QStringLiteral("W2"), descriptions);

    s.listUn3.fill(QString(), 98);
    return s;
}

LessonState builtInLesson()
{
    initLessonResources();
    return readLesson(kBuiltInRoot);
}

LessonState lessonOfFolder(const QString &folder)
{
    return holdsLesson(folder) ? readLesson(folder) : builtInLesson();
}

QString LessonProblem::toString() const
{
    QString place = file;
    if (line > 0) place += QStringLiteral(", ред %1").arg(line);
    if (!store.isEmpty()) place += QStringLiteral(", ") + store;
    if (item >= 0) place += QStringLiteral(", елемент %1").arg(item);
    return place + QStringLiteral(": ") + text;
}

namespace {

// The shape of every store: its item count (lower and upper bound).
struct StoreShape
{
    QString name;
    int least;
    int most;
};

QList<StoreShape> storeShapes()
{
    QList<StoreShape> shapes = {
        {QStringLiteral("Plan_Zorvik(0)"), 2, kMaxPlanEntries + 1},
        {QStringLiteral("Wremena(0)"), 40, 40},
        {QStringLiteral("Wremena(1)"), 40, 40},
        {QStringLiteral("Wremena(2)"), 24, 24},
        {QStringLiteral("Wremena(4)"), 36, 36},
        {QStringLiteral("Wremena(6)"), 36, 36},
        {QStringLiteral("Uslowie_L(0)"), 36, 36},
        {QStringLiteral("glos_All(0)"), 1, kMaxTerms + 1},
        {QStringLiteral("List_Ur(1)"), 6, 6},
        {QStringLiteral("List_Ur(3)"), 15, 15},
        {QStringLiteral("Switch_List"), 1, 41},
        {QStringLiteral("Appearance_List"), 19, 19},
    };
    for (int k = 0; k < 4; ++k)
        shapes.append({QStringLiteral("Spi_GR(%1)").arg(k), 36, 36});
    for (int k = 0; k < 3; ++k)
        shapes.append({QStringLiteral("Redowe_L(%1)").arg(k), 40, 40});
    for (int k = 1; k <= kTaskLists; ++k)
        shapes.append({QStringLiteral("Uslowie_L(%1)").arg(k), 0, 1000});
    return shapes;
}

QString quoted(const QString &text)
{
    return QStringLiteral("„") + text + QStringLiteral("“");
}

// The characters of a text that a Windows-1251 file can keep neither as a byte nor in the
// lesson's own notation, each once.
QString unkeptCharacters(const QString &text)
{
    QString unkept;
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
    for (const char32_t c : unkept.toUcs4())
        each << quoted(QString::fromUcs4(&c, 1)) +
                    QStringLiteral(" (U+%1)").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    return (each.size() == 1 ? QStringLiteral("знакът ") : QStringLiteral("знаците ")) +
           each.join(QStringLiteral(", ")) +
           QStringLiteral(" не може да се запише във файловете на урока (Windows-1251)");
}

class Checker
{
  public:
    explicit Checker(const QString &folder) : m_dir(folder) {}

    QList<LessonProblem> run()
    {
        if (!m_dir.exists()) {
            add(QString(), QStringLiteral("няма такава папка"));
            return m_problems;
        }
        if (!readStores()) return m_problems;
        checkShapes();
        checkTextFiles();
        checkPictureFiles();
        m_state = readLesson(m_dir.path());
        checkItemZero();
        checkPlan();
        checkPictureNumbers();
        checkTasks();
        checkTerms();
        return m_problems;
    }

  private:
    void add(const QString &file, const QString &text, int line = 0)
    {
        m_problems.append({file, line, QString(), -1, text});
    }
    void addItem(const QString &store, int item, const QString &text)
    {
        m_problems.append({kStoresFile, 0, store, item, text});
    }

    bool readStores()
    {
        QFile file(m_dir.filePath(kStoresFile));
        if (!file.exists()) {
            add(kStoresFile, QStringLiteral("файлът липсва: папката не съдържа урок"));
            return false;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            add(kStoresFile, QStringLiteral("файлът не може да бъде прочетен"));
            return false;
        }
        const QByteArray bytes = file.readAll();
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError) {
            const int line = int(bytes.left(error.offset).count('\n')) + 1;
            add(kStoresFile,
                QStringLiteral("записът не е правилен JSON (липсваща запетая, кавичка или скоба)"),
                line);
            return false;
        }
        if (!doc.isObject()) {
            add(kStoresFile, QStringLiteral("файлът трябва да е един обект { \"име\": [...] }"), 1);
            return false;
        }
        m_stores = doc.object();
        return true;
    }

    void checkShapes()
    {
        for (const StoreShape &shape : storeShapes()) {
            const QJsonValue value = m_stores.value(shape.name);
            if (!value.isArray()) {
                addItem(shape.name, -1,
                        value.isUndefined()
                            ? QStringLiteral("хранилището липсва")
                            : QStringLiteral("хранилището трябва да е списък [...]"));
                continue;
            }
            const QJsonArray items = value.toArray();
            const int count = int(items.size());
            if (count < shape.least || count > shape.most) {
                const QString wanted =
                    shape.least == shape.most
                        ? QString::number(shape.least)
                        : QStringLiteral("от %1 до %2").arg(shape.least).arg(shape.most);
                addItem(
                    shape.name, -1,
                    QStringLiteral("има %1 елемента, а трябва да има %2").arg(count).arg(wanted));
            }
            for (int i = 0; i < count; ++i) {
                if (!items.at(i).isString()) {
                    addItem(shape.name, i, QStringLiteral("елементът трябва да е текст в кавички"));
                    continue;
                }
                const QString unkept = unkeptCharacters(items.at(i).toString());
                if (!unkept.isEmpty()) addItem(shape.name, i, unkeptProblem(unkept));
            }
        }
    }

    void checkTextFiles()
    {
        const QStringList known = textFiles();
        const QDir texts(m_dir.filePath(QStringLiteral("texts")));
        for (const QString &name : texts.entryList(QDir::Files, QDir::Name)) {
            const QString file = QStringLiteral("texts/") + name;
            if (!known.contains(name)) {
                add(file, QStringLiteral("урокът не чете файл с това име"));
                continue;
            }
            QFile text(texts.filePath(name));
            if (!text.open(QIODevice::ReadOnly)) {
                add(file, QStringLiteral("файлът не може да бъде прочетен"));
                continue;
            }
            const QList<QByteArray> lines = text.readAll().split('\n');
            for (int n = 0; n < lines.size(); ++n) {
                QStringDecoder utf8(QStringDecoder::Utf8);
                const QString line = utf8.decode(lines.at(n));
                if (utf8.hasError()) {
                    add(file, QStringLiteral("редът не е текст в UTF-8"), n + 1);
                    continue;
                }
                const QString unkept = unkeptCharacters(line);
                if (!unkept.isEmpty()) add(file, unkeptProblem(unkept), n + 1);
            }
        }
    }

    void checkPictureFiles()
    {
        QStringList known;
        for (int n = 1; n <= kLastPicture; ++n)
            for (const QString &ending : kPictureEndings)
                known << pictureStem(n) + ending;
        for (const QString &ending : kPictureEndings)
            known << QStringLiteral("W2") + ending;
        const QDir pictures(m_dir.filePath(QStringLiteral("pictures")));
        QSet<QString> stems;
        for (const QString &name : pictures.entryList(QDir::Files, QDir::Name)) {
            const QString file = QStringLiteral("pictures/") + name;
            if (!known.contains(name)) {
                add(file, QStringLiteral("урокът не чете картина с това име (G01.gif до G18.gif "
                                         "или .jpg, W2.gif или .jpg)"));
                continue;
            }
            const QString stem = QFileInfo(name).completeBaseName();
            if (stems.contains(stem))
                add(file, QStringLiteral("картина %1 е дадена два пъти (.gif и .jpg); урокът "
                                         "показва .gif")
                              .arg(stem));
            stems.insert(stem);
            QImageReader reader(pictures.filePath(name));
            if (!reader.canRead())
                add(file, QStringLiteral("файлът не е картина GIF или JPEG, която урокът може да "
                                         "покаже"));
        }
    }

    void checkItemZero()
    {
        const QString name = m_state.lessonName();
        static const QRegularExpression kName(QStringLiteral("^[A-Za-z0-9_-]{1,15}$"));
        if (!kName.match(name).hasMatch())
            addItem(QStringLiteral("Spi_GR(2)"), 0,
                    QStringLiteral("името на урока %1 трябва да е от 1 до 15 латински букви, "
                                   "цифри, „_“ или „-“: то именува файла с настройката и "
                                   "записаните задачи")
                        .arg(quoted(name)));
        if (content::item(m_state.planZorvik, 0).trimmed().isEmpty())
            addItem(QStringLiteral("Plan_Zorvik(0)"), 0,
                    QStringLiteral("темата на урока е празна"));

        const QString shownText = content::item(m_state.uslowieL[0], 0);
        const int most = std::min(m_state.catalogueSize(), kTaskLists);
        static const QRegularExpression kWhole(QStringLiteral("^\\s*\\d+\\s*$"));
        const qint64 shown = ui::leadingTruncated(shownText);
        if (!kWhole.match(shownText).hasMatch() || shown > most)
            addItem(QStringLiteral("Uslowie_L(0)"), 0,
                    QStringLiteral("броят на задачите в списъка %1 трябва да е цяло число от 0 "
                                   "до %2")
                        .arg(quoted(shownText))
                        .arg(most));
        else
            m_offered = int(shown);
    }

    void checkPlan()
    {
        const int count = m_state.planCount();
        static const QRegularExpression kEntry(QStringLiteral("^\\d{3} "));
        QString previous;
        for (int i = 1; i <= std::min(count, kMaxPlanEntries); ++i) {
            const QString entry = m_state.planZorvik.at(i);
            if (!kEntry.match(entry).hasMatch())
                addItem(QStringLiteral("Plan_Zorvik(0)"), i,
                        QStringLiteral("точката трябва да започва с трицифрен код и интервал, "
                                       "например „00%1 %1. …“")
                            .arg(i));
            else if (entry.size() < 7)
                addItem(QStringLiteral("Plan_Zorvik(0)"), i,
                        QStringLiteral("точката е по-къса от 7 знака и няма да се покаже"));
            else if (!previous.isEmpty() && entry.left(3) <= previous)
                addItem(QStringLiteral("Plan_Zorvik(0)"), i,
                        QStringLiteral("кодът %1 трябва да е по-голям от кода на предишната "
                                       "точка (%2)")
                            .arg(entry.left(3), previous));
            if (kEntry.match(entry).hasMatch()) previous = entry.left(3);

            if (m_state.podtochki.value(i).trimmed().isEmpty())
                add(QStringLiteral("texts/") + podtochkiFile(i),
                    QStringLiteral("липсва текстът на точка %1 от плана").arg(i));
            const QString time = content::item(m_state.wremena[2], i);
            static const QRegularExpression kSeconds(QStringLiteral("^\\s*[1-9]\\d*\\s*$"));
            if (!kSeconds.match(time).hasMatch())
                addItem(QStringLiteral("Wremena(2)"), i,
                        QStringLiteral("времето за четене на точка %1 трябва да е цяло число "
                                       "секунди, поне 1")
                            .arg(i));
        }
    }

    // A picture number of a store: a whole number, 0 for none, otherwise a picture that exists.
    void checkPictureNumber(const QString &store, int item, const QString &text)
    {
        static const QRegularExpression kNumber(QStringLiteral("^\\s*\\d+\\s*$"));
        if (!kNumber.match(text).hasMatch()) {
            addItem(store, item,
                    QStringLiteral("%1 не е номер на картина (0 е без картина)").arg(quoted(text)));
            return;
        }
        const qint64 n = ui::leadingTruncated(text);
        if (n == 0) return;
        if (n > kLastPicture)
            addItem(store, item,
                    QStringLiteral("няма картина %1: картините са с номера от 1 до %2")
                        .arg(n)
                        .arg(kLastPicture));
        else if (!m_state.grafikaG[std::size_t(n)])
            addItem(store, item,
                    QStringLiteral("липсва картина %1 (pictures/%2.gif или .jpg)")
                        .arg(n)
                        .arg(pictureStem(int(n))));
    }

    void checkPictureNumbers()
    {
        // Spi_GR(3): the topic and the plan entries; (0): the terms; (1), (2): the tasks.
        for (int i = 0; i <= m_state.planCount() && i < 36; ++i)
            checkPictureNumber(QStringLiteral("Spi_GR(3)"), i, content::item(m_state.spiGr[3], i));
        for (int i = 1; i < int(m_state.glosAll.size()) && i < 36; ++i)
            checkPictureNumber(QStringLiteral("Spi_GR(0)"), i, content::item(m_state.spiGr[0], i));
        for (int k = 1; k <= m_offered; ++k)
            for (int g : {1, 2})
                checkPictureNumber(QStringLiteral("Spi_GR(%1)").arg(g), k,
                                   content::item(m_state.spiGr[std::size_t(g)], k));
    }

    void checkTasks()
    {
        static const QRegularExpression kLine(QStringLiteral("^\\s*\\d+\\s*$"));
        for (int k = 1; k <= m_offered; ++k) {
            const QString store = QStringLiteral("Uslowie_L(%1)").arg(k);
            const QStringList &lines = m_state.uslowieL[std::size_t(k)];
            if (content::item(m_state.uslowieL[0], k).trimmed().isEmpty())
                addItem(QStringLiteral("Uslowie_L(0)"), k,
                        QStringLiteral("задача %1 е в списъка без етикет").arg(k));
            const QString firstText = content::item(m_state.redoweL[1], k);
            const QString solutionText = content::item(m_state.redoweL[2], k);
            if (!kLine.match(firstText).hasMatch() || !kLine.match(solutionText).hasMatch()) {
                addItem(
                    QStringLiteral("Redowe_L(%1)").arg(kLine.match(firstText).hasMatch() ? 2 : 1),
                    k, QStringLiteral("номерът на ред на задача %1 трябва да е цяло число").arg(k));
                continue;
            }
            const qint64 first = ui::leadingTruncated(firstText);
            const qint64 solution = ui::leadingTruncated(solutionText);
            if (first < 2 || solution <= first) {
                addItem(QStringLiteral("Redowe_L(1)"), k,
                        QStringLiteral("условието на задача %1 трябва да започва от ред 2 или по-"
                                       "късно и да свършва преди решението (ред %2 в Redowe_L(2))")
                            .arg(k)
                            .arg(solution));
                continue;
            }
            bool statement = false;
            for (qint64 i = first; i < solution && i < lines.size(); ++i)
                statement = statement || !lines.at(i).trimmed().isEmpty();
            bool solved = false;
            for (qint64 i = solution; i < lines.size(); ++i)
                solved = solved || !lines.at(i).trimmed().isEmpty();
            // A question for discussion has no solution; a task with neither is empty.
            if (!statement && !solved)
                addItem(store, -1,
                        QStringLiteral("задача %1 е в списъка, но няма нито условие, нито "
                                       "решение")
                            .arg(k));
            else if (!statement)
                addItem(store, -1,
                        QStringLiteral("задача %1 няма условие (редове %2 до %3)")
                            .arg(k)
                            .arg(first)
                            .arg(solution - 1));
        }
    }

    void checkTerms()
    {
        for (int i = 1; i < int(m_state.glosAll.size()) && i <= kMaxTerms; ++i) {
            const QString term = m_state.glosAll.at(i);
            if (term.trimmed().isEmpty())
                addItem(QStringLiteral("glos_All(0)"), i, QStringLiteral("терминът е празен"));
            if (m_state.glos.value(i) == QLatin1String("Text1"))
                add(QStringLiteral("texts/") + glosFile(i),
                    QStringLiteral("липсва определението на термина %1").arg(quoted(term)));
        }
    }

    QDir m_dir;
    QJsonObject m_stores;
    LessonState m_state;
    int m_offered = 0;
    QList<LessonProblem> m_problems;
};

} // namespace

QList<LessonProblem> checkLesson(const QString &folder)
{
    return Checker(folder).run();
}

bool exportBuiltInLesson(const QString &folder, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error) *error = why;
        return false;
    };
    if (holdsLesson(folder))
        return fail(QStringLiteral("папката „%1“ вече съдържа урок (%2)")
                        .arg(QDir::toNativeSeparators(folder), kStoresFile));
    initLessonResources();
    const QDir root(folder);
    QDirIterator files(kBuiltInRoot, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = files.next();
        const QString relative = from.mid(kBuiltInRoot.size() + 1);
        const QString to = root.filePath(relative);
        if (!QDir().mkpath(QFileInfo(to).path()))
            return fail(QStringLiteral("папката „%1“ не може да бъде създадена")
                            .arg(QDir::toNativeSeparators(QFileInfo(to).path())));
        const std::optional<QByteArray> bytes = fileBytes(from);
        QFile out(to);
        if (!bytes || !out.open(QIODevice::WriteOnly) || out.write(*bytes) != bytes->size() ||
            !out.flush())
            return fail(QStringLiteral("файлът „%1“ не може да бъде записан: %2")
                            .arg(QDir::toNativeSeparators(to), out.errorString()));
        // Files from the program's own data are read-only; the teacher edits these.
        out.setPermissions(out.permissions() | QFileDevice::WriteOwner);
    }
    return true;
}

} // namespace zorvik::content
