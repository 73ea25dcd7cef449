// The setup window without a mouse and with a screen reader: Tab visits every control of a
// page in reading order, each announced by the text a sighted teacher reads, and the whole
// job can be done by keyboard alone.

#include "config/configformat.h"
#include "core/drive.h"
#include "scriptedprompt.h"
#include "setupmodel.h"
#include "setupwindow.h"
#include "tempcwd.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace zorvik;
using namespace zorvik::setup;
using zorvik::testing::ScriptedPrompt;
using zorvik::testing::TempCwd;

namespace {

QString nameOf(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// A choice is announced by the label that names it (its own name is the item chosen).
QString labelOf(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    if (!iface) return QString();
    const auto labels = iface->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

QString describe(QWidget *w)
{
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(w->metaObject()->className()), nameOf(w));
}

// The texts of the labels a teacher sees on a page.
QStringList labelTexts(QWidget *page)
{
    QStringList texts;
    for (QLabel *label : page->findChildren<QLabel *>()) {
        if (label->isVisibleTo(page) && !label->text().isEmpty()) texts << label->text();
    }
    return texts;
}

} // namespace

class TestSetupAccess : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempCwd> m_cwd;
    std::unique_ptr<SetupModel> m_model;
    std::unique_ptr<SetupWindow> m_window;

    bool openWindow()
    {
        m_model = std::make_unique<SetupModel>();
        m_model->open(QStringLiteral("."), QDate(2026, 12, 13));
        m_window = std::make_unique<SetupWindow>(*m_model);
        m_window->show();
        m_window->activateWindow();
        return QTest::qWaitForWindowActive(m_window.get());
    }

  private slots:
    void init()
    {
        m_cwd = std::make_unique<TempCwd>();
        ui::setDriveTypeProbe([](const QString &) { return ui::DriveFixed; });
    }
    void cleanup()
    {
        m_window.reset();
        m_model.reset();
        ui::setDriveTypeProbe(nullptr);
        m_cwd.reset();
    }

    // On every page, Tab goes from the page tabs through each control of the page, top to
    // bottom and left to right, to "Готови настройки", "Помощ", "Запис" and "Отказ" and round
    // again; every stop is named by its visible text.
    void tabChain()
    {
        ScriptedPrompt prompt;
        QVERIFY(openWindow());
        QTabWidget *pages = m_window->pages();
        QTabBar *tabs = pages->tabBar();
        // A new folder is not saved yet: the title marks it "*", as the desktop shows it.
        QVERIFY(m_window->isWindowModified());
        QCOMPARE(nameOf(m_window.get()),
                 m_window->windowTitle().replace(QStringLiteral("[*]"), QStringLiteral("*")));
        for (int p = 0; p < pages->count(); ++p) {
            pages->setCurrentIndex(p);
            QWidget *page = pages->currentWidget();
            tabs->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), tabs);
            // The tab bar announces the page in view.
            QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(tabs);
            QVERIFY(bar);
            QCOMPARE(bar->child(p)->text(QAccessible::Name), pages->tabText(p));

