#pragma once
// What the program tells a screen reader while a Heard lives: every announcement's words, in
// order. Only one at a time.

#include "ui/announcer.h"

#include <QStringList>

namespace zorvik::testing {

class Heard
{
  public:
    Heard()
    {
        ui::setAnnouncementListener([this](const QString &words) { m_words << words; });
    }
    ~Heard() { ui::setAnnouncementListener(nullptr); }
    Heard(const Heard &) = delete;
    Heard &operator=(const Heard &) = delete;

    const QStringList &words() const { return m_words; }

  private:
    QStringList m_words;
};

} // namespace zorvik::testing
