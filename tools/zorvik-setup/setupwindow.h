#pragma once
// The setup window: the widgets over a SetupModel and their wiring. Everything it shows is
// computed by the model; "Запис" writes the model's bytes.

#include "setupmodel.h"
#include "ui/folderdialog.h"

#include <QWidget>

#include <array>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zorvik::setup {

class SetupWindow : public QWidget
{
    Q_OBJECT

  public:
    // Shows the model's folder and settings; the model outlives the window.
    explicit SetupWindow(SetupModel &model, QWidget *parent = nullptr);

    // Tells, through the prompt, why the folder's file could not be used (when it could not).
    void tellLoadProblem();

    // --- the controls, for tests ---
    QCheckBox *switchBox(int number) const;
    QSpinBox *keepField() const { return m_keep; }
    QSpinBox *offerField() const { return m_offer; }
    QSpinBox *levelField(int task) const { return m_tasks.at(std::size_t(task - 1)).level; }
    QSpinBox *delayField(int task) const { return m_tasks.at(std::size_t(task - 1)).delay; }
    QSpinBox *limitField(int task) const { return m_tasks.at(std::size_t(task - 1)).limit; }
    QLabel *delayResult(int task) const { return m_tasks.at(std::size_t(task - 1)).delayResult; }
    QLabel *limitResult(int task) const { return m_tasks.at(std::size_t(task - 1)).limitResult; }
    QSpinBox *factorField(int entry) const { return m_plan.at(std::size_t(entry - 1)).factor; }
    QLabel *readingResult(int entry) const { return m_plan.at(std::size_t(entry - 1)).result; }
    QSpinBox *allFactorsField() const { return m_allFactors; }
    QPushButton *allFactorsButton() const { return m_applyAll; }
    QSpinBox *versionField() const { return m_version; }
    QDateEdit *dateField() const { return m_date; }
    QLabel *captionPreview() const { return m_caption; }
    QLabel *moreCaptionLabel() const { return m_more; }
    QLabel *driveWarningLabel() const { return m_driveWarning; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    QTabWidget *pages() const { return m_pages; }

  protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    struct TaskRow
    {
        QLabel *name = nullptr;
        QSpinBox *level = nullptr;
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
    QSpinBox *spinBox(const Range &range, const QString &name);

    void showSettings(); // model -> widgets
    void takeSettings(); // widgets -> model
    void showResults();  // the model's previews -> labels
    void save();
    void cancel();

    SetupModel &m_model;
    bool m_showing = false;
    bool m_leaving = false; // closing without the unsaved-changes question

    QLabel *m_caption = nullptr;
    QLabel *m_notice = nullptr;
    QTabWidget *m_pages = nullptr;
    std::array<QCheckBox *, kEntries> m_switches{};
    QSpinBox *m_keep = nullptr;
    QSpinBox *m_offer = nullptr;
    QLabel *m_more = nullptr;
    std::vector<TaskRow> m_tasks;
    QSpinBox *m_allFactors = nullptr;
    QPushButton *m_applyAll = nullptr;
    std::vector<PlanRow> m_plan;
    QSpinBox *m_version = nullptr;
    QDateEdit *m_date = nullptr;
    QLabel *m_versionShown = nullptr;
    QLabel *m_driveWarning = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
};

// The lesson-folder question, shared with the lesson's own start from the desktop menu.
using ui::askLessonFolder;

// The window's title for a file: it names the file it edits.
QString windowTitleFor(const QString &filePath);

} // namespace zorvik::setup
