// The text field's paragraph limit, met as a pupil meets it: real key events, a real paste
// from the clipboard, the context menu.
#include "heard.h"
#include "ui/textfield.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

using namespace zorvik::ui;
using zorvik::testing::Heard;

namespace {

constexpr int kLimit = kParagraphLimit;

// A shown field holding `text`, the keyboard in it, the caret at `caret`.
struct Field
{
    explicit Field(const QString &text, int caret)
    {
        field.setPlainText(text);
        field.resize(400, 200);
        field.show();
        field.activateWindow();
        field.setFocus();
        QTextCursor c = field.textCursor();
        c.setPosition(caret);
        field.setTextCursor(c);
    }
    void select(int from, int to)
    {
        QTextCursor c = field.textCursor();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        field.setTextCursor(c);
    }
    QString text() const { return field.toPlainText(); }
    TextField field;
};

QString letters(int n, char16_t c = u'я')
{
    return QString(n, QChar(c));
}

} // namespace

class TestTextField : public QObject
{
    Q_OBJECT
  private slots:
    void fitting_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("fits");
        // Limit 5 throughout.
        QTest::newRow("all fits") << 0 << "abc" << 2 << 3;
        QTest::newRow("cut at the limit") << 3 << "abcdef" << 0 << 2;
        QTest::newRow("the rest of the paragraph counts") << 0 << "abcdef" << 2 << 3;
        QTest::newRow("a break starts a new paragraph") << 3 << "ab\ncdefgh" << 0 << 8;
        QTest::newRow("the rest joins the last paragraph only") << 0 << "abcd\nxy" << 4 << 6;
        QTest::newRow("a full paragraph stops the paste") << 0 << "abcdefg\nxy" << 0 << 5;
        QTest::newRow("CR LF is one break, never cut") << 5 << "\r\nab" << 0 << 4;
        QTest::newRow("CR and U+2029 break") << 4 << "a\rbcdef\u2029xy" << 0 << 10;
        QTest::newRow("a break in a paragraph already too long") << 12 << "\n" << 0 << 1;
        QTest::newRow("nothing added to it") << 12 << "x" << 0 << 0;
        QTest::newRow("a pair of surrogates kept whole") << 2 << "a\U0001F600" << 0 << 3;
        QTest::newRow("a pair of surrogates cut whole") << 3 << "a\U0001F600" << 0 << 1;
        QTest::newRow("empty") << 5 << "" << 5 << 0;
    }
    void fitting()
    {
        QFETCH(int, before);
        QFETCH(QString, text);
        QFETCH(int, after);
        QFETCH(int, fits);
        QCOMPARE(fittingLength(before, text, after, 5), fits);
    }

    // Counts in the words as Bulgarian writes them.
    void countsInTheWords()
    {
        const QChar gap = QChar::Nbsp;
        QVERIFY(paragraphFullText().contains(QStringLiteral("10") + gap + QStringLiteral("000")));
        QVERIFY(pasteCutText(9999, 2000000)
                    .startsWith(QStringLiteral("Поставени са 9999 от 2") + gap +
                                QStringLiteral("000") + gap + QStringLiteral("000 знака")));
    }

    // Typing stops at the limit and says so once while the line shows; a new paragraph goes
    // on, and everything typed stays.
    void typingStopsAtTheLimit()
    {
        Heard heard;
        const QString first = letters(kLimit - 2);
        Field f(first + QStringLiteral("\nсл"), kLimit - 2);
        QTest::keyClicks(&f.field, QStringLiteral("abcd"));
        QCOMPARE(f.text(), first + QStringLiteral("ab\nсл"));
        QCOMPARE(f.field.limitNotice(), paragraphFullText());
        auto *notice = f.field.findChild<QLabel *>(QStringLiteral("paragraphLimitNotice"));
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(heard.words(), QStringList{paragraphFullText()});
        QTest::keyClick(&f.field, Qt::Key_Return);
        QVERIFY(!notice->isVisible()); // the key the field took clears the line
        QTest::keyClicks(&f.field, QStringLiteral("new"));
        QCOMPARE(f.text(), first + QStringLiteral("ab\nnew\nсл"));
        QCOMPARE(heard.words().size(), 1);
    }

    // A paste keeps what fits: the paragraphs before the full one whole, the full one up to
    // the limit; the text around it stays, and the pupil hears how much went in.
    void pasteKeepsWhatFits()
    {
        Heard heard;
        Field f(QStringLiteral("начало\nкрай"), 6);
        const QString big = letters(kLimit + 500);
        const QString offered = QStringLiteral("\nред\n") + big + QStringLiteral("\nпоследен");
        QApplication::clipboard()->setText(offered);
        QTest::keyClick(&f.field, Qt::Key_V, Qt::ControlModifier);
        const QString kept = QStringLiteral("\nред\n") + letters(kLimit);
        QCOMPARE(f.text(), QStringLiteral("начало") + kept + QStringLiteral("\nкрай"));
        QCOMPARE(f.field.limitNotice(), pasteCutText(kept.size(), offered.size()));
        QCOMPARE(heard.words(), QStringList{pasteCutText(kept.size(), offered.size())});
        // Undo takes the paste back as one step.
        f.field.undo();
        QCOMPARE(f.text(), QStringLiteral("начало\nкрай"));

        // A paste that fits goes in whole, without a word.
        QApplication::clipboard()->setText(QStringLiteral(" и още"));
        QTest::keyClick(&f.field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.text(), QStringLiteral("начало и още\nкрай"));
        QCOMPARE(heard.words().size(), 1);
    }

    // Two paragraphs that together pass the limit are not joined by Backspace, Delete, or
    // typing over a selection across them; shorter ones are.
    void joiningParagraphs_data()
    {
        QTest::addColumn<int>("firstLength");
        QTest::addColumn<bool>("joins");
        QTest::newRow("too long together") << 6000 << false;
        QTest::newRow("fit together") << 4000 << true;
    }
    void joiningParagraphs()
    {
        QFETCH(int, firstLength);
        QFETCH(bool, joins);
        const QString a = letters(firstLength, u'а');
        const QString b = letters(5000, u'б');
        const QString text = a + QLatin1Char('\n') + b;
        {
            Field f(text, firstLength + 1);
            QTest::keyClick(&f.field, Qt::Key_Backspace);
            QCOMPARE(f.text(), joins ? a + b : text);
            QCOMPARE(f.field.limitNotice(), joins ? QString() : joinRefusedText());
        }
        {
            Field f(text, firstLength);
            QTest::keyClick(&f.field, Qt::Key_Delete);
            QCOMPARE(f.text(), joins ? a + b : text);
        }
        {
            Field f(text, 0);
            f.select(firstLength - 1, firstLength + 2);
            QTest::keyClick(&f.field, Qt::Key_X);
            QCOMPARE(f.text(), joins ? a.chopped(1) + QLatin1Char('x') + b.mid(1) : text);
        }
        {
            // The context menu's Cut and Delete of that selection.
            Field f(text, 0);
            f.select(firstLength - 1, firstLength + 2);
            QStringList enabled;
            QTimer::singleShot(0, this, [&enabled] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                if (!menu) return;
                for (QAction *action : menu->actions())
                    if (action->objectName() == QLatin1String("edit-cut") ||
                        action->objectName() == QLatin1String("edit-delete"))
                        enabled << QString::number(action->isEnabled());
                menu->close();
            });
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                    f.field.mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(f.field.viewport(), &event);
            const QString on = QString::number(joins);
            QCOMPARE(enabled, (QStringList{on, on}));
        }
    }

    // A field the pupil cannot type in is never limited: the program's own texts go in whole.
    void programTextsAreWhole()
    {
        TextField field;
        const QString text = letters(3 * kLimit);
        field.setPlainText(text);
        QCOMPARE(field.toPlainText(), text);
        QVERIFY(field.limitNotice().isEmpty());
    }
};

QTEST_MAIN(TestTextField)
#include "test_textfield.moc"
