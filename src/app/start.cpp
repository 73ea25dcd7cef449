#include "start.h"

#include "config/reader.h"
#include "content/lessonfolder.h"
#include "ui/prompt.h"
#include "ui/style.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace zorvik::app {
namespace {

const QString kTitle = QStringLiteral("Електронен урок");
const QString kCrLf = QStringLiteral("\r\n");

QString shownFolder(const QString &folder)
{
    return QStringLiteral("„") + QDir::toNativeSeparators(folder) + QStringLiteral("“");
}

ui::Answer ask(const QString &text, ui::Buttons buttons, ui::Icon icon)
{
    ui::Message message;
    message.title = kTitle;
    message.text = text;
    message.buttons = buttons;
    message.defaultButton = 1;
    message.icon = icon;
    return ui::prompt().ask(nullptr, message);
}

bool startSetup(const QString &folder)
{
    const QString beside =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zorvik-setup"));
    const QString program =
        QFileInfo(beside).isExecutable() ? beside : QStringLiteral("zorvik-setup");
    return QProcess::startDetached(program, {QStringLiteral("--window"), folder});
}

} // namespace

std::unique_ptr<Lesson> startLesson(const QString &folder, const StartOptions &options)
{
    ui::installStyle();
    const QString path = QDir(folder.isEmpty() ? QDir::currentPath() : folder).absolutePath();
    if (!QFileInfo(path).isDir() || !QDir::setCurrent(path)) {
        ask(QStringLiteral("Папката на урока %1 не съществува или не може да бъде отворена.")
                .arg(shownFolder(path)),
            ui::Buttons::Ok, ui::Icon::Critical);
        return nullptr;
    }

    auto lesson = std::make_unique<Lesson>();
    lesson->folder = QDir::currentPath();
    if (!content::holdsLesson(path) &&
        QFileInfo::exists(QDir(path).filePath(content::kStoresFile))) {
        // A lesson folder of the earlier form: told, with the command that converts it.
        const QString text =
            QStringLiteral("Урокът в папката %1 е в по-ранния вид (%2) и не може да бъде "
                           "показан. Командата")
                .arg(shownFolder(path), content::kStoresFile) +
            kCrLf + QStringLiteral("zorvik-lesson convert ") + QDir::toNativeSeparators(path) +
            kCrLf + QStringLiteral("го превръща в урок с lesson.json.") + kCrLf + kCrLf +
            QStringLiteral("Да започне ли вграденият урок?");
        if (ask(text, ui::Buttons::YesNo, ui::Icon::Critical) != ui::Answer::Yes) return nullptr;
    }
    if (content::holdsLesson(path)) {
        const QList<content::LessonProblem> problems = content::checkLesson(path);
        if (problems.isEmpty()) {
            lesson->builtIn = false;
            lesson->state = content::readLesson(path);
        } else {
            const QString text = QStringLiteral("Урокът в папката %1 не може да бъде показан:")
                                     .arg(shownFolder(path)) +
                                 kCrLf + problems.first().toString() + kCrLf +
                                 QStringLiteral("(zorvik-lesson check изброява всички грешки)") +
                                 kCrLf + kCrLf + QStringLiteral("Да започне ли вграденият урок?");
            if (ask(text, ui::Buttons::YesNo, ui::Icon::Critical) != ui::Answer::Yes)
                return nullptr;
        }
    }
    if (lesson->builtIn) {
        lesson->state = content::builtInLesson(options.lesson);
        if (lesson->state.lessonName().isEmpty()) {
            QStringList names;
            for (const content::CarriedLesson &carried : content::carriedLessons())
                names << carried.name;
            ask(QStringLiteral("Програмата няма урок „%1“. Уроците ѝ са: %2.")
                    .arg(options.lesson, names.join(QStringLiteral(", "))),
                ui::Buttons::Ok, ui::Icon::Critical);
            return nullptr;
        }
    }
    if (options.prepare) options.prepare(lesson->state);

    lesson->window = std::make_unique<lesson::LessonWindow>(lesson->state);
    if (options.show) lesson->window->show();

    if (options.offerSetup && config::messageCode(lesson->window->configOutcome().status) == 1) {
        const QString text =
            QStringLiteral("Урокът в папката %1 още няма своя настройка.").arg(shownFolder(path)) +
            kCrLf + QStringLiteral("Да се отвори ли прозорецът за настройка на урока в нея?");
        if (ask(text, ui::Buttons::YesNo, ui::Icon::None) == ui::Answer::Yes &&
            !(options.openSetup ? options.openSetup : startSetup)(path))
            ask(QStringLiteral("Прозорецът за настройка не може да бъде отворен: програмата "
                               "zorvik-setup не е намерена нито до тази програма, нито в "
                               "пътищата за търсене (PATH).") +
                    kCrLf + QStringLiteral("Урокът продължава без настройка."),
                ui::Buttons::Ok, ui::Icon::Critical);
    }
    return lesson;
}

} // namespace zorvik::app
