#include "focusview.h"

#include "appearancelogic.h"
#include "core/numtext.h"
#include "ui/linebreaks.h"
#include "ui/screenfit.h"
#include "ui/textfield.h"
#include "ui/textzoom.h"
#include "ui/twips.h"
#include "ui/wholerows.h"
#include "ui/widgets.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextDocument>

namespace zorvik::appearance {
namespace {

constexpr float kTextLeft = 120.0f;
constexpr float kTextTop = 600.0f;

QFont sizeListFace()
{
    return ui::faceFont(QStringLiteral("Arial"), 12);
}

} // namespace

class FocusView::Private
{
  public:
    Private(FocusView *view, content::LessonState &lesson) : q(view), state(lesson) {}

    void sizeChosen();
    void layOut();
    void setTextSize(double points);
    void handBack();

    FocusView *q;
    content::LessonState &state;
    QComboBox *sizes = nullptr;
    QPlainTextEdit *text = nullptr;
    bool presented = false; // opened at least once
};

FocusView::FocusView(content::LessonState &state, QWidget *parent)
    : QWidget(parent, Qt::Window), d(new Private(this, state))
{
    setObjectName(QStringLiteral("Zorvik_Zad"));
    setWindowTitle(QStringLiteral("Изберете желана стойност за размер на шрифта"));
    ui::setFace(this, ui::kLessonFace, 12);

    // The size list shows one line: a drop-down list of the sixteen sizes.
    d->sizes = new QComboBox(this);
    ui::nameControl(d->sizes, QStringLiteral("List_font"), QStringLiteral("Размер на шрифта"),
                    QStringLiteral(" Изберете желан размер на шрифта"));
    ui::setFace(d->sizes, QStringLiteral("Arial"), 12);
    // The size list keeps its own colours when the view's background is recoloured.
    QPalette own = d->sizes->palette();
    for (auto role : {QPalette::Base, QPalette::Text, QPalette::Button, QPalette::ButtonText,
                      QPalette::Window, QPalette::WindowText})
        own.setColor(role, own.color(role));
    d->sizes->setPalette(own);
    d->sizes->addItems(focusSizes());
    d->sizes->setCurrentIndex(-1);
    ui::placeTwips(d->sizes, QRectF(120, 80, 1815, 330));
    connect(d->sizes, &QComboBox::currentIndexChanged, this, [this] { d->sizeChosen(); });

    d->text = new ui::TextField(this);
    ui::nameControl(d->text, QStringLiteral("Obsho_Pole"), QStringLiteral("Текст"),
                    QStringLiteral("Настройте размерите на цялата форма чрез мишката"));
    // Heard by a keyboard user: the size list above sets the text's size.
    d->text->setAccessibleDescription(QStringLiteral("Текстът в голям размер"));
    d->text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui::placeTwips(d->text, QRectF(kTextLeft, kTextTop, 11500, 6315));
    ui::keepWholeRows(d->text); // its height snaps down to whole lines

    ui::followZoom(d->text);
    ui::addZoomKeys(this);

    // Escape closes the view (it only hides, as the close box does).
    connect(ui::addWindowKey(this, QKeySequence(Qt::Key_Escape), QStringLiteral("escapeClose")),
            &QAction::triggered, this, &QWidget::close);

    // Loading: the first size of the list, the stored colours, the layout.
    d->setTextSize(ui::leadingNumber(d->sizes->itemText(0)));
    const content::Look look = state.look();
    ui::setBackground(d->text, look.fieldBackground);
    ui::setTextColour(d->text, look.textColour);
    ui::setBackground(this, look.formBackground);

    ui::resizeTwips(this, 11715, 6915);
    d->layOut();
    // Hidden most of the time: it keeps no backing store meanwhile.
    ui::freeWhenHidden(this);
}

FocusView::~FocusView()
{
    delete d;
}

LookControls FocusView::lookControls()
{
    LookControls controls;
    controls.window = this;
    controls.colouredFields = {d->text};
    return controls;
}

QList<ui::FaceSample> FocusView::faceSamples()
{
    // The text is the lesson's or a task's; the size list shows numbers only.
    return {{ui::lessonFace(), ui::kDigitsSample},
            {ui::lessonFace(), ui::kLatinSample},
            {ui::lessonFace(), ui::kCyrillicSample},
            {sizeListFace(), ui::kDigitsSample}};
}

void FocusView::Private::setTextSize(double points)
{
    if (points <= 0) return;
    QFont f = text->font();
    f.setPointSizeF(points);
    text->setFont(f);
}

void FocusView::Private::sizeChosen()
{
    const int i = sizes->currentIndex();
    if (i < 0) return;
    setTextSize(ui::leadingNumber(sizes->itemText(i)));
    state.setFocusSize(sizes->itemText(i), i);
}

void FocusView::Private::layOut()
{
    const float dpiX = ui::logicalDpiX(q);
    const float dpiY = ui::logicalDpiY(q);
    const QRect outer = q->frameGeometry();
    const FocusLayout layout =
        focusTextLayout(ui::toTwips(sizes->height(), dpiY), ui::toTwips(outer.width(), dpiX),
                        ui::toTwips(outer.height(), dpiY));
    const float height =
        layout.heightChanges ? float(layout.height) : ui::toTwips(ui::placedHeight(text), dpiY);
    ui::placeTwips(text, QRectF(kTextLeft, kTextTop, layout.width, height));
}

void FocusView::Private::handBack()
{
    if (text->isReadOnly() || !text->document()->isModified()) return;
    text->document()->setModified(false);
    emit q->textReturned(ui::fieldText(text));
}

void FocusView::present(const QString &text, bool readOnly, const QWidget *opener)
{
    d->handBack();
    d->text->setReadOnly(readOnly);
    ui::showFieldText(d->text, text);
    // An answer taken for typing goes on where the pupil was typing: at its end.
    if (!readOnly) {
        d->text->moveCursor(QTextCursor::End);
        d->text->setFocus(Qt::OtherFocusReason);
    }
    d->text->document()->setModified(false);

    // The remembered position, selected from the program: the size step runs even when the
    // position is already the current one. Before the first opening nothing was chosen yet.
    const double openerPoints =
        ui::unzoomedFont(opener ? opener : static_cast<const QWidget *>(this)).pointSizeF();
    const int position = d->presented ? focusSizePosition(d->state.focusSizeChoice())
                                      : firstFocusSizePosition(openerPoints);
    d->presented = true;
    {
        const QSignalBlocker blocker(d->sizes);
        d->sizes->setCurrentIndex(position);
    }
    d->sizeChosen();

    if (!isVisible() && opener)
        ui::fitOnScreen(this, QSize(opener->width() * 9 / 10, opener->height() * 9 / 10), opener);
    show();
    raise();
    activateWindow();
}

void FocusView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    d->handBack();
}

void FocusView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    d->layOut();
}

} // namespace zorvik::appearance
