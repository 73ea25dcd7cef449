#pragma once
// The setup window: the widgets over a SetupModel and their wiring. Everything it shows is
// computed by the model; "Запис" writes the model's bytes.

#include "setupmodel.h"
#include "ui/folderdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QUndoStack>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QTabWidget;

namespace zorvik::setup {

// Number and date fields take the mouse wheel only while they have the keyboard focus;
// otherwise the wheel scrolls the page under them. A click or Tab gives them the focus.
class NumberField : public QSpinBox
{
    Q_OBJECT
  public:
    explicit NumberField(QWidget *parent = nullptr);

  protected:
    void wheelEvent(QWheelEvent *event) override;
};

// A switch whose sentence wraps onto further lines when the page is narrow (a small or scaled
// screen), instead of running past the page's edge; a click on the sentence toggles it too.
class SwitchBox : public QCheckBox
{
    Q_OBJECT
  public:
    explicit SwitchBox(const QString &text, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

  private:
    int textLeft() const; // where the sentence starts, right of the box
    QRect textRect(int width) const;
};

// A task's level, chosen from a short list ("2 (× 10)"); the wheel as in a number field.
class LevelField : public QComboBox
{
    Q_OBJECT
  public:
    explicit LevelField(QWidget *parent = nullptr);

  protected:
    void wheelEvent(QWheelEvent *event) override;
};

// The version takes "1,1" and "1.1" alike and shows a decimal comma.
class VersionField : public QDoubleSpinBox
{
    Q_OBJECT
  public:
    explicit VersionField(QWidget *parent = nullptr);
    QValidator::State validate(QString &input, int &pos) const override;
    double valueFromText(const QString &text) const override;

  protected:
    void wheelEvent(QWheelEvent *event) override;
};

// The date field tells a screen reader the date as it shows it ("2026/12/13") and, as its
// value, the number the file keeps (20261213); every change of the date is announced.
class DateField : public QDateEdit
{
    Q_OBJECT
  public:
    explicit DateField(QWidget *parent = nullptr);
    // The line the date is typed in (its text, caret and selected part).
    QLineEdit *edit() const { return lineEdit(); }

  protected:
    void wheelEvent(QWheelEvent *event) override;
};

class SetupWindow : public QWidget
{
    Q_OBJECT

  public:
    // Shows the model's folder and settings; the model outlives the window.
    explicit SetupWindow(SetupModel &model, QWidget *parent = nullptr);
    // Stops hearing of the application's focus changes before the window's parts go.
    ~SetupWindow() override;

    // Tells, through the prompt, why the folder's file could not be used (when it could not).
    void tellLoadProblem();

    // Sets the window's size and place within a screen's available area: never larger, the
    // pages scroll instead.
    void fitInto(const QRect &available);

