/*
 * Builds a LessonState from a lesson folder's lesson.json, its text files and its pictures, and
 * collects every problem it meets instead of stopping at the first one. loadLesson hands the root
 * to a Loader, whose load() reads and parses the JSON and then runs the readers in a fixed order.
 * Pictures come first, so that the picture numbers named later by points, terms and tasks can be
 * checked against the list. Each reader fills its stores with an item-0 label, one entry per
 * lesson item, then padding up to the store's fixed size. Problems go to the caller's list when
 * one is given, and read details go to the caller's LoadDetails or to the loader's own.
 */
#include "lessonload.h"

#include "core/crlf.h"
#include "lessonfile.h"
#include "picture.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QStringDecoder>

#include <cmath>
#include <functional>

namespace zorvik::content {

// Turns a text file's bytes into the stored form. At most one trailing line end (LF, CR or CR LF)
// is dropped, and the rest goes through ui::toCrLf. For example, "a\nb\r\n" loses "\n" and then
// "\r", leaving "a\nb". A text ending "a\n\n" keeps one of its newlines.
QString storedText(const QByteArray &utf8)
{
    QString text = QString::fromUtf8(utf8);
    if (text.endsWith(u'\n')) text.chop(1);
    if (text.endsWith(u'\r')) text.chop(1);
    return ui::toCrLf(text);
}

// Lays out a task's store: guidance at index 0, an empty line at 1, and the statement from 2,
// padded with empty lines to 11 entries, followed by the solution. solutionStart receives the
// index where the solution begins. A 3-line statement pads to 11, so solutionStart is 11. A
// 12-line statement gives 14 entries, so solutionStart is 14.
QStringList taskLines(const TaskText &task, qint64 *solutionStart)
{
    QStringList lines{task.guidance, QString()};
    lines += task.statement;
    // Nine lines of statement at least, as the lesson's tasks have always had.
    while (lines.size() < 11)
        lines.append(QString());
    *solutionStart = lines.size();
    lines += task.solution;
    return lines;
}

namespace {

// The stores' item-0 labels and service lists, as the lesson has always carried them.
const QString kPlanPictureLabel = QStringLiteral("0");
const QString kTermPictureLabel = QStringLiteral(" речник");
const QString kTaskPictureLabel = QStringLiteral("задача");
const QString kReadingLabel = QStringLiteral(" Време за разглеждане на точка от урока");
const QString kTimesLabel = QStringLiteral(" В");
const QString kLevelsLabel = QStringLiteral("0 564");
const QString kTypesLabel = QStringLiteral("0-р");
const QString kTermsLabel = QStringLiteral("В слсане");
const QStringList kLineStoreLabels = {QStringLiteral("В"), QStringLiteral("В "),
                                      QStringLiteral("В ")};
const QStringList kListUr1 = {
    QStringLiteral("01 кой термин е избрал,02 Коя задача е избрал, 03 време на задачата"),
    QStringLiteral("0"),
    QStringLiteral("0"),
    QStringLiteral("0"),
    QStringLiteral("12"),
    QStringLiteral("0")};
const QStringList kAppearance = {QStringLiteral("всичко това е за управление на цветове"),
                                 QStringLiteral("Times New Roman"),
                                 QStringLiteral("12"),
                                 QStringLiteral("128"),
                                 QStringLiteral("128"),
                                 QStringLiteral("0"),
                                 QStringLiteral("0"),
                                 QStringLiteral("32768"),
                                 QStringLiteral("0"),
                                 QStringLiteral("128"),
                                 QStringLiteral("0"),
                                 QStringLiteral("8"),
                                 QStringLiteral("8"),
                                 QStringLiteral("0"),
                                 QStringLiteral("0"),
                                 QStringLiteral("192"),
                                 QStringLiteral("192"),
                                 QStringLiteral("0"),
                                 QStringLiteral("0")};

// The switch list before a configuration is read: switch 2 and switches 27-30, 32-38 carry
// "1 - няма", the others "0 - ".
QStringList initialSwitches()
{
    QStringList list{QStringLiteral("Превключватели на урока")};
    for (int n = 1; n <= 38; ++n) {
        // Gives 39 entries: the title plus switches 1 to 38. Switch 31 is off, because the range
        // test starts again at 32.
        const bool on = n == 2 || (n >= 27 && n <= 30) || n >= 32;
        list.append(on ? QStringLiteral("1 - няма") : QStringLiteral("0 - "));
    }
    return list;
}

// Up to 15 significant digits in 'g' form, so 2.0 is written "2" and 1.5 is written "1.5".
QString number(double value)
{
    return QString::number(value, 'g', 15);
}

// Appends filler(index) until the list reaches size; filler gets the index the new entry will
// take. A list already at or beyond size is left as it is and never cut.
void pad(QStringList &list, qsizetype size, const std::function<QString(qsizetype)> &filler)
{
    while (list.size() < size)
        list.append(filler(list.size()));
}

// Reads one lesson root in a single load() call. Readers report through add()/bad(), record
// details in m_d, and return values that fall back to empty or 0 on any refusal, so one bad field
// never stops the rest from being read.
class Loader
{
  public:
    // m_d refers to the caller's details when they are given, otherwise to m_details, so the
    // readers always have somewhere to record.
    Loader(QString root, QList<LessonProblem> *problems, LoadDetails *details)
        : m_root(std::move(root)), m_problems(problems), m_d(details ? *details : m_details)
    {
    }

