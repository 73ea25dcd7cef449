#pragma once
// Writing a whole file so that a failure never destroys the file it was to replace.

#include <QByteArray>
#include <QString>

namespace zorvik::ui {

// Writes the bytes beside the target first and puts them in its place only once complete, so
// a failed write leaves any earlier file as it was. False (with a reason when asked) when the
// file could not be written.
bool writeWholeFile(const QString &fileName, const QByteArray &bytes, QString *error = nullptr);

} // namespace zorvik::ui
