#include "tapesview.h"

#include "ui/colour.h"
#include "ui/progresslabel.h"
#include "ui/twips.h"
#include "ui/widgets.h"

#include <QWidget>

#include <algorithm>

namespace zorvik::lesson {

namespace {

const QString kPlanTapeTip = QStringLiteral(
    " Лявата (зелената) част представя какъв материал от плана е преминат, а дясната "
    "(червената) оставащият ");

} // namespace

TapesView::TapesView(QWidget *inner)
{
    m_planLabel = new ui::ProgressLabel(inner);
    m_readingLabel = new ui::ProgressLabel(inner);
    // The labels over the tapes are their progress bars for a screen reader: the name says
    // which tape, the value what it shows.
    ui::nameControl(m_planLabel, QStringLiteral("Label_U(1)"), QStringLiteral("Покритие на плана"));
    m_planLabel->setAccessibleDescription(QStringLiteral("Колко от точките на плана са преминати"));
    ui::nameControl(m_readingLabel, QStringLiteral("Label_U(2)"), QStringLiteral("Време за четене"),
                    QStringLiteral("Показва оставащото време, за което трябва да се напише "
                                   "заглавието и плана на урока"));

    const std::int32_t colours[4] = {ui::rgbValue(192, 192, 0), ui::rgbValue(224, 224, 224),
                                     ui::rgbValue(192, 0, 0), ui::rgbValue(0, 192, 0)};
    for (int i = 0; i < 4; ++i) {
        m_parts[i] = new QWidget(inner);
        m_parts[i]->setObjectName(QStringLiteral("Shape_Lenta(%1)").arg(i));
        ui::setBackground(m_parts[i], colours[i]);
    }
    // The transparent labels lie over the tapes and carry their tooltips.
    for (QWidget *label :
         {static_cast<QWidget *>(m_planLabel), static_cast<QWidget *>(m_readingLabel)}) {
        ui::setTransparent(label);
        label->raise();
    }
}

void TapesView::start(const LayoutRatio &ratio, float innerWidth, float innerHeight,
                      const ReadingModel &reading)
{
    m_row = kRowReadingTape;
    restartReadingTape(m_tape, ratio, m_row, innerHeight, reading.tapeSteps());
    m_row += 2;
    startPlanTape(m_tape, ratio, m_row, innerWidth, reading.planCount());
}

void TapesView::restartReading(const LayoutRatio &ratio, float innerHeight, int steps)
{
    restartReadingTape(m_tape, ratio, kRowReadingTape, innerHeight, steps);
}

void TapesView::showReading(bool shown)
{
    m_parts[0]->setVisible(shown);
    m_parts[1]->setVisible(shown);
}

void TapesView::secondRead()
{
    stepReadingTape(m_tape);
    showReadingTape();
}

void TapesView::rowCovered(bool planTapeOn, int planCount)
{
    m_parts[2]->setVisible(planTapeOn);
    m_parts[3]->setVisible(planTapeOn);
    if (!planTapeOn) return;
    m_planLabel->setToolTip(kPlanTapeTip);
    m_planLabel->setAccessibleDescription(kPlanTapeTip.trimmed());
    bool redHidden = false;
    if (!stepPlanTape(m_tape, planCount, redHidden)) return;
    if (redHidden) m_parts[2]->setVisible(false);
    showPlanTape();
}

void TapesView::showValues(const ReadingModel &reading)
{
    const int count = reading.planCount();
    const int covered = count - reading.rowsLeft();
    m_planLabel->setProgress(covered, count,
                             QStringLiteral("%1 от %2 точки").arg(covered).arg(count));
    // The chosen row's time left of its whole reading time; nothing before a row is chosen.
    const int r = reading.chosenRow();
    if (r < 1 || r > count) {
        m_readingLabel->setProgress(0, 0, QStringLiteral("няма избрана точка"));
        return;
    }
    const int left = reading.planTime(r);
    const int whole = std::max(reading.readingTime(r), left);
    m_readingLabel->setProgress(left, whole,
                                QStringLiteral("%1 от %2 секунди").arg(left).arg(whole));
}

void TapesView::place(const LayoutRatio &ratio, float innerWidth, float innerHeight)
{
    for (int part = 0; part < 4; ++part)
        m_twips[std::size_t(part)] = ratio.place(kRowReadingTape + part, innerWidth, innerHeight);
    // The tapes show their progress at the new size, not their start geometry: a covered
    // part of the plan and the time left keep their fractions of the tracks.
    rescaleTapes(m_tape, innerWidth, innerHeight);
    if (innerWidth > 0 && innerHeight > 0) {
        showReadingTape();
        showPlanTape();
    }
}

void TapesView::showReadingTape()
{
    // The upper part keeps its top; the lower part keeps its bottom edge and grows upward.
    m_twips[0].setHeight(m_tape.timeHeight);
    m_twips[1].setTop(m_tape.usedTop);
    m_twips[1].setHeight(m_tape.usedHeight);
    ui::placeTwips(m_parts[0], m_twips[0]);
    ui::placeTwips(m_parts[1], m_twips[1]);
}

void TapesView::showPlanTape()
{
    m_twips[2].setLeft(m_tape.restLeft);
    m_twips[2].setWidth(m_tape.restWidth);
    m_twips[3].setWidth(m_tape.doneWidth);
    ui::placeTwips(m_parts[2], m_twips[2]);
    ui::placeTwips(m_parts[3], m_twips[3]);
}

} // namespace zorvik::lesson