    LessonState load()
    {
        LessonState s;
        // A missing lesson.json gets its own message; every other fault (too large, unreadable and
        // so on) is worded by faultText with the byte limit.
        const FileRead file = readLessonFile(m_root, kLessonFile, kMaxLessonFileBytes);
        if (file.fault != FileFault::None) {
            add(kLessonFile, QString(),
                file.fault == FileFault::Missing
                    ? QStringLiteral("файлът липсва: папката не съдържа урок")
                    : faultText(file.fault, kMaxLessonFileBytes));
            // On any failure before the object is read, the state comes back empty, with no lesson
            // name.
            return s;
        }
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(file.bytes, &error);
        if (error.error != QJsonParseError::NoError) {
            jsonError(file.bytes, error);
            return s;
        }
        if (!doc.isObject()) {
            add(kLessonFile, QString(), QStringLiteral("файлът трябва да е един обект { … }"));
            return s;
        }
        const QJsonObject o = doc.object();
        const QJsonValue format = o.value(QStringLiteral("format"));
        if (!format.isUndefined() && format.toDouble() != 1)
            add(kLessonFile, QString(),
                QStringLiteral("форматът %1 не е познат на тази версия на програмата (тя чете "
                               "формат 1)")
                    .arg(format.toVariant().toString()));

        // readPictures must run first, because pictureNumber checks references against
        // m_d.pictureFiles, which it fills.
        readPictures(s, o);
        readHeader(s, o);
        readPoints(s, o);
        readTerms(s, o);
        readTasks(s, o);
        readMenuTexts(o, QStringLiteral("teacherTexts"), 9, QStringLiteral("текст за учителя"),
                      &s.dopylnM, &s.teacherMenus);
        readMenuTexts(o, QStringLiteral("authorTexts"), 3, QStringLiteral("текст за авторите"),
                      &s.reklamaPar, &s.authorMenus);

        // These service stores never depend on the file: every loaded lesson gets the same lists.
        s.listUr1 = kListUr1;
        s.switchList = initialSwitches();
        s.appearanceList = kAppearance;
        s.listUn3.fill(QString(), 98);
        return s;
    }

  private:
    void add(const QString &file, const QString &place, const QString &text, int line = 0,
             int column = 0)
    {
        if (m_problems) m_problems->append({file, line, column, place, text});
    }
    void bad(const QString &place, const QString &text) { add(kLessonFile, place, text); }

