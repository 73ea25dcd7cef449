#pragma once
// QCOMPARE for the lesson's texts. When two texts (or two lists of texts) differ, both are
// printed as they read, Cyrillic as Cyrillic, with the place of the first difference, where
// QtTest alone would print "\u0416\u0435...". What the eye cannot tell apart is escaped: a line
// break is \r or \n, a tab \t, a no-break space \u00A0, a quote \", a backslash \\. A long text
// is cut to the part around its first difference. Every other comparison is QtTest's own.
//
// Every test program reads this header first (zorvik_testsupport gives the compiler
// "-include comparetexts.h"), so QCOMPARE in any test is this one; nothing to include.

#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>

namespace zorvik::testing {

// A text for a failure message, in quotes: printable characters as they are, the rest escaped.
inline QString readableText(QStringView text)
{
    QString shown = QStringLiteral("\"");
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        qsizetype units = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
        }
        if (c == u'\n') {
            shown += QLatin1String("\\n");
        } else if (c == u'\r') {
            shown += QLatin1String("\\r");
        } else if (c == u'\t') {
            shown += QLatin1String("\\t");
        } else if (c == u'"' || c == u'\\') {
            shown += QLatin1Char('\\') + QChar(c);
        } else if (c != u' ' && (!QChar::isPrint(c) || QChar::isSpace(c))) {
            shown += QLatin1String("\\u") +
                     QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
        } else {
            shown += text.mid(i, units);
        }
        i += units - 1;
    }
    return shown + QLatin1Char('"');
}

// The first position where two texts differ (the shorter one's length when one begins the
// other).
inline qsizetype firstDifference(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

// A text as the failure shows it: whole when short, else the part around position `at`.
inline QString excerpt(QStringView text, qsizetype at)
{
    constexpr qsizetype kWhole = 300, kBefore = 80, kAfter = 160;
    if (text.size() <= kWhole) return readableText(text);
    const qsizetype from = std::max<qsizetype>(0, at - kBefore);
    const qsizetype to = std::min(text.size(), at + kAfter);
    return (from > 0 ? QStringLiteral("...") : QString()) +
           readableText(text.mid(from, to - from)) +
           (to < text.size() ? QStringLiteral("...") : QString()) +
           QStringLiteral(" (characters %1-%2 of %3)").arg(from + 1).arg(to).arg(text.size());
}

inline bool failTexts(const QString &what, QStringView actual, QStringView expected,
                      const char *actualExpression, const char *expectedExpression,
                      const char *file, int line)
{
    const qsizetype at = firstDifference(actual, expected);
    const QString message = QStringLiteral("%1, first at character %2\n   Actual   (%3): %4\n"
                                           "   Expected (%5): %6")
                                .arg(what)
                                .arg(at + 1)
                                .arg(QString::fromUtf8(actualExpression), excerpt(actual, at),
                                     QString::fromUtf8(expectedExpression), excerpt(expected, at));
    QTest::qFail(message.toUtf8().constData(), file, line);
    return false;
}

inline bool compareTexts(QStringView actual, QStringView expected, const char *actualExpression,
                         const char *expectedExpression, const char *file, int line)
{
    if (actual != expected)
        return failTexts(QStringLiteral("Compared texts are not the same"), actual, expected,
                         actualExpression, expectedExpression, file, line);
    // The same: recorded as QtTest records a passed comparison.
    return QTest::qCompare(actual, expected, actualExpression, expectedExpression, file, line);
}

// Anything but texts: QtTest's comparison, unchanged.
template <typename Actual, typename Expected>
bool compare(const Actual &actual, const Expected &expected, const char *actualExpression,
             const char *expectedExpression, const char *file, int line)
{
    return QTest::qCompare(actual, expected, actualExpression, expectedExpression, file, line);
}

inline bool compare(const QString &actual, const QString &expected, const char *actualExpression,
                    const char *expectedExpression, const char *file, int line)
{
    return compareTexts(actual, expected, actualExpression, expectedExpression, file, line);
}

inline bool compare(const QString &actual, QLatin1StringView expected, const char *actualExpression,
                    const char *expectedExpression, const char *file, int line)
{
    return compareTexts(actual, QString(expected), actualExpression, expectedExpression, file,
                        line);
}

inline bool compare(QLatin1StringView actual, const QString &expected, const char *actualExpression,
                    const char *expectedExpression, const char *file, int line)
{
    return compareTexts(QString(actual), expected, actualExpression, expectedExpression, file,
                        line);
}

// A text against a string literal, which is UTF-8.
inline bool compare(const QString &actual, const char *expected, const char *actualExpression,
                    const char *expectedExpression, const char *file, int line)
{
    return compareTexts(actual, QString::fromUtf8(expected), actualExpression, expectedExpression,
                        file, line);
}

inline bool compare(const QStringList &actual, const QStringList &expected,
                    const char *actualExpression, const char *expectedExpression, const char *file,
                    int line)
{
    const qsizetype n = std::min(actual.size(), expected.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (actual[i] != expected[i])
            return failTexts(QStringLiteral("Compared lists differ at index %1").arg(i), actual[i],
                             expected[i], actualExpression, expectedExpression, file, line);
    }
    if (actual.size() != expected.size()) {
        const QStringList &longer = actual.size() > n ? actual : expected;
        const QString message =
            QStringLiteral("Compared lists have different sizes\n   Actual   (%1) size: %2\n"
                           "   Expected (%3) size: %4\n   First item of the longer: %5")
                .arg(QString::fromUtf8(actualExpression))
                .arg(actual.size())
                .arg(QString::fromUtf8(expectedExpression))
                .arg(expected.size())
                .arg(readableText(longer[n]));
        QTest::qFail(message.toUtf8().constData(), file, line);
        return false;
    }
    return QTest::qCompare(actual, expected, actualExpression, expectedExpression, file, line);
}

} // namespace zorvik::testing

#undef QCOMPARE
#define QCOMPARE(actual, expected)                                                                 \
    do {                                                                                           \
        if (!::zorvik::testing::compare(actual, expected, #actual, #expected, __FILE__, __LINE__)) \
            return;                                                                                \
    } while (false)
