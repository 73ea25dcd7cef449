#pragma once
// The plan list: which entries it shows and in which order, and which stored entry a shown
// row belongs to.

#include <QString>
#include <QStringList>

namespace zorvik::lesson {

// An entry shorter than this is left out of the plan list.
constexpr int kShortestPlanEntry = 7;

// The rows of the plan list: entries 1..N of the plan store that are long enough, ordered by
// their whole text without regard to letter case (so the three-digit code sets the order),
// each without its first four characters (code and blank). Trailing blanks are kept.
QStringList planRows(const QStringList &planStore);

// The stored entry a shown row text belongs to: the last item (the topic at 0 included) whose
// ending equals the row text exactly; -1 when none does.
int matchPlanEntry(const QStringList &planStore, const QString &rowText);

} // namespace zorvik::lesson