    // --- the controls, for tests ---
    QCheckBox *switchBox(int number) const;
    QSpinBox *keepField() const { return m_keep; }
    QSpinBox *offerField() const { return m_offer; }
    QComboBox *levelField(int task) const { return m_tasks.at(std::size_t(task - 1)).level; }
    QAbstractButton *recommendedButton(int task) const
    {
        return m_tasks.at(std::size_t(task - 1)).recommended;
    }
    QPushButton *allRecommendedButton() const { return m_allRecommended; }
    QLabel *budgetLabel() const { return m_budget; }
    QComboBox *classHourField() const { return m_hour; }
    QPushButton *trialButton() const { return m_trial; }
    QSpinBox *delayField(int task) const { return m_tasks.at(std::size_t(task - 1)).delay; }
    QSpinBox *limitField(int task) const { return m_tasks.at(std::size_t(task - 1)).limit; }
    QLabel *taskName(int task) const { return m_tasks.at(std::size_t(task - 1)).name; }
    QLabel *delayResult(int task) const { return m_tasks.at(std::size_t(task - 1)).delayResult; }
    QLabel *limitResult(int task) const { return m_tasks.at(std::size_t(task - 1)).limitResult; }
    QSpinBox *factorField(int entry) const { return m_plan.at(std::size_t(entry - 1)).factor; }
    QLabel *readingResult(int entry) const { return m_plan.at(std::size_t(entry - 1)).result; }
    QSpinBox *allFactorsField() const { return m_allFactors; }
    QPushButton *allFactorsButton() const { return m_applyAll; }
    QDoubleSpinBox *versionField() const { return m_version; }
    QDateEdit *dateField() const { return m_date; }
    QLabel *captionPreview() const { return m_caption; }
    QLabel *moreCaptionLabel() const { return m_more; }
    QLabel *tasksTotalLabel() const { return m_tasksTotal; }
    QLabel *readingTotalLabel() const { return m_readingTotal; }
    QLabel *noticeLabel() const { return m_notice; }
    QLabel *driveWarningLabel() const { return m_driveWarning; }
    QPushButton *presetButton() const { return m_presetButton; }
    QAction *presetAction(Preset preset) const;
    QPushButton *defaultsButton(Page page) const { return m_defaults.at(std::size_t(page)); }
    QPushButton *helpButton() const { return m_help; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    QTabWidget *pages() const { return m_pages; }

    // One undo history for the whole window (Ctrl+Z, Ctrl+Shift+Z in any field).
    QUndoStack *undoStack() { return &m_undo; }
    // Shows settings from the undo history.
    void restore(const Settings &settings);

    // How „Проба“ starts the lesson program detached, with these arguments, in a folder (tests
    // replace it); false when it cannot start it.
    using ProgramStarter = std::function<bool(const QStringList &arguments, const QString &folder)>;
    static void setProgramStarter(ProgramStarter starter);

  protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    struct TaskRow
    {
        QLabel *name = nullptr;
        QComboBox *level = nullptr;
        QAbstractButton *recommended = nullptr;
        QSpinBox *delay = nullptr;
        QLabel *delayResult = nullptr;
        QSpinBox *limit = nullptr;
        QLabel *limitResult = nullptr;
    };
    struct PlanRow
    {
        QSpinBox *factor = nullptr;
        QLabel *result = nullptr;
    };

    QWidget *buildSwitchPage();
    QWidget *buildTaskPage();
    QWidget *buildReadingPage();
    QWidget *buildVersionPage();
    QSpinBox *spinBox(const Range &range, const QString &name, const QString &toolTip);
    QPushButton *defaultsFor(Page page);
    QScrollArea *scrolled(QWidget *page, const QString &title);

    void showSettings(); // model -> widgets
    void takeSettings(); // widgets -> model, one step of the undo history
    void take(QObject *source);
    void change(const Settings &settings); // a whole change (preset, defaults) as one step
    // Whether the teacher agrees to replace the typed values that these settings would change.
    bool mayReplace(const Settings &settings, const QString &what);
    // The value being typed in the focused field, taken as typed.
    void commitTyping();
    void trial();
    void showResults(); // the model's previews -> labels
    void settleOffer(); // the kept count is final: the offered count follows it
    void applyPreset(Preset preset);
    void showHelp();
    void save();
    void cancel();

    SetupModel &m_model;
    QUndoStack m_undo;
    QObject *m_editSource = nullptr; // the field of the undo step still being typed
    bool m_showing = false;
    bool m_leaving = false; // closing without the unsaved-changes question

    QLabel *m_caption = nullptr;
    QLabel *m_notice = nullptr;
    QTabWidget *m_pages = nullptr;
    std::array<QCheckBox *, kEntries> m_switches{};
    QHBoxLayout *m_buttons = nullptr;     // the row of buttons under the pages
    QHBoxLayout *m_lastButtons = nullptr; // „Запис“ and „Отказ“ in a narrow window
    QSpinBox *m_keep = nullptr;
    QSpinBox *m_offer = nullptr;
    QLabel *m_more = nullptr;
    QLabel *m_tasksTotal = nullptr;
    QLabel *m_budget = nullptr;
    QComboBox *m_hour = nullptr;
    QPushButton *m_allRecommended = nullptr;
    QPushButton *m_trial = nullptr;
    std::vector<TaskRow> m_tasks;
    QStringList m_taskNames; // each row's label and first words
    QSpinBox *m_allFactors = nullptr;
    QPushButton *m_applyAll = nullptr;
    QLabel *m_readingTotal = nullptr;
    std::vector<PlanRow> m_plan;
    QDoubleSpinBox *m_version = nullptr;
    QDateEdit *m_date = nullptr;
    QLabel *m_versionShown = nullptr;
    QLabel *m_driveWarning = nullptr;
    QPushButton *m_presetButton = nullptr;
    QMenu *m_presetMenu = nullptr;
    std::array<QPushButton *, 4> m_defaults{};
    QPushButton *m_help = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
};

// The lesson-folder question, shared with the lesson's own start from the desktop menu.
using ui::askLessonFolder;

// The window's title for a file: it names the file it edits.
QString windowTitleFor(const QString &filePath);

} // namespace zorvik::setup
