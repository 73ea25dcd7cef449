#pragma once
// Every test runs in a fresh temporary directory as the current directory.

#include <QDir>
#include <QTemporaryDir>

namespace zorvik::testing {

class TempCwd
{
  public:
    TempCwd() : m_old(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    ~TempCwd() { QDir::setCurrent(m_old); }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

  private:
    QTemporaryDir m_dir;
    QString m_old;
};

} // namespace zorvik::testing