    void jsonError(const QByteArray &bytes, const QJsonParseError &error)
    {
        // The offset is clamped so that the scan below and bytes.left() stay inside the bytes.
        qsizetype at = std::clamp<qsizetype>(error.offset, 0, bytes.size());
        bool unclosedText = error.error == QJsonParseError::UnterminatedString;
        // A text in JSON never spans lines: the first one that does lacks its closing quote,
        // at the end of the line it starts on, whatever the parser met after it.
        bool inText = false;
        qsizetype textStart = 0;
        // Walks up to the error offset, tracking whether it is inside a quoted text. A backslash
        // skips the next byte, so \" does not close the text. A raw newline inside a text marks it
        // as unclosed, and the place moves back to that line's end.
        for (qsizetype i = 0; i < at; ++i) {
            const char c = bytes.at(i);
            if (inText && c == '\\') {
                ++i;
            } else if (c == '"') {
                inText = !inText;
                textStart = i;
            } else if (inText && c == '\n') {
                at = i;
                // Any CR before the newline is stepped over too, so the column falls just after
                // the last visible character of a CRLF file.
                while (at > textStart && (bytes.at(at - 1) == '\r'))
                    --at;
                unclosedText = true;
                break;
            }
        }
        // A missing comma or colon is found at the next value, often on the next line: the
        // mistake is where the previous value ended.
        if (!unclosedText && (error.error == QJsonParseError::MissingValueSeparator ||
                              error.error == QJsonParseError::MissingNameSeparator ||
                              error.error == QJsonParseError::UnterminatedObject ||
                              error.error == QJsonParseError::UnterminatedArray)) {
            // Skips whitespace back from the offset. If none was skipped, it steps back over one
            // character (the start of the next token) and skips whitespace again. For "1\n  \"b\""
            // with the offset just after the second quote's predecessor, the place ends up just
            // after "1".
            qsizetype back = at;
            while (back > 0 && QByteArrayView(" \t\r\n").contains(bytes.at(back - 1)))
                --back;
            // The parser stops after the first character of what follows; step back over it.
            if (back == at && at > 0) --back;
            while (back > 0 && QByteArrayView(" \t\r\n").contains(bytes.at(back - 1)))
                --back;
            at = back;
        }
        const QByteArray before = bytes.left(at);
        const qsizetype lineStart = before.lastIndexOf('\n') + 1;
        // The line is the count of newlines before the place plus 1. The column counts decoded
        // UTF-16 characters rather than bytes, so a Cyrillic letter counts as one.
        const int line = int(before.count('\n')) + 1;
        const int column = int(QString::fromUtf8(before.mid(lineStart)).size()) + 1;
        QString what;
        // A text found unclosed by the scan overrides whatever error kind the parser reported.
        switch (unclosedText ? QJsonParseError::UnterminatedString : error.error) {
        case QJsonParseError::MissingValueSeparator:
            what = QStringLiteral("липсва запетая между два елемента");
            break;
        case QJsonParseError::MissingNameSeparator:
            what = QStringLiteral("липсва двоеточие след името на полето");
            break;
        case QJsonParseError::UnterminatedString:
            what = QStringLiteral("текстът няма затваряща кавичка \"");
            break;
        case QJsonParseError::UnterminatedObject:
            what = QStringLiteral("липсва запетая (или затваряща скоба })");
            break;
        case QJsonParseError::UnterminatedArray:
            what = QStringLiteral("липсва запетая (или затваряща скоба ])");
            break;
        case QJsonParseError::IllegalUTF8String:
            what = notUtf8(bytes);
            break;
        default:
            what = QStringLiteral("записът не е правилен JSON (%1)").arg(error.errorString());
        }
        add(kLessonFile, QString(), what, line, column);
    }

    // A text field: a string, or nothing when absent.
    QString string(const QJsonObject &o, const QString &field, const QString &place)
    {
        // A null value counts as absent. For a non-string value the problem is reported, and
        // toString() gives an empty string.
        const QJsonValue v = o.value(field);
        if (v.isUndefined() || v.isNull()) return QString();
        if (!v.isString())
            bad(place, QStringLiteral("полето „%1“ трябва да е текст в кавички").arg(field));
        return v.toString();
    }

    // A number field: a number, 0 when absent.
    double numberField(const QJsonObject &o, const QString &field, const QString &place,
                       double most)
    {
        const QJsonValue v = o.value(field);
        if (v.isUndefined() || v.isNull()) return 0;
        bool ok = v.isDouble();
        // A number written as a string is accepted after trimming, so " 12 " reads as 12. A
        // boolean, array or object leaves ok false. The range 0 to most is inclusive, and any
        // refusal yields 0.
        const double d = v.isString() ? v.toString().trimmed().toDouble(&ok) : v.toDouble(-1);
        if (!ok || d < 0 || d > most || std::isnan(d)) {
            bad(place,
                QStringLiteral("полето „%1“ трябва да е число от 0 до %2").arg(field).arg(most));
            return 0;
        }
        return d;
    }

