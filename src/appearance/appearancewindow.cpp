#include "appearancewindow.h"

#include "core/numtext.h"
#include "ui/screenfit.h"
#include "ui/textzoom.h"
#include "ui/twips.h"
#include "ui/wholerows.h"
#include "ui/widgets.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyleOptionSlider>
#include <algorithm>
#include <utility>

namespace zorvik::appearance {
namespace {

using content::item;
using content::setItem;

constexpr float kInnerWidth = 5535.0f;
constexpr float kInnerHeight = 4710.0f;
constexpr std::int32_t kDesignGrey = 8421504;

QString indexed(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// The style draws sliders and scroll bars once into the program's shared pixmap cache, under
// keys that carry the palette's identity, and every opening of this window makes palettes of
// its own. Keys of palettes that are gone would pile up in the cache (emptying the cache frees
// the pixmaps but keeps their keys), so these controls are drawn with one lasting palette for
// as long as the colours stay the same: every opening finds the pixmaps of the one before.
QPalette lastingPalette(const QPalette &palette)
{
    // A few palettes are in use at once (the window's, the lists' own white field); a new one
    // takes the place of the oldest.
    static std::array<QPalette, 4> kept;
    static std::size_t next = 0;
    for (const QPalette &earlier : kept)
        if (earlier == palette) return earlier;
    kept[next] = palette;
    next = (next + 1) % kept.size();
    return palette;
}

// A slider or scroll bar drawn with the lasting palette.
template <typename Base> class Lasting final : public Base
{
  public:
    using Base::Base;

  protected:
    void initStyleOption(QStyleOptionSlider *option) const override
    {
        Base::initStyleOption(option);
        option->palette = lastingPalette(option->palette);
    }
};

void drawScrollBarsLasting(QListWidget *list)
{
    list->setVerticalScrollBar(new Lasting<QScrollBar>(Qt::Vertical, list));
    list->setHorizontalScrollBar(new Lasting<QScrollBar>(Qt::Horizontal, list));
}

// The labels' face: the lesson's, a little smaller.
constexpr double kLabelPoints = 9.75;
QFont labelFont()
{
    return ui::faceFont(ui::kLessonFace, kLabelPoints);
}

// A list or text box keeps its own white field when the window around it is recoloured.
void keepOwnField(QWidget *widget)
{
    QPalette p = widget->palette();
    for (auto role : {QPalette::Base, QPalette::Text, QPalette::Window, QPalette::WindowText})
        p.setColor(role, p.color(role));
    widget->setPalette(p);
}

// Selects a row from the program and runs the row's click step exactly once, whether or not
// the row was already the current one.
template <typename Step> void selectRow(QListWidget *list, int row, Step step)
{
    {
        const QSignalBlocker blocker(list);
        list->setCurrentRow(row);
    }
    step();
}

} // namespace

AppearanceWindow::AppearanceWindow(content::LessonState &state, QWidget *parent)
    : QMainWindow(parent, Qt::Window), m_state(state)
{
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();

    // Loading, in its order: the fonts, the stored colours, then the sliders on the form
    // background's parts with the form background as the target.
    setUpFonts();
    Opredeli_cwqt();
    m_colourTarget = FormBackground;
    for (int i = 0; i < 3; ++i)
        m_sliders[std::size_t(i)]->setValue(
            int(ui::leadingWhole(item(list(), colourItem(FormBackground) + 1 + i))));
}

AppearanceWindow::~AppearanceWindow() = default;

QList<ui::FaceSample> AppearanceWindow::faceSamples()
{
    // Captions and the sample in Cyrillic, the colour values and the sizes in digits, the face
    // names mostly in Latin letters.
    return {{ui::lessonFace(), ui::kDigitsSample},   {ui::lessonFace(), ui::kLatinSample},
            {ui::lessonFace(), ui::kCyrillicSample}, {labelFont(), ui::kDigitsSample},
            {labelFont(), ui::kLatinSample},         {labelFont(), ui::kCyrillicSample}};
}

void AppearanceWindow::buildControls()
{
    setObjectName(QStringLiteral("Cwiat"));
    setWindowTitle(QStringLiteral("Формиране на цвят/избор на шрифт"));
    ui::setFace(this, ui::kLessonFace, 12);
    ui::setBackground(this, kDesignGrey);

    m_zapis = menuBar()->addAction(QString());
    ui::setCaption(m_zapis, QStringLiteral("Запис"));
    m_zapis->setObjectName(QStringLiteral("mnu_zapis"));
    m_otkaz = menuBar()->addAction(QString());
    ui::setCaption(m_otkaz, QStringLiteral("Отказ"));
    m_otkaz->setObjectName(QStringLiteral("mnu_Otkaz"));
    connect(m_zapis, &QAction::triggered, this, [this] {
        emit applyRequested();
        close();
    });
    connect(m_otkaz, &QAction::triggered, this, &QWidget::close);
    // One choice gives the whole look for a projector.
    QAction *projector = menuBar()->addAction(QString());
    ui::setCaption(projector, QStringLiteral("За проектор"));
    projector->setObjectName(QStringLiteral("mnu_Proektor"));
    connect(projector, &QAction::triggered, this, [this] {
        emit projectorRequested();
        close();
    });
    // Escape anywhere in the window is "Отказ".
    connect(ui::addWindowKey(this, QKeySequence(Qt::Key_Escape), QStringLiteral("escapeOtkaz")),
            &QAction::triggered, m_otkaz, &QAction::trigger);

    auto *inner = new QWidget(this);
    setCentralWidget(inner);
    inner->setFixedSize(ui::toPixels(kInnerWidth, ui::logicalDpiX(this)),
                        ui::toPixels(kInnerHeight, ui::logicalDpiY(this)));

    auto label = [inner](const QString &name, const QString &text, const QString &tip,
                         const QRectF &twips) {
        auto *l = new QLabel(text, inner);
        ui::nameControl(l, name, text, tip);
        ui::setFace(l, ui::kLessonFace, kLabelPoints);
        ui::placeTwips(l, twips);
        return l;
    };

    m_picColor = new QWidget(inner);
    ui::nameControl(m_picColor, QStringLiteral("picColor"), QStringLiteral("Получен цвят"),
                    QStringLiteral("Получен изходен цвят"));
    ui::placeTwips(m_picColor, QRectF(240, 120, 5055, 915));

    m_colourLine = label(QStringLiteral("Label_Cv(3)"), QStringLiteral("Цвят"),
                         QStringLiteral("Показва цифровата стойност на формирания цвят в 16-ична "
                                        "бройна система "),
                         QRectF(795, 1150, 4020, 255));
    // The colour line and the three value labels show changing values: a screen reader hears
    // the value, with the purpose as the description.
    ui::nameValueLabel(m_colourLine, m_colourLine->objectName(), m_colourLine->toolTip().trimmed());

    const std::array<std::int32_t, 3> partColours{ui::rgbValue(192, 0, 0), ui::rgbValue(0, 192, 0),
                                                  ui::rgbValue(0, 0, 192)};
    const std::array<QString, 3> letters{QStringLiteral("Ч"), QStringLiteral("З"),
                                         QStringLiteral("С")};
    const std::array<QString, 3> valueCaptions{QStringLiteral("R"), QStringLiteral("G"),
                                               QStringLiteral("B")};
    const std::array<QString, 3> sliderTips{
        QStringLiteral("Промяна на стойн остта на червената съставка "),
        QStringLiteral("Промяна на стойн остта на зелената съставка "),
        QStringLiteral("Промяна на стойн остта на синята съставка ")};
    const std::array<QString, 3> valueTips{
        QStringLiteral("Цифрова стойност на червения цвят в обхвата [0 - 255] "),
        QStringLiteral("Цифрова стойност на зеления цвят в обхвата [0 - 255] "),
        QStringLiteral("Цифрова стойност на синия цвят в обхвата [0 - 255] ")};
    const std::array<QString, 3> sliderNames{QStringLiteral("Червена съставка"),
                                             QStringLiteral("Зелена съставка"),
                                             QStringLiteral("Синя съставка")};

    for (int i = 0; i < 3; ++i) {
        const auto k = std::size_t(i);
        const float top = 1560.0f + 480.0f * float(i);
        QLabel *letter =
            label(indexed("Label_Cv", i), letters[k], QString(), QRectF(120, top, 320, 315));
        ui::setTextColour(letter, partColours[k]);

        auto *slider = new Lasting<QSlider>(Qt::Horizontal, inner);
        ui::nameControl(slider, indexed("Slider1", i), sliderNames[k], sliderTips[k]);
        slider->setRange(0, 255);
        slider->setSingleStep(1);
        slider->setPageStep(16);
        ui::placeTwips(slider, QRectF(440, top, 3000, 315));
        // Only the user's moves count: a drag, a click on the groove, the wheel and the keys
        // all come as actions; the program's setValue() raises none.
        connect(slider, &QAbstractSlider::actionTriggered, this, [this, i] { sliderMoved(i); });
        m_sliders[k] = slider;

        m_valueLabels[k] = label(indexed("Label_ST", i), valueCaptions[k], valueTips[k],
                                 QRectF(3440, top, 315, 315));
        ui::nameValueLabel(m_valueLabels[k], m_valueLabels[k]->objectName(),
                           valueTips[k].trimmed());
        ui::setTextColour(m_valueLabels[k], partColours[k]);
    }

    const std::array<QString, 4> optionTips{
        QStringLiteral(" За настройване цвета на фона на формата "),
        QStringLiteral(" За настройване цвета на фона в текстовите полета "),
        QStringLiteral(" За настройване цвета на текста в текстовите полета "),
        QStringLiteral(" За настройване цвета на фона на бутоните ")};
    const std::array<QString, 4> nameCaptions{
        QStringLiteral("Цвят форма"), QStringLiteral("Фон текст"), QStringLiteral("Цвят текст"),
        QStringLiteral("Цвят бутон")};
    const std::array<QString, 4> nameTips{
        QStringLiteral("За настройване цвета на фона на формата "),
        QStringLiteral("За настройване цвета на фона в текстовите полета "),
        QStringLiteral(" За настройване цвета на текста в текстовите полета "),
        QStringLiteral(" За настройване цвета на фона на бутоните ")};
    const std::array<float, 4> optionTops{1560, 2040, 2520, 3000};

    m_options = new QButtonGroup(this);
    m_options->setExclusive(true);
    for (int t = 0; t < 4; ++t) {
        const auto k = std::size_t(t);
        auto *option = new QRadioButton(inner);
        ui::nameControl(option, indexed("Option1", t), nameCaptions[k], optionTips[k]);
        ui::placeTwips(option, QRectF(3860, optionTops[k], 345, 285));
        m_options->addButton(option, t);
        label(indexed("Label_Cv", 5 + t), nameCaptions[k], nameTips[k],
              QRectF(4200, optionTops[k], 1155, 285));
    }
    m_options->button(FormBackground)->setChecked(true);
    connect(m_options, &QButtonGroup::idClicked, this, &AppearanceWindow::chooseTarget);

    m_faces = new QListWidget(inner);
    ui::nameControl(m_faces, QStringLiteral("List_font(0)"), QStringLiteral("Шрифт"),
                    QStringLiteral(" Определя избрания шрифт "));
    keepOwnField(m_faces);
    drawScrollBarsLasting(m_faces);
    // Every face is listed in the same font: the view measures one row, not each of what may
    // be a thousand.
    m_faces->setUniformItemSizes(true);
    ui::placeTwips(m_faces, QRectF(600, 2900, 2655, 1200));
    ui::keepWholeRows(m_faces);
    connect(m_faces, &QListWidget::currentRowChanged, this, [this] { faceChosen(); });

    label(QStringLiteral("Label_Cv(4)"), QStringLiteral("Размер  шрифт"),
          QStringLiteral("Показва размера на буквите във формирания текст "),
          QRectF(3860, 3450, 1490, 285));

    m_sizes = new QListWidget(inner);
    ui::nameControl(m_sizes, QStringLiteral("List_font(1)"), QStringLiteral("Размер шрифт"),
                    QStringLiteral(" Определя размера на буквите "));
    ui::setFace(m_sizes, ui::kLessonFace, kLabelPoints);
    keepOwnField(m_sizes);
    drawScrollBarsLasting(m_sizes);
    for (int size = 8; size <= 14; ++size)
        m_sizes->addItem(QString::number(size));
    ui::placeTwips(m_sizes, QRectF(3840, 3840, 855, 735));
    ui::keepWholeRows(m_sizes);
    connect(m_sizes, &QListWidget::currentRowChanged, this, [this] { sizeChosen(); });

    m_sample = new QLineEdit(QStringLiteral("Шрифт"), inner);
    ui::nameControl(
        m_sample, QStringLiteral("Text_Cv(0)"), QStringLiteral("Образец"),
        QStringLiteral("Полето илюстрира шрифт, размер на букви, цвят и фон на букви "));
    ui::setFace(m_sample, ui::kLessonFace, 12);
    ui::placeTwips(m_sample, QRectF(600, 4200, 2655, 405));

    adjustSize();
}

void AppearanceWindow::setUpFonts()
{
    // 1. The window's own face.
    ui::setFace(this, item(list(), kFaceItem));

    // 2. Every face the screen offers, sorted; the window's face selected where it is listed.
    m_faces->clear();
    m_faces->addItems(sortedFaces(familyNames(QFontDatabase::families())));
    const QString ownFace = ui::faceOf(this);
    for (int row = 0; row < m_faces->count(); ++row)
        if (m_faces->item(row)->text() == ownFace)
            selectRow(m_faces, row, [this] { faceChosen(); });

    // 3. The stored face, in the same way.
    const QString storedFace = item(list(), kFaceItem);
    for (int row = 0; row < m_faces->count(); ++row)
        if (m_faces->item(row)->text() == storedFace)
            selectRow(m_faces, row, [this] { faceChosen(); });

    // 4. The sample at the stored size.
    const double size = ui::leadingNumber(item(list(), kSizeItem));
    if (size > 0) {
        QFont f = m_sample->font();
        f.setPointSizeF(size);
        m_sample->setFont(f);
    }

    // 5. The stored size selected where it is listed; a fractional size selects nothing.
    const QString storedSize = item(list(), kSizeItem);
    for (int row = 0; row < m_sizes->count(); ++row)
        if (m_sizes->item(row)->text() == storedSize)
            selectRow(m_sizes, row, [this] { sizeChosen(); });
}

void AppearanceWindow::faceChosen()
{
    const QListWidgetItem *chosen = m_faces->currentItem();
    if (!chosen) return;
    ui::setFace(m_sample, chosen->text());
    setItem(list(), kFaceItem, chosen->text());
}

void AppearanceWindow::sizeChosen()
{
    const QListWidgetItem *chosen = m_sizes->currentItem();
    if (!chosen) return;
    QFont f = m_sample->font();
    f.setPointSizeF(ui::leadingNumber(chosen->text()));
    m_sample->setFont(f);
    // The size the platform realised, which may differ from the one asked for.
    setItem(list(), kSizeItem, storedSizeText(QFontInfo(m_sample->font()).pointSizeF()));
}

QString AppearanceWindow::sampleFace() const
{
    return ui::faceOf(m_sample);
}

void AppearanceWindow::cwetowe_RGB(const std::int32_t &colour)
{
    const RgbParts parts = appearance::cwetowe_RGB(colour);
    m_redPart = parts.red;
    m_greenPart = parts.green;
    m_bluePart = parts.blue;
}

void AppearanceWindow::Opredeli_cwqt()
{
    const std::int32_t form = colourValue(list(), colourItem(FormBackground));
    ui::setBackground(m_picColor, form);
    ui::setBackground(m_options->button(FormBackground), form);

    const std::int32_t field = colourValue(list(), colourItem(FieldBackground));
    ui::setBackground(m_sample, field);
    ui::setBackground(m_options->button(FieldBackground), field);

    const std::int32_t text = colourValue(list(), colourItem(TextColour));
    ui::setTextColour(m_sample, text);
    ui::setBackground(m_options->button(TextColour), text);

    ui::setBackground(m_options->button(ButtonColour),
                      colourValue(list(), colourItem(ButtonColour)));

    for (int t = 0; t < 4; ++t) {
        const int c = colourItem(t);
        cwetowe_RGB(colourValue(list(), c));
        setItem(list(), c + 1, QString::number(m_redPart));
        setItem(list(), c + 2, QString::number(m_greenPart));
        setItem(list(), c + 3, QString::number(m_bluePart));
    }
}

int AppearanceWindow::sliderValue(int slider) const
{
    // While an action is being delivered the new position is not yet the value.
    return m_sliders[std::size_t(slider)]->sliderPosition();
}

void AppearanceWindow::chooseTarget(int target)
{
    m_colourTarget = std::uint8_t(target);
    const int c = colourItem(target);
    for (int i = 0; i < 3; ++i)
        m_sliders[std::size_t(i)]->setValue(int(ui::leadingWhole(item(list(), c + 1 + i))));
    m_composedColour = composeColour(sliderValue(0), sliderValue(1), sliderValue(2));
    Otdelni_Update();
}

void AppearanceWindow::sliderMoved(int slider)
{
    m_composedColour = storeSliderMove(list(), m_colourTarget, slider,
                                       {sliderValue(0), sliderValue(1), sliderValue(2)});
    Otdelni_Update();
}

void AppearanceWindow::Otdelni_Update()
{
    for (int i = 0; i < 3; ++i)
        ui::showValue(m_valueLabels[std::size_t(i)], QString::number(sliderValue(i)));

    switch (m_colourTarget) {
    case FormBackground:
        ui::setBackground(this, m_composedColour);
        ui::setBackground(m_options->button(FormBackground), m_composedColour);
        break;
    case FieldBackground:
        ui::setBackground(m_sample, m_composedColour);
        ui::setBackground(m_options->button(FieldBackground), m_composedColour);
        break;
    case TextColour:
        ui::setTextColour(m_sample, m_composedColour);
        ui::setBackground(m_options->button(TextColour), m_composedColour);
        break;
    default:
        ui::setBackground(m_options->button(ButtonColour), m_composedColour);
        break;
    }

    ui::setBackground(m_picColor, m_composedColour);
    ui::showValue(m_colourLine, colourLineText(m_composedColour));
}

// --- applying and capturing ---

namespace {

void paint(QWidget *widget, std::int32_t colour)
{
    if (widget) ui::setBackground(widget, colour);
}

void tint(QWidget *widget, std::int32_t colour)
{
    if (widget) ui::setTextColour(widget, colour);
}

} // namespace

void applyAppearance(QStringList &appearance, const QString &sampleFace, const LookTargets &targets)
{
    const std::array<const LookControls *, 3> windows{&targets.lesson, &targets.tasks,
                                                      &targets.focus};

    // 1. Form background: the windows, then what lies on them.
    const std::int32_t form = colourValue(appearance, colourItem(FormBackground));
    for (const LookControls *w : windows)
        paint(w->window, form);
    for (const LookControls *w : windows)
        for (QWidget *c : w->onForm)
            paint(c, form);

    // 2. Button colour: the title labels.
    const std::int32_t button = colourValue(appearance, colourItem(ButtonColour));
    for (const LookControls *w : windows)
        for (QWidget *c : w->titles)
            paint(c, button);

    // 3 and 4. Text fields: background, then text colour, over the same controls.
    QList<QWidget *> fontFields;
    QList<QWidget *> fields;
    for (const LookControls *w : windows) {
        fontFields << w->fields;
        fields << w->fields << w->colouredFields;
    }
    const std::int32_t fieldBackground = colourValue(appearance, colourItem(FieldBackground));
    for (QWidget *w : fields)
        paint(w, fieldBackground);
    const std::int32_t text = colourValue(appearance, colourItem(TextColour));
    for (QWidget *w : fields)
        tint(w, text);

    // 5 to 7. The face shown by the sample, then face and size of the text fields (the focus
    // view keeps its own font).
    content::setItem(appearance, kFaceItem, sampleFace);
    const QString face = content::item(appearance, kFaceItem);
    for (QWidget *w : fontFields) {
        if (!w) continue;
        ui::setFace(w, face);
    }
    const double size = ui::leadingNumber(content::item(appearance, kSizeItem));
    if (size > 0) {
        for (QWidget *w : fontFields) {
            if (!w) continue;
            QFont f = w->font();
            f.setPointSizeF(size);
            w->setFont(f);
        }
    }
    if (isProjectorLook(appearance)) applyProjectorExtras(targets);
}

void applyProjectorExtras(const LookTargets &targets)
{
    // What the four colours of the list do not reach: the tasks window's lists, the chosen
    // rows, the titles' text, the tapes and the time left, in the projector's colours.
    const ProjectorLook &look = projectorLook();
    auto resize = [&look](QWidget *w, double factor) {
        if (!w) return;
        QFont f = w->font();
        f.setPointSizeF(look.points * factor);
        w->setFont(f);
    };
    const std::array<const LookControls *, 3> windows{&targets.lesson, &targets.tasks,
                                                      &targets.focus};
    for (const LookControls *w : windows)
        for (QWidget *list : w->ownLists) {
            paint(list, look.fieldBackground);
            tint(list, look.textColour);
            resize(list, 1.0);
        }
    for (const LookControls *w : windows)
        for (QWidget *list : w->lists) {
            if (!list) continue;
            // In every state: the plan is disabled while a point is read, its chosen row shown.
            QPalette p = list->palette();
            for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                p.setColor(group, QPalette::Highlight, ui::toQColor(look.selection, p));
                p.setColor(group, QPalette::HighlightedText, ui::toQColor(look.selectionText, p));
            }
            list->setPalette(p);
        }
    for (const LookControls *w : windows)
        for (QWidget *title : w->titles) {
            tint(title, look.titleText);
            resize(title, 0.8);
        }
    for (const LookControls *w : windows)
        for (qsizetype i = 0; i < w->tapes.size() && i < qsizetype(look.tapes.size()); ++i)
            paint(w->tapes.at(i), look.tapes[std::size_t(i)]);
    for (const LookControls *w : windows) {
        tint(w->clock, look.textColour);
        resize(w->clock, 0.8);
    }
}

void captureAppearance(QStringList &appearance, const LookControls &lesson)
{
    QWidget *lessonWindow = lesson.window;
    if (!lessonWindow) return;
    QWidget *topic = lesson.lookField;
    QWidget *title = lesson.lookTitle;
    if (topic) {
        const QFont f = ui::unzoomedFont(topic); // the chosen size, not the zoomed one
        content::setItem(appearance, kFaceItem, ui::faceOf(topic));
        const double points = f.pointSizeF() > 0 ? f.pointSizeF() : QFontInfo(f).pointSizeF();
        content::setItem(appearance, kSizeItem, capturedSizeText(points));
    }
    content::setItem(
        appearance, colourItem(FormBackground),
        appearance::colourText(ui::backgroundValue(
            lessonWindow, ui::fromQColor(lessonWindow->palette().color(QPalette::Window)))));
    if (topic) {
        content::setItem(appearance, colourItem(TextColour),
                         appearance::colourText(ui::textColourValue(topic)));
        content::setItem(appearance, colourItem(FieldBackground),
                         appearance::colourText(ui::backgroundValue(
                             topic, ui::fromQColor(topic->palette().color(QPalette::Base)))));
    }
    if (title)
        content::setItem(appearance, colourItem(ButtonColour),
                         appearance::colourText(ui::backgroundValue(
                             title, ui::fromQColor(title->palette().color(QPalette::Window)))));
}

// --- the launcher ---

AppearanceLauncher::AppearanceLauncher(content::LessonState &state, QWidget *lessonWindow,
                                       LookSource targets, QObject *parent)
    : QObject(parent), m_state(state), m_lesson(lessonWindow), m_targets(std::move(targets))
{
}

void AppearanceLauncher::open()
{
    captureAppearance(m_state.appearanceList, m_targets().lesson);
    if (m_window) {
        m_window->raise();
        m_window->activateWindow();
        return;
    }
    auto *window = new AppearanceWindow(m_state, m_lesson);
    connect(window, &AppearanceWindow::applyRequested, this, [this, window] {
        applyAppearance(m_state.appearanceList, window->sampleFace(), m_targets());
        emit applied();
    });
    connect(window, &AppearanceWindow::projectorRequested, this, [this] {
        setProjectorLook(m_state.appearanceList);
        applyAppearance(m_state.appearanceList, content::item(m_state.appearanceList, kFaceItem),
                        m_targets());
        emit applied();
    });
    m_window = window;
    ui::fitOnScreen(window, window->size(), m_lesson);
    window->show();
    window->raise();
    window->activateWindow();
}

AppearanceWindow *AppearanceLauncher::window() const
{
    return m_window.data();
}

} // namespace zorvik::appearance
