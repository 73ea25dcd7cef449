#pragma once
// The appearance window "Cwiat": colours from red, green and blue, font face and size.

#include "content/lessonstate.h"

#include "appearancelogic.h"
#include "lookcontrols.h"
#include "ui/widgets.h"

#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QSlider;
class QWidget;

namespace zorvik::appearance {

// The window itself. It reads the look from the appearance list when it loads and writes every
// choice back into the list at once; it changes no other window. "Запис" asks for the list to
// be applied (applyRequested) and then closes; "Отказ" and the close box only close. Closing
// deletes the window.
class AppearanceWindow : public QMainWindow
{
    Q_OBJECT
  public:
    explicit AppearanceWindow(content::LessonState &state, QWidget *parent = nullptr);
    ~AppearanceWindow() override;

    // The faces of the window's text and of its labels, with the kinds of text each shows, to be
    // readied before the window first opens (its own face then becomes the stored one).
    static QList<ui::FaceSample> faceSamples();

    // The face the sample field shows (what "Запис" takes as the face).
    QString sampleFace() const;

    // Refreshes the value labels, the target's preview, the preview rectangle and the colour
    // line from the sliders, the target and the composed colour.
    void Otdelni_Update();
    // Shows the four stored colours and re-derives their parts in the list.
    void Opredeli_cwqt();
    // Splits a colour into Red_Part, Green_Part and Blue_Part.
    void cwetowe_RGB(const std::int32_t &colour);

    std::int32_t composedColour() const { return m_composedColour; }

  signals:
    // "Запис": the appearance list is to be applied to the windows (the window closes next).
    void applyRequested();
    // "За проектор": the projector look replaces the list and is applied as "Запис" applies.
    void projectorRequested();

  private:
    void buildControls();
    void setUpFonts();
    void chooseTarget(int target);
    void sliderMoved(int slider);
    void faceChosen();
    void sizeChosen();
    int sliderValue(int slider) const;
    QStringList &list() { return m_state.appearanceList; }

    content::LessonState &m_state;

    std::uint8_t m_colourTarget = FormBackground;
    std::int32_t m_composedColour = 0;
    std::int32_t m_redPart = 0;
    std::int32_t m_greenPart = 0;
    std::uint8_t m_bluePart = 0;

    QWidget *m_picColor = nullptr;
    QLabel *m_colourLine = nullptr;
    std::array<QSlider *, 3> m_sliders{};
    std::array<QLabel *, 3> m_valueLabels{};
    QButtonGroup *m_options = nullptr;
    QLineEdit *m_sample = nullptr;
    QListWidget *m_faces = nullptr;
    QListWidget *m_sizes = nullptr;
    QAction *m_zapis = nullptr;
    QAction *m_otkaz = nullptr;
};

// Applies the appearance list to the controls of the lesson window, the tasks window and the
// focus view, in the fixed order: form background, button colour, text-field background, text
// colour, then face and size of the text fields. Item 1 first takes the sample field's face.
void applyAppearance(QStringList &appearance, const QString &sampleFace,
                     const LookTargets &targets);

// Writes the lesson window's look into items 1, 2, 3, 11, 7 and 15 of the appearance list.
void captureAppearance(QStringList &appearance, const LookControls &lesson);

// The projector look's colours and sizes for what the appearance list does not hold (the
// tasks window's lists, the chosen rows, the titles' text, the tapes, the time left); done by
// applyAppearance whenever the list holds the projector look.
void applyProjectorExtras(const LookTargets &targets);

// Opens the appearance window for the lesson: the look is captured from the lesson window,
// then the window is shown (built anew when it was closed, only raised when it is open).
// "Запис" applies the look to the controls the windows hand over when it is applied.
class AppearanceLauncher : public QObject
{
    Q_OBJECT
  public:
    using LookSource = std::function<LookTargets()>;
    AppearanceLauncher(content::LessonState &state, QWidget *lessonWindow, LookSource targets,
                       QObject *parent = nullptr);
    void open();
    // The open window, or nullptr when it is closed.
    AppearanceWindow *window() const;

  signals:
    // "Запис" has applied the appearance list to the windows.
    void applied();

  private:
    content::LessonState &m_state;
    QWidget *m_lesson;
    LookSource m_targets;
    QPointer<AppearanceWindow> m_window;
};

} // namespace zorvik::appearance