            QList<QWidget *> chain;
            for (int guard = 0; guard < 400; ++guard) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget *now = QApplication::focusWidget();
                QVERIFY(now);
                if (now == tabs) break;
                // Tab moves through the year, month and day of a date before it moves on.
                if (qobject_cast<QDateTimeEdit *>(now) && !chain.isEmpty() && chain.last() == now)
                    continue;
                QVERIFY2(!chain.contains(now), qPrintable(describe(now)));
                chain << now;
            }
            QCOMPARE(QApplication::focusWidget(), tabs);
            QVERIFY(chain.size() >= 7);
            QCOMPARE(chain.at(chain.size() - 6), m_window->presetButton());
            QCOMPARE(chain.at(chain.size() - 5), m_window->trialButton());
            QCOMPARE(chain.at(chain.size() - 4), m_window->helpButton());
            QCOMPARE(chain.at(chain.size() - 3), m_window->saveButton());
            QCOMPARE(chain.at(chain.size() - 2), m_window->cancelButton());
            // The class hour above the pages, before them again.
            QCOMPARE(chain.last(), m_window->classHourField());

            // Every control of the page that a mouse can reach is a Tab stop.
            const QList<QWidget *> onPage = chain.mid(0, chain.size() - 6);
            int controls = 0;
            for (QWidget *w : page->findChildren<QWidget *>()) {
                const bool control = qobject_cast<QAbstractButton *>(w) ||
                                     qobject_cast<QAbstractSpinBox *>(w) ||
                                     qobject_cast<QComboBox *>(w);
                if (!control || !w->isVisible()) continue;
                ++controls;
                QVERIFY2(onPage.contains(w), qPrintable(describe(w)));
            }
            QCOMPARE(onPage.size(), controls);

            // Names: a button or check box by its text (a button showing a sign by words
            // with the row it acts on), a choice by the label beside it with the item chosen,
            // a field by its label or by its column heading with the row it is in.
            const QStringList pageLabels = labelTexts(page);
            const QStringList windowLabels = labelTexts(m_window.get());
            for (QWidget *w : chain) {
                const QStringList &labels = onPage.contains(w) ? pageLabels : windowLabels;
                QString name = nameOf(w);
                QVERIFY2(!name.trimmed().isEmpty(), qPrintable(describe(w)));
                if (auto *choice = qobject_cast<QComboBox *>(w)) {
                    QCOMPARE(name, choice->currentText());
                    name = labelOf(w);
                    QVERIFY2(labels.contains(name), qPrintable(describe(w)));
                } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
                    if (button->text().contains(QRegularExpression(QStringLiteral("\\p{L}"))))
                        QCOMPARE(name, button->text());
                    else
                        QVERIFY2(name.contains(
                                     QRegularExpression(QStringLiteral("^\\p{L}.*, задача \\d+$"))),
                                 qPrintable(describe(w)));
                } else {
                    const QString heading = name.left(name.lastIndexOf(QStringLiteral(", ")));
                    QVERIFY2(labels.contains(name) || labels.contains(heading),
                             qPrintable(describe(w)));
                    // The row: a task by its number, a plan entry by its own label ("4а)"),
                    // which starts the entry's text on the page.
                    if (!labels.contains(name)) {
                        const QRegularExpressionMatch row =
                            QRegularExpression(QStringLiteral(", (задача \\d+|точка (\\S+))$"))
                                .match(name);
                        QVERIFY2(row.hasMatch(), qPrintable(describe(w)));
                        if (!row.captured(2).isEmpty()) {
                            const QString entry = row.captured(2) + u' ';
                            QVERIFY2(
                                std::any_of(labels.begin(), labels.end(),
                                            [&](const QString &t) { return t.startsWith(entry); }),
                                qPrintable(describe(w)));
                        }
                    }
                }
            }

            // The tasks, row by row: the counts, the button for all, then each task's level,
            // its two times and its own button, the page's reset last.
            if (page->isAncestorOf(m_window->levelField(1))) {
                QList<QWidget *> expected = {m_window->keepField(), m_window->offerField(),
                                             m_window->allRecommendedButton()};
                // The rows of the kept tasks are shown.
                for (int task = 1; task <= m_window->keepField()->value(); ++task)
                    expected << m_window->levelField(task) << m_window->delayField(task)
                             << m_window->limitField(task) << m_window->recommendedButton(task);
                expected << m_window->defaultsButton(Page::Tasks);
                QCOMPARE(onPage, expected);
            }

            // Reading order: never back up the page; on one line, left to right.
            for (qsizetype i = 1; i < onPage.size(); ++i) {
                const QPoint a = onPage.at(i - 1)->mapTo(page, QPoint(0, 0));
                const QPoint b = onPage.at(i)->mapTo(page, QPoint(0, 0));
                const bool sameLine = std::abs(a.y() - b.y()) < onPage.at(i)->height() / 2;
                QVERIFY2(sameLine ? b.x() > a.x() : b.y() > a.y(),
                         qPrintable(describe(onPage.at(i - 1)) + QStringLiteral(" -> ") +
                                    describe(onPage.at(i))));
            }
        }
        QCOMPARE(prompt.seen().size(), 0);
    }

    // The whole job by keyboard: a switch with Space, a page with Ctrl+Tab, a value typed,
    // "Запис" with Enter.
    void keyboardAlone()
    {
        ScriptedPrompt prompt;
        QVERIFY(openWindow());
        QTabBar *tabs = m_window->pages()->tabBar();
        // The window opens on the page tabs; the class hour's choice above them leaves
        // Ctrl+Tab to the pages.
        QCOMPARE(QApplication::focusWidget(), tabs);
        m_window->classHourField()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_window->classHourField(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(m_window->pages()->currentIndex(), 1);
        QTest::keyClick(m_window->classHourField(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(m_window->pages()->currentIndex(), 0);
        tabs->setFocus(Qt::TabFocusReason);
        // Tab to switch 12 and turn it on.
        QCheckBox *twelve = m_window->switchBox(12);
        for (int guard = 0; guard < 100 && QApplication::focusWidget() != twelve; ++guard)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), twelve);
        QTest::keyClick(twelve, Qt::Key_Space);
        QVERIFY(twelve->isChecked());
        // The next page, and its first field.
        QTest::keyClick(twelve, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(m_window->pages()->currentIndex(), 1);
        tabs->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tabs, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_window->keepField());
        QTest::keyClick(m_window->keepField(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(m_window->keepField(), QStringLiteral("9"));
        QTest::keyClick(m_window->keepField(), Qt::Key_Down);
        QCOMPARE(m_window->keepField()->value(), 8);
        // Back to "Запис" (Shift+Tab three times from the tabs: the class hour, "Отказ") and
        // Enter.
        tabs->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tabs, Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), m_window->saveButton());
        prompt.answer(ui::Answer::Ok); // the file is confirmed
        QTest::keyClick(m_window->saveButton(), Qt::Key_Return);
        QVERIFY(!m_window->isVisible());

        QFile file(QStringLiteral("KAVRI4.ZFG"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<config::Records> records = config::decodeFile(file.readAll());
        QVERIFY(records);
        QCOMPARE((*records)[0].values[11], 1);
        QCOMPARE((*records)[0].count, 8);
        QCOMPARE(prompt.seen().size(), 1);

        // Ctrl+S saves and Esc leaves from inside a field too.
        QVERIFY(openWindow());
        m_window->pages()->setCurrentIndex(1);
        m_window->keepField()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_window->keepField(), Qt::Key_Up);
        prompt.answer(ui::Answer::Ok);
        // From a choice too, which would take the letter as a search.
        QTest::keyClick(m_window->classHourField(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!m_window->isVisible());
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(config::decodeFile(file.readAll())->at(0).count, 9);
        QVERIFY(openWindow());
        m_window->pages()->setCurrentIndex(3);
        m_window->versionField()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_window->versionField(), Qt::Key_Up);
        prompt.answer(ui::Answer::Yes); // Esc with a change asks first
        QTest::keyClick(m_window->versionField(), Qt::Key_Escape);
        QVERIFY(!m_window->isVisible());
        QCOMPARE(prompt.seen().size(), 3);
        QCOMPARE(prompt.seen().last().buttons, ui::Buttons::YesNo);
    }
};

QTEST_MAIN(TestSetupAccess)
#include "test_setup_access.moc"
