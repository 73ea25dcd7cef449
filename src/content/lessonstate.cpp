#include "lessonstate.h"

#include "ui/linebreaks.h"
#include "ui/numtext.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QResource>

// The resource initialiser lives in the global namespace.
static void initLessonResources()
{
    Q_INIT_RESOURCE(lesson);
}

namespace zorvik::content {

int LessonState::readSwitch(int n) const
{
    const QString text = item(switchList, n);
    if (n < 1 || text.isEmpty() || !text.at(0).isDigit()) return 0;
    return text.at(0).digitValue();
}

Picture LessonState::numberedPicture(qint64 n) const
{
    if (n < 0 || n >= qint64(grafikaG.size())) return nullptr;
    return grafikaG[std::size_t(n)];
}

QString LessonState::pictureNumber(PictureList list, int index) const
{
    return item(spiGr[list], index);
}

qint64 LessonState::termPosition() const
{
    return ui::leadingWhole(item(listUr1, 1));
}

void LessonState::setTermPosition(int position)
{
    setItem(listUr1, 1, QString::number(position));
}

QString LessonState::focusSizeChoice() const
{
    return item(listUr1, 5);
}

void LessonState::setFocusSize(const QString &points, int position)
{
    setItem(listUr1, 4, points);
    setItem(listUr1, 5, QString::number(position));
}

void LessonState::setNameRead(const QString &name)
{
    setItem(listUr3, 1, name);
}

QString LessonState::versionText() const
{
    return item(listUr3, 3);
}

void LessonState::setVersionText(const QString &text)
{
    setItem(listUr3, 3, text);
}

QString LessonState::versionDate() const
{
    return item(listUr3, 10);
}

void LessonState::setVersionDate(const QString &text)
{
    setItem(listUr3, 10, text);
}

int LessonState::offeredCount() const
{
    return int(ui::leadingWhole(item(uslowieL[0], 0)));
}

Look LessonState::look() const
{
    auto colour = [this](int i) { return std::int32_t(ui::leadingWhole(item(appearanceList, i))); };
    Look look;
    look.face = item(appearanceList, 1);
    look.size = ui::leadingNumber(item(appearanceList, 2));
    look.formBackground = colour(3);
    look.fieldBackground = colour(7);
    look.textColour = colour(11);
    look.buttonColour = colour(15);
    return look;
}

int LessonState::countdownTask() const
{
    return int(ui::leadingWhole(item(listUr1, 2)));
}

void LessonState::setCountdownTask(int n)
{
    setItem(listUr1, 2, QString::number(n));
}

double LessonState::taskLimit(int n) const
{
    return ui::leadingNumber(item(wremena[TimeLimits], n));
}

double LessonState::taskDelay(int n) const
{
    return ui::leadingNumber(item(wremena[GuidanceDelays], n));
}

void LessonState::setTaskLimit(int n, const QString &seconds)
{
    setItem(wremena[TimeLimits], n, seconds);
}

void LessonState::setTaskDelay(int n, const QString &seconds)
{
    setItem(wremena[GuidanceDelays], n, seconds);
}

QString LessonState::taskLevelText(int n) const
{
    return item(wremena[Levels], n);
}

double LessonState::taskLevel(int n) const
{
    return ui::leadingNumber(taskLevelText(n));
}

qint64 LessonState::statementStart(int n) const
{
    return ui::leadingTruncated(item(redoweL[1], n));
}

qint64 LessonState::solutionStart(int n) const
{
    return ui::leadingTruncated(item(redoweL[2], n));
}

QString LessonState::taskTypeName(int n) const
{
    return item(wremena[TypeNames], n);
}

qint64 LessonState::readingTime(int i) const
{
    return ui::leadingWhole(item(wremena[ReadingTimes], i));
}

void LessonState::setReadingTime(int i, const QString &seconds)
{
    setItem(wremena[ReadingTimes], i, seconds);
}

QString LessonState::typedAnswer(int n) const
{
    return item(listUn3, n);
}

void LessonState::setTypedAnswer(int n, const QString &text)
{
    setItem(listUn3, n, text);
}

int LessonState::levelFactor(double level)
{
    if (level > 2) return 1000;
    if (level > 1) return 10;
    return 1;
}

void setItem(QStringList &list, qsizetype index, const QString &value)
{
    if (index < 0) return;
    while (list.size() <= index)
        list.append(QString());
    list[index] = value;
}

namespace {

const QString kRoot = QStringLiteral(":/lesson/");

QString readText(const QString &name)
{
    // Read in place from the program's own data: the texts are stored uncompressed.
    const QResource resource(kRoot + QStringLiteral("texts/") + name);
    if (!resource.isValid()) return QString();
    QString text = QString::fromUtf8(resource.uncompressedData());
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

// A stored picture with its description (the stores' "Grafika_Opisanie", by file stem).
Picture pictureFile(const QString &stem, const QJsonObject &descriptions)
{
    for (const char *ending : {".gif", ".jpg"}) {
        const QString path = kRoot + QStringLiteral("pictures/") + stem + QLatin1String(ending);
        if (QFile::exists(path))
            return std::make_shared<const PictureData>(path, descriptions.value(stem).toString());
    }
    return nullptr;
}

} // namespace

LessonState builtInLesson()
{
    initLessonResources();
    LessonState s;

    QFile json(kRoot + QStringLiteral("stores.json"));
    QJsonObject stores;
    if (json.open(QIODevice::ReadOnly)) stores = QJsonDocument::fromJson(json.readAll()).object();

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

    s.podtochki.fill(QString(), 24);
    for (int i = 1; i < 24; ++i)
        s.podtochki[i] =
            readText(QStringLiteral("Podtochki_%1.txt").arg(i, 2, 10, QLatin1Char('0')));
    s.dopylnM.fill(QString(), 10);
    for (int i = 1; i <= 9; ++i)
        s.dopylnM[i] = readText(QStringLiteral("Dopyln_M_%1.txt").arg(i));
    s.reklamaPar.fill(QString(), 4);
    for (int i = 1; i <= 3; ++i)
        s.reklamaPar[i] = readText(QStringLiteral("Reklama_Par_%1.txt").arg(i));
    s.glos.fill(QStringLiteral("Text1"), 24);
    for (int i = 1; i <= 15; ++i) {
        const QString text =
            readText(QStringLiteral("Glos_%1.txt").arg(i, 2, 10, QLatin1Char('0')));
        if (!text.isEmpty()) s.glos[i] = text;
    }

    const QJsonObject descriptions = stores.value(QStringLiteral("Grafika_Opisanie")).toObject();
    for (int n = 1; n < int(s.grafikaG.size()); ++n)
        s.grafikaG[n] =
            pictureFile(QStringLiteral("G%1").arg(n, 2, 10, QLatin1Char('0')), descriptions);
    s.grafikaW[2] = pictureFile(QStringLiteral("W2"), descriptions);

    s.listUn3.fill(QString(), 98);
    return s;
}

} // namespace zorvik::content
