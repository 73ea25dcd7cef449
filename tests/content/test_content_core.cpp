// The lesson loads in a program without a GUI (the setup tool, fuzzing, benchmarks): nothing
// graphical is made until a picture is shown.

#include "content/lessonfolder.h"
#include "content/lessonstate.h"
#include "content/picture.h"

#include <QTest>

class TestContentCore : public QObject
{
    Q_OBJECT
  private slots:
    void loadsWithoutGui()
    {
        QVERIFY(!qobject_cast<QGuiApplication *>(QCoreApplication::instance()));
        const zorvik::content::LessonState s = zorvik::content::builtInLesson();
        QCOMPARE(s.planCount(), 8);
        QVERIFY(s.grafikaG[13]);
        // The stored size comes from the file's header, without decoding the picture.
        QVERIFY(s.grafikaG[13]->sizeTwips().width() > 0);
    }
};

QTEST_GUILESS_MAIN(TestContentCore)
#include "test_content_core.moc"