    // A picture number: 0 for none, or a picture of "pictures".
    int pictureNumber(const QJsonObject &o, const QString &field, const QString &place)
    {
        // A fraction is cut by int(), so 2.7 names picture 2. A number missing from "pictures" is
        // reported but still returned.
        const int n = int(numberField(o, field, place, 1e9));
        if (n != 0 && !m_d.pictureFiles.contains(n))
            bad(place, QStringLiteral("картина %1 не е в списъка „pictures“").arg(n));
        return n;
    }

    QJsonArray array(const QJsonObject &o, const QString &field, bool required = true)
    {
        const QJsonValue v = o.value(field);
        // An absent optional list is silent. A present non-array, null included, is reported, and
        // toArray() then gives an empty list.
        if (v.isUndefined()) {
            if (required) bad(QString(), QStringLiteral("липсва полето „%1“").arg(field));
            return {};
        }
        if (!v.isArray())
            bad(QString(), QStringLiteral("полето „%1“ трябва да е списък [ … ]").arg(field));
        return v.toArray();
    }

    // A text file the lesson names: its stored text, empty (and told) when refused. A required
    // text that is empty is told too.
    QString text(const QString &file, const QString &place, qint64 limit, bool required = false)
    {
        // An empty file name gives an empty text with no report, because callers report their own
        // missing fields.
        if (file.isEmpty()) return QString();
        const FileRead read = readLessonFile(m_root, file, limit);
        if (read.fault != FileFault::None) {
            add(file, place, faultText(read.fault, limit));
            return QString();
        }
        // The decoder is run only to detect bad UTF-8, which QString::fromUtf8 in storedText would
        // otherwise replace without telling.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8.decode(read.bytes);
        if (utf8.hasError()) {
            add(file, place, notUtf8(read.bytes));
            return QString();
        }
        // A text of only whitespace counts as empty, but it is still returned as stored.
        if (required && decoded.trimmed().isEmpty())
            add(file, place, QStringLiteral("файлът е празен: напишете в него текста"));
        return storedText(read.bytes);
    }

    // Why a text is not UTF-8: most often it was saved in Windows-1251 (Cyrillic letters are
    // then single bytes from 0xC0 up).
    static QString notUtf8(const QByteArray &bytes)
    {
        // The bytes that are not part of a UTF-8 sequence: in Windows-1251 text they are
        // mostly Cyrillic letters, 0xC0 and up.
        qsizetype high = 0;
        qsizetype cyrillic = 0;
        const auto byte = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes.at(i)); };
        // Walks the bytes as UTF-8 sequences. ASCII bytes advance by 1, and a lead byte with
        // enough continuation bytes (top bits 10) advances past the whole sequence. Every other
        // byte counts as stray: lone continuations, 0xC0, 0xC1, 0xF5 and up, and leads without
        // their followers.
        for (qsizetype i = 0; i < bytes.size();) {
            const unsigned char b = byte(i);
            const int follow = b >= 0xC2 && b <= 0xDF   ? 1
                               : b >= 0xE0 && b <= 0xEF ? 2
                               : b >= 0xF0 && b <= 0xF4 ? 3
                                                        : 0;
            bool sequence = b < 0x80 || follow > 0;
            for (int k = 1; sequence && b >= 0x80 && k <= follow; ++k)
                sequence = i + k < bytes.size() && (byte(i + k) & 0xC0) == 0x80;
            if (sequence) {
                i += b < 0x80 ? 1 : follow + 1;
                continue;
            }
            ++high;
            // For example, the bytes C3 E0: C3 needs one continuation, but E0 is not one, so C3 is
            // stray and counts as 0xC0 or higher.
            if (b >= 0xC0) ++cyrillic;
            ++i;
        }
        // When at least half of the stray bytes are 0xC0 or higher, the message explains how to
        // resave from Windows-1251. Otherwise it gives the general UTF-8 message.
        if (high > 0 && cyrillic * 2 >= high)
            return QStringLiteral(
                "файлът е записан в кодировка Windows-1251, а урокът чете текстове в UTF-8: "
                "отворете го в текстов редактор и го запишете отново с кодировка UTF-8 "
                "(в Notepad: „Save As“, „Encoding: UTF-8“; в gedit: „Запазване като“, "
                "„Кодиране на знаците: Unicode (UTF-8)“)");
        return QStringLiteral("файлът не е текст в UTF-8: запишете го отново с кодировка UTF-8");
    }

