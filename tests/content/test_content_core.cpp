// The lesson loads in a program without a GUI (the setup tool, fuzzing, benchmarks): nothing
// graphical is made until a picture is shown.

#include "content/lessonfolder.h"
#include "content/lessonstate.h"
#include "content/messages.h"
#include "content/picture.h"

#include <QTest>

using namespace zorvik;

// Registering these types lets the data columns and QFETCH below carry messages, button sets and
// icons by value.
Q_DECLARE_METATYPE(zorvik::ui::Message)
Q_DECLARE_METATYPE(zorvik::ui::Buttons)
Q_DECLARE_METATYPE(zorvik::ui::Icon)

class TestContentCore : public QObject
{
    Q_OBJECT
  private slots:
    // The lesson must load while the running application is only a QCoreApplication.
    void loadsWithoutGui()
    {
        // QTEST_GUILESS_MAIN creates a plain QCoreApplication, so this cast yields null. If the
        // test ever ran under a GUI application, this check would fail before the lesson loads.
        QVERIFY(!qobject_cast<QGuiApplication *>(QCoreApplication::instance()));
        const zorvik::content::LessonState s = zorvik::content::builtInLesson();
        // The built-in lesson is expected to carry exactly eight plans.
        QCOMPARE(s.planCount(), 8);
        // Picture 13 must exist after loading, even though nothing here shows it.
        QVERIFY(s.grafikaG[13]);
        // The stored size comes from the file's header, without decoding the picture.
        QVERIFY(s.grafikaG[13]->sizeTwips().width() > 0);
    }

    // The catalogue's messages whose whole text no window's test pins, as the program shows
    // them: title, every blank and line break, buttons, default button and icon.
    void catalogueMessages_data()
    {
        QTest::addColumn<ui::Message>("message");
        QTest::addColumn<QString>("text");
        QTest::addColumn<ui::Buttons>("buttons");
        // QTEST compares this column against message.defaultButton, so the column's type has to be
        // the member's exact type, int.
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<ui::Icon>("icon");
        // Several rows share this folder. Each message is expected to quote it between „ and “.
        const QString folder = QStringLiteral("/училище/урок");
        // The expected text pins Windows line breaks (\r\n) and a blank line before the closing
        // question, exactly as the message box shows them.
        QTest::newRow("earlier form")
            << messages::earlierFormFolder(folder, QStringLiteral("stores.json"))
            << QStringLiteral("Урокът в папката „/училище/урок“ е в по-ранния вид (stores.json) "
                              "и не може да бъде показан. Командата\r\nzorvik-lesson convert "
                              "/училище/урок\r\nго превръща в урок с lesson.json.\r\n\r\nДа "
                              "започне ли вграденият урок?")
            << ui::Buttons::YesNo << 1 << ui::Icon::Critical;
        // The known lessons are joined with ", " in the order given, and the sentence ends with a
        // full stop.
        QTest::newRow("no such lesson")
            << messages::noSuchLesson(QStringLiteral("XYZ"),
                                      {QStringLiteral("KAVRI4"), QStringLiteral("CIKLI")})
            << QStringLiteral("Програмата няма урок „XYZ“. Уроците ѝ са: KAVRI4, CIKLI.")
            << ui::Buttons::Ok << 1 << ui::Icon::Critical;
        // The failure reason is expected on its own line, between the folder sentence and the note
        // that the lesson goes on.
        QTest::newRow("copy failed")
            << messages::copyFailed(folder, QStringLiteral("няма място"))
            << QStringLiteral("Копието на урока не може да бъде записано в папката "
                              "„/училище/урок“:\r\nняма място\r\nУрокът се показва без копие.")
            << ui::Buttons::Ok << 1 << ui::Icon::Critical;
        QTest::newRow("setup not found")
            << messages::setupNotFound()
            << QStringLiteral("Прозорецът за настройка не може да бъде отворен: програмата "
                              "zorvik-setup не е намерена нито до тази програма, нито в "
                              "пътищата за търсене (PATH).\r\nУрокът продължава без настройка.")
            << ui::Buttons::Ok << 1 << ui::Icon::Critical;
        // This question is wrapped by startQuestion with false. It is the only row with no icon
        // and a default button of 2.
        QTest::newRow("folder for another lesson")
            << messages::startQuestion(
                   messages::folderLessonQuestion(folder, QStringLiteral("Разклонени алгоритми"),
                                                  QStringLiteral("Цикли")),
                   false)
            << QStringLiteral("В папката „/училище/урок“ още няма урок и настройка. Ако не "
                              "изберете друг урок, в нея се показва урокът „Разклонени "
                              "алгоритми“.\r\nПапката за урока „Цикли“ ли е?")
            << ui::Buttons::YesNo << 2 << ui::Icon::None;
        // The only row with three buttons. The reason is set off with "Причина:" and a full stop.
        QTest::newRow("report failed")
            << messages::reportFailed(QStringLiteral("OTCHET.TXT"), QStringLiteral("диск"))
            << QStringLiteral("Отчетът с въведените отговори не можа да бъде записан във файла "
                              "OTCHET.TXT.\r\nПричина: диск.\r\nАко излезете без отчета, "
                              "въведените отговори ще бъдат загубени.")
            << ui::Buttons::RetryReturnLeave << 1 << ui::Icon::Critical;
    }
    // Each row checks the whole message, not only its text.
    void catalogueMessages()
    {
        QFETCH(ui::Message, message);
        QFETCH(QString, text);
        // All of these messages share one fixed title, so it is compared against a literal rather
        // than a data column.
        QCOMPARE(message.title, QStringLiteral("Електронен урок"));
        QCOMPARE(message.text, text);
        // QTEST fetches the named column and compares it with the member.
        QTEST(message.buttons, "buttons");
        QTEST(message.defaultButton, "defaultButton");
        QTEST(message.icon, "icon");
    }

    // What the lesson writes on the error output when it ends without a pupil to ask.
    void reportNotes()
    {
        // One replaced character is enough to make the unkept list non-empty.
        ui::UnkeptCharacters unkept;
        unkept.replaced << QStringLiteral("☺");
        // The error-output note for a failed report is a single lower-case line with plain text
        // and no \r\n, unlike the dialog text for the same failure.
        QCOMPARE(messages::reportFailedNote(QStringLiteral("OTCHET.TXT"), QStringLiteral("диск")),
                 QStringLiteral("отчетът OTCHET.TXT не можа да бъде записан: диск"));
        // The note is a header line ending in \n, followed by the text that ui::unkeptText makes
        // for the same set.
        QCOMPARE(messages::reportUnkeptNote(QStringLiteral("OTCHET.TXT"), unkept),
                 QStringLiteral("OTCHET.TXT: знаци, които файлът не може да запази:\n") +
                     ui::unkeptText(unkept));
    }
};

// A GUI-less main gives the plain QCoreApplication that loadsWithoutGui relies on.
QTEST_GUILESS_MAIN(TestContentCore)
#include "test_content_core.moc"
