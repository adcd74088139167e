#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QString>
#include <QTemporaryDir>

#include "tests/ui/MainWindowTest.h"

// The two start buttons on real files in a temporary folder, with the real commands.
class StartButtonsTest : public MainWindowTest {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Presses a start button and returns once its command has ended; the window handles
    // its events meanwhile, the command's calls to it among them.
    void runCommand(const QString& name) {
        QSignalSpy ended(&window, &mervaro::TMain::commandFinished);
        click(name);
        ASSERT_TRUE(ended.wait(kCommandLimitMs)) << name.toStdString() << ": no end";
    }

    QString path(const QString& name) const {
        return QDir::toNativeSeparators(folder.filePath(name));
    }

    void write(const QString& name, const QByteArray& bytes) const {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray read(const QString& name) const {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Bytes that differ from part to part, so a misplaced slice shows.
    static QByteArray pattern(qsizetype size) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype index = 0; index < size; ++index)
            bytes[index] = static_cast<char>((index * 7 + index / 251) & 0xFF);
        return bytes;
    }

    void addToJoinList(const QString& name) {
        dialogs.fileAnswers = {path(name)};
        click(QStringLiteral("BitBtn5"));
    }

    QLineEdit& edit(const QString& name) { return control<QLineEdit>(name); }
    QProgressBar& bar(const QString& name) { return control<QProgressBar>(name); }
    QPushButton& button(const QString& name) { return control<QPushButton>(name); }

    // Only a command that never ends takes this long.
    static constexpr int kCommandLimitMs = 60'000;

    QTemporaryDir folder;
};
