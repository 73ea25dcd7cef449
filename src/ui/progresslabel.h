#pragma once
// A transparent label lying over a tape that shows progress. The tape is only drawn; the label
// carries what it shows, so that a screen reader meets it as a progress bar with its value:
// the numbers through the value interface and the value in words as its text. Its accessible
// name is its purpose.

#include <QLabel>

namespace zorvik::ui {

class ProgressLabel : public QLabel
{
    Q_OBJECT
  public:
    explicit ProgressLabel(QWidget *parent = nullptr);

    // The value shown, from 0 up to maximum, and the same in words. A change is not announced
    // by itself: a screen reader reads it when it asks for the tape.
    void setProgress(int value, int maximum, const QString &words);

    int value() const { return m_value; }
    int maximum() const { return m_maximum; }
    const QString &words() const { return m_words; }

  private:
    int m_value = 0;
    int m_maximum = 0;
    QString m_words;
};

} // namespace zorvik::ui
