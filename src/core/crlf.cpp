#include "crlf.h"

namespace zorvik::ui {

QString displayText(const QString &text)
{
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QString toCrLf(const QString &text)
{
    // One pass: every LF gets a CR before it unless it already has one; a lone CR stays.
    const qsizetype n = text.size();
    const QChar *in = text.constData();
    qsizetype bare = 0;
    for (qsizetype i = 0; i < n; ++i)
        if (in[i] == u'\n' && (i == 0 || in[i - 1] != u'\r')) ++bare;
    if (bare == 0) return text;
    QString out(n + bare, Qt::Uninitialized);
    QChar *o = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        if (in[i] == u'\n' && (i == 0 || in[i - 1] != u'\r')) *o++ = u'\r';
        *o++ = in[i];
    }
    return out;
}

} // namespace zorvik::ui
