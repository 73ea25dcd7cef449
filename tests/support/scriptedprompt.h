#pragma once
// A prompt for tests: records every message and answers from a script, in order. A message
// that the script did not expect is recorded and answered No, and the test sees it fail.

#include "ui/prompt.h"

#include <QList>
#include <QTest>

namespace zorvik::testing {

class ScriptedPrompt final : public ui::Prompt
{
  public:
    ScriptedPrompt() { ui::setPrompt(this); }
    ~ScriptedPrompt() override { ui::setPrompt(nullptr); }

    // Queues the answer for the next message.
    ScriptedPrompt &answer(ui::Answer a)
    {
        m_script.append(a);
        return *this;
    }

    ui::Answer ask(QWidget *, const ui::Message &message) override
    {
        m_seen.append(message);
        if (m_script.isEmpty()) {
            ++m_unexpected;
            QTest::qFail(qPrintable(QStringLiteral("unexpected message: ") + message.text),
                         __FILE__, __LINE__);
            return ui::Answer::No;
        }
        return m_script.takeFirst();
    }

    const QList<ui::Message> &seen() const { return m_seen; }
    // Answers still waiting for a message.
    int pending() const { return int(m_script.size()); }
    int unexpected() const { return m_unexpected; }
    void clear()
    {
        m_seen.clear();
        m_script.clear();
        m_unexpected = 0;
    }

  private:
    QList<ui::Answer> m_script;
    QList<ui::Message> m_seen;
    int m_unexpected = 0;
};

} // namespace zorvik::testing
