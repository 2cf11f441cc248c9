// File names between Qt's text and the engine's paths, in the file system's own encoding, so
// that a file whose name has any character opens and saves as itself.
#pragma once

#include <QFile>
#include <QString>

#include <filesystem>

namespace orvimo {

inline std::filesystem::path ToPath(const QString& fileName) {
    return std::filesystem::path(QFile::encodeName(fileName).toStdString());
}

inline QString FromPath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

} // namespace orvimo
