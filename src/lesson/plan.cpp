/*
 * Builds the plan list's rows from the plan store and finds the stored entry behind a shown row.
 * Rows are filtered first, then sorted stably so that entries that compare equal keep their store
 * order, then shortened.
 */
#include "plan.h"

#include "ui/widgets.h"

#include <algorithm>

namespace zorvik::lesson {

QStringList planRows(const QStringList &planStore)
{
    QStringList sorted;
    for (qsizetype i = 1; i < planStore.size(); ++i) {
        if (planStore.at(i).size() >= kShortestPlanEntry) sorted.append(planStore.at(i));
    }
    std::stable_sort(sorted.begin(), sorted.end(), ui::listBoxLess);
    QStringList rows;
    rows.reserve(sorted.size());
    for (const QString &entry : sorted)
        rows.append(entry.mid(4));
    return rows;
}

int matchPlanEntry(const QStringList &planStore, const QString &rowText)
{
    int found = -1;
    for (qsizetype k = 0; k < planStore.size(); ++k) {
        // There is no early exit, so a later match replaces an earlier one.
        if (planStore.at(k).endsWith(rowText, Qt::CaseSensitive)) found = int(k);
    }
    return found;
}

} // namespace zorvik::lesson
