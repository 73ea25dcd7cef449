#pragma once
// What a screen reader is told without the keyboard moving: the tasks window's countdown, a
// task that starts, a file saved, the end of a point's reading time.
//
// A screen reader speaks a notification when it appears on the screen; a label whose name
// changes is not spoken. So the announcer is a small object of its window whose accessible
// role is a notification: each announcement becomes its name and the object is shown anew.
// While its window is hidden or not yet active, the words wait and are told once the window
// has the keyboard, after the screen reader has named the window and its focus.

#include <QElapsedTimer>
#include <QString>
#include <QWidget>
#include <functional>

namespace zorvik::ui {

class Announcer : public QWidget
{
    Q_OBJECT
  public:
    Announcer(QWidget *window, const QString &objectName);

    // Tells the words; nothing for an empty text. Words told again are told again.
    void say(const QString &words);
    // Tells words that must be heard first (a task and its time): words said in the next
    // moments do not cut them off but are told after them, together with them.
    void sayFirst(const QString &words);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void present();

    QString m_pending;
    bool m_deliveryQueued = false;
    QString m_first;           // words said with sayFirst, until they are told
    QElapsedTimer m_firstTold; // since they were told
    QString m_firstShown;      // what was told with them
};

// Every announcement as it is made, for the tests: a headless test has no screen reader to
// receive it. The words are passed in the order they are said; an empty function stops.
void setAnnouncementListener(std::function<void(const QString &words)> listener);

} // namespace zorvik::ui
