/*
 * Helpers for UI tests that write, read and remove the settings file in the test executable's
 * folder, each resolving its path afresh through SettingsFilePath.
 */
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace duzadiz::test {

// The settings file lies beside the program, here the test executable.
inline QString SettingsFilePath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Duzadiz.ini"));
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // QVERIFY and QCOMPARE return from this function on failure, so a failed open writes nothing.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // A missing or unreadable file reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void RemoveSettingsFile() {
    QFile::remove(SettingsFilePath());
}
inline void WriteSettingsFile(const QByteArray& bytes) {
    WriteFile(SettingsFilePath(), bytes);
}
inline QByteArray ReadSettingsFile() {
    return ReadFile(SettingsFilePath());
}

} // namespace duzadiz::test