    // file is a task text file's name. It is read as required, with the task limit, split on CR LF
    // as storedText leaves it, and stripped of trailing empty lines. An empty or refused file
    // gives an empty list.
    QStringList lines(const QString &file, const QString &place)
    {
        const QString t = text(file, place, kMaxTaskTextBytes, true);
        if (t.isEmpty()) return {};
        QStringList out = t.split(QStringLiteral("\r\n"));
        while (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }

    Picture picture(const QString &file, const QString &description, const QString &place)
    {
        // The carried lessons' pictures are the program's own, checked when they are made (and
        // looking into them here would load the image plug-ins before the first paint).
        if (m_root.startsWith(u':')) {
            // For a carried lesson the path is joined with "/" under the resource root, and
            // nothing is read or checked here.
            if (file.isEmpty()) return nullptr;
            return std::make_shared<const PictureData>(m_root + u'/' + file, description);
        }
        const FileRead read = readLessonFile(m_root, file, kMaxPictureBytes);
        if (read.fault != FileFault::None) {
            add(file, place, faultText(read.fault, kMaxPictureBytes));
            return nullptr;
        }
        // Only the size claimed by the header is read. The image itself is not decoded here.
        const QSize size = claimedPictureSize(read.bytes);
        if (!size.isValid()) {
            add(file, place,
                QStringLiteral("файлът не е картина GIF, JPEG или PNG или е повреден"));
            return nullptr;
        }
        if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide) {
            add(file, place,
                QStringLiteral("картината е %1×%2 точки, а урокът показва картини до %3×%3")
                    .arg(size.width())
                    .arg(size.height())
                    .arg(kMaxPictureSide));
            // Any refusal gives a null picture, with the problem reported against the picture's
            // file.
            return nullptr;
        }
        return std::make_shared<const PictureData>(QDir(m_root).filePath(file), description);
    }

    void readPictures(LessonState &s, const QJsonObject &o)
    {
        const QJsonArray list = array(o, QStringLiteral("pictures"), false);
        // Each entry needs a number from 1 to kLastPicture that is not repeated. For a duplicate
        // number, the first entry given is kept.
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QJsonObject p = list.at(i).toObject();
            const int n = int(numberField(p, QStringLiteral("number"), QString(), 1e9));
            const QString place = QStringLiteral("картина %1").arg(n);
            if (n < 1 || n > kLastPicture) {
                // An invalid number is reported by its position in the list, since the number
                // itself cannot name the picture.
                bad(QStringLiteral("картина %1 в „pictures“").arg(i + 1),
                    QStringLiteral("номерът на картина трябва да е от 1 до %1").arg(kLastPicture));
                continue;
            }
            if (m_d.pictureFiles.contains(n)) {
                bad(place, QStringLiteral("картина %1 е дадена два пъти").arg(n));
                continue;
            }
            const QString file = string(p, QStringLiteral("file"), place);
            const QString description = string(p, QStringLiteral("description"), place);
            // The file is recorded even when the picture below is refused, so points and tasks
            // that name it are not reported a second time.
            m_d.pictureFiles.insert(n, file);
            m_d.pictureDescriptions.insert(n, description);
            s.grafikaG[std::size_t(n)] = picture(file, description, place);
        }
        // An absent or non-object "authorsPicture" gives an empty object and is skipped.
        const QJsonObject authors = o.value(QStringLiteral("authorsPicture")).toObject();
        if (!authors.isEmpty()) {
            const QString place = QStringLiteral("картината на авторите");
            s.grafikaW[2] = picture(string(authors, QStringLiteral("file"), place),
                                    string(authors, QStringLiteral("description"), place), place);
        }
    }

    void readHeader(LessonState &s, const QJsonObject &o)
    {
        // The lesson name is checked, but it is stored only as the SolutionPictures label below.
        const QString name = string(o, QStringLiteral("name"), QString());
        if (!isValidLessonName(name))
            bad(QString(),
                QStringLiteral("името на урока „%1“ не става: %2").arg(name, lessonNameRule()));
        const QString topic = string(o, QStringLiteral("topic"), QString());
        if (topic.trimmed().isEmpty()) bad(QString(), QStringLiteral("темата на урока е празна"));
        s.planZorvik = {topic};
        s.spiGr[PlanPictures] = {kPlanPictureLabel};
        s.spiGr[TermPictures] = {kTermPictureLabel};
        s.spiGr[TaskPictures] = {kTaskPictureLabel};
        // Each picture store starts with its label at item 0, so picture references from points,
        // terms and tasks begin at index 1.
        s.spiGr[SolutionPictures] = {name};

        s.listUr3.fill(QString(), 15);
        s.listUr3[0] = QStringLiteral("Служебни стойности");
        s.listUr3[1] = QStringLiteral("pr");
        const QString version = string(o, QStringLiteral("version"), QString());
        bool ok = version.isEmpty();
        const double v = version.toDouble(&ok);
        // The version must lie in the range [0, 100). It is stored as hundredths: "1.5" gives 150
        // and "0.96" gives 96.
        if (!version.isEmpty() && (!ok || v < 0 || v >= 100))
            bad(QString(),
                QStringLiteral("версията „%1“ трябва да е число като 1.5 или 0.96").arg(version));
        else if (!version.isEmpty())
            s.listUr3[3] = QString::number(std::lround(v * 100));
        s.listUr3[10] = string(o, QStringLiteral("date"), QString());
        // A present field is used even when it is empty. When it is absent, the caption is the
        // topic plus a fixed suffix.
        s.tasksWindowCaption = o.contains(QStringLiteral("tasksWindowCaption"))
                                   ? string(o, QStringLiteral("tasksWindowCaption"), QString())
                                   : topic + QStringLiteral(" - задачи + речник");
    }

    void readPoints(LessonState &s, const QJsonObject &o)
    {
        const QJsonArray points = array(o, QStringLiteral("points"));
        if (points.isEmpty())
            bad(QString(), QStringLiteral("планът на урока трябва да има поне една точка"));
        if (points.size() > kMaxPlanEntries)
            bad(QString(), QStringLiteral("планът има %1 точки, а урокът показва до %2")
                               .arg(points.size())
                               .arg(kMaxPlanEntries));
        // Index 0 stays empty, so point i's text sits at podtochki[i]. Points beyond
        // kMaxPlanEntries are reported and not read.
        s.podtochki.fill(QString(), kMaxPlanEntries + 1);
        s.wremena[ReadingTimes] = {kReadingLabel};
        for (int i = 1; i <= std::min<int>(int(points.size()), kMaxPlanEntries); ++i) {
            const QJsonObject p = points.at(i - 1).toObject();
            const QString place = QStringLiteral("точка %1").arg(i);
            const QString title = string(p, QStringLiteral("title"), place);
            if (title.trimmed().isEmpty()) bad(place, QStringLiteral("точката няма заглавие"));
            // The title gets a three-digit number prefix: point 7 becomes "007 " followed by the
            // title.
            s.planZorvik.append(QStringLiteral("%1 ").arg(i, 3, 10, QLatin1Char('0')) + title);
            const QString file = string(p, QStringLiteral("text"), place);
            if (file.isEmpty()) bad(place, QStringLiteral("точката няма текст (полето „text“)"));
            s.podtochki[i] = text(file, place, kMaxTextBytes, true);
            s.spiGr[PlanPictures].append(
                QString::number(pictureNumber(p, QStringLiteral("picture"), place)));
            // readingTime may be from 0 to 3600 seconds. An absent value or 0 is reported, and the
            // value is rounded to whole seconds.
            const double reading = numberField(p, QStringLiteral("readingTime"), place, 3600);
            if (reading < 1)
                bad(place, QStringLiteral("времето за четене („readingTime“) трябва да е поне 1 "
                                          "секунда"));
            s.wremena[ReadingTimes].append(QString::number(std::llround(reading)));
        }
        // The points the lesson does not have keep the times they always had.
        pad(s.wremena[ReadingTimes], kMaxPlanEntries + 1,
            [](qsizetype i) { return QString::number(8 + 2 * i); });
        // The plan picture store is padded to 36 entries, item 0 included.
        pad(s.spiGr[PlanPictures], 36, [](qsizetype) { return QStringLiteral("0"); });
    }

    void readTerms(LessonState &s, const QJsonObject &o)
    {
        // Terms are optional, and an absent list gives an empty dictionary.
        const QJsonArray terms = array(o, QStringLiteral("terms"), false);
        if (terms.size() > kMaxTerms)
            bad(QString(), QStringLiteral("речникът има %1 термина, а урокът показва до %2")
                               .arg(terms.size())
                               .arg(kMaxTerms));
        s.glosAll = {kTermsLabel};
        // A definition store without a term holds the placeholder "Text1".
        s.glos.fill(QStringLiteral("Text1"), kMaxTerms + 1);
        for (int i = 1; i <= std::min<int>(int(terms.size()), kMaxTerms); ++i) {
            const QJsonObject t = terms.at(i - 1).toObject();
            const QString place = QStringLiteral("термин %1").arg(i);
            const QString name = string(t, QStringLiteral("name"), place);
            if (name.trimmed().isEmpty()) bad(place, QStringLiteral("терминът няма име"));
            s.glosAll.append(name);
            const QString file = string(t, QStringLiteral("definition"), place);
            if (file.isEmpty())
                bad(place, QStringLiteral("терминът „%1“ няма определение (полето „definition“)")
                               .arg(name));
            const QString definition = text(file, place, kMaxTextBytes, true);
            // A refused or empty definition leaves the "Text1" placeholder in place.
            if (!definition.isEmpty()) s.glos[i] = definition;
            s.spiGr[TermPictures].append(
                QString::number(pictureNumber(t, QStringLiteral("picture"), place)));
        }
        pad(s.spiGr[TermPictures], 36, [](qsizetype) { return QStringLiteral("0"); });
    }

    void readTasks(LessonState &s, const QJsonObject &o)
    {
        const QJsonArray list = array(o, QStringLiteral("tasks"));
        const int count = std::min<int>(int(list.size()), kMaxTasks);
        if (list.size() > kMaxTasks)
            bad(QString(), QStringLiteral("задачите са %1, а урокът държи до %2")
                               .arg(list.size())
                               .arg(kMaxTasks));
        // offeredTasks may be from 0 to the number of tasks read.
        m_d.offered = int(numberField(o, QStringLiteral("offeredTasks"), QString(), count));
        // When the field is absent, the offered count is the task count capped at kTaskLists. An
        // explicit null keeps 0.
        if (!o.contains(QStringLiteral("offeredTasks"))) m_d.offered = std::min(count, kTaskLists);
        // uslowieL[0] holds the offered count at item 0, followed by one label per task.
        s.uslowieL[0] = {QString::number(m_d.offered)};
        s.wremena[Levels] = {kLevelsLabel};
        s.wremena[TypeNames] = {kTypesLabel};
        s.wremena[GuidanceDelays] = {kTimesLabel};
        s.wremena[TimeLimits] = {kTimesLabel};
        for (int k = 0; k < 3; ++k)
            s.redoweL[std::size_t(k)] = {kLineStoreLabels.at(k)};
        s.recommendedLimits = {0};
        s.recommendedDelays = {0};
        for (int k = 1; k <= count; ++k) {
            const QJsonObject t = list.at(k - 1).toObject();
            const QString place = QStringLiteral("задача %1").arg(k);
            s.uslowieL[0].append(string(t, QStringLiteral("label"), place));
            const double level = numberField(t, QStringLiteral("level"), place, 9);
            // level may be from 0 to 9. An absent value or 0 is stored as 1.
            s.wremena[Levels].append(number(level < 1 ? 1 : level));
            s.wremena[TypeNames].append(string(t, QStringLiteral("type"), place));
            s.spiGr[TaskPictures].append(
                QString::number(pictureNumber(t, QStringLiteral("picture"), place)));
            s.spiGr[SolutionPictures].append(
                QString::number(pictureNumber(t, QStringLiteral("solutionPicture"), place)));
            // The recommended lists start with 0 at index 0, so task k's values sit at index k.
            s.recommendedLimits.append(
                numberField(t, QStringLiteral("recommendedTimeLimit"), place, 1e6));
            s.recommendedDelays.append(
                numberField(t, QStringLiteral("recommendedGuidanceDelay"), place, 1e6));

            TaskText task;
            task.guidance = string(t, QStringLiteral("guidance"), place);
            if (task.guidance.contains(u'\n'))
                bad(place, QStringLiteral("упътването трябва да е един ред"));
            // "statement" and "solution" are file names, read as line lists by lines().
            task.statement = lines(string(t, QStringLiteral("statement"), place), place);
            task.solution = lines(string(t, QStringLiteral("solution"), place), place);
            task.hasText =
                !task.guidance.isEmpty() || !task.statement.isEmpty() || !task.solution.isEmpty();
            // Every task read goes into the details, including one refused just below.
            m_d.tasks.append(task);
            // Only tasks 1 to kTaskLists may carry text. A later task that has text is reported
            // and skipped for the store and its solution start.
            if (task.hasText && k > kTaskLists) {
                bad(place,
                    QStringLiteral("само задачите от 1 до %1 могат да имат текст").arg(kTaskLists));
                continue;
            }
            // The solution start defaults to 11. Tasks 23 to 30 without text get 15, and tasks
            // with text get the index computed by taskLines.
            qint64 solutionStart = 11;
            if (task.hasText)
                s.uslowieL[std::size_t(k)] = taskLines(task, &solutionStart);
            else if (k >= 23 && k <= 30)
                solutionStart = 15; // as these slots always had
            s.redoweL[2].append(QString::number(solutionStart));
        }
        // The catalogue holds the lesson's own tasks and no more: a label without a task would
        // be offered to the pupil as an empty task once a configuration keeps more tasks than
        // the lesson has. Past them, the slots keep the values they always had; the times are
        // those a task has until a configuration gives its own.
        pad(s.wremena[Levels], 36, [](qsizetype) { return QStringLiteral("1"); });
        pad(s.wremena[TypeNames], 36, [](qsizetype) { return QString(); });
        pad(s.spiGr[TaskPictures], 36, [](qsizetype) { return QStringLiteral("0"); });
        pad(s.spiGr[SolutionPictures], 36, [](qsizetype) { return QStringLiteral("0"); });
        // No values from the file go into these stores or redoweL[0] and [1], so each slot 1 to 39
        // gets its default. The guidance delay is 5 for slot 1 and 84+k otherwise, so slot 2 gets
        // 86.
        pad(s.wremena[GuidanceDelays], 40,
            [](qsizetype k) { return QString::number(k == 1 ? 5 : 84 + k); });
        // The time limit is 20 for slot 1 and 2600+200k otherwise, capped at 10200. Slot 2 gets
        // 3000, and slots 38 and 39 get 10200.
        pad(s.wremena[TimeLimits], 40, [](qsizetype k) {
            return QString::number(k == 1 ? 20 : std::min<qsizetype>(2600 + 200 * k, 10200));
        });
        pad(s.redoweL[0], 40, [](qsizetype) { return QStringLiteral("0"); });
        pad(s.redoweL[1], 40, [](qsizetype) { return QStringLiteral("2"); });
        pad(s.redoweL[2], 40,
            [](qsizetype k) { return QString::number(k >= 23 && k <= 30 ? 15 : 11); });
    }

    void readMenuTexts(const QJsonObject &o, const QString &field, int count, const QString &what,
                       QStringList *texts, QStringList *menus)
    {
        const QJsonArray list = array(o, field);
        // The list must have exactly count entries. Extra entries are reported and ignored, and
        // missing ones stay empty.
        if (list.size() != count)
            bad(QString(), QStringLiteral("полето „%1“ трябва да има %2 елемента, а има %3")
                               .arg(field)
                               .arg(count)
                               .arg(list.size()));
        // Index 0 stays empty, so text i and menu i sit at index i.
        texts->fill(QString(), count + 1);
        menus->fill(QString(), count + 1);
        for (int i = 1; i <= std::min<int>(int(list.size()), count); ++i) {
            const QJsonObject t = list.at(i - 1).toObject();
            const QString place = what + QStringLiteral(" %1").arg(i);
            (*menus)[i] = string(t, QStringLiteral("menu"), place);
            if ((*menus)[i].trimmed().isEmpty())
                bad(place, QStringLiteral("липсва надписът в менюто (полето „menu“)"));
            (*texts)[i] = text(string(t, QStringLiteral("text"), place), place, kMaxTextBytes);
        }
    }

    QString m_root;
    // May be null, and then problems are found but not recorded.
    QList<LessonProblem> *m_problems;
    LoadDetails m_details;
    // Either the caller's LoadDetails or m_details, as chosen in the constructor.
    LoadDetails &m_d;
};

} // namespace

// Both problems and details may be null. A fresh Loader is used for each call, so nothing carries
// over between lessons.
LessonState loadLesson(const QString &root, QList<LessonProblem> *problems, LoadDetails *details)
{
    return Loader(root, problems, details).load();
}

} // namespace zorvik::content
