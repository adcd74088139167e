#pragma once

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QList>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include "tests/support/QtPrinters.h"
#include "tests/ui/ScriptedDialogs.h"
#include "ui/Main.h"

// A main window whose boxes and pickers are answered by the test.
class MainWindowTest : public ::testing::Test {
protected:
    template <typename Control>
    Control& control(const QString& name) {
        auto* found = window.findChild<Control*>(name);
        if (!found) throw std::runtime_error("no control " + name.toStdString());
        return *found;
    }

    // Clicks a button with the mouse, on its page, as a user would. Every button sits
    // directly on its page.
    void click(const QString& name) {
        QWidget& button = control<QWidget>(name);
        window.show();
        control<QTabWidget>(QStringLiteral("PageControl1")).setCurrentWidget(button.parentWidget());
        QTest::mouseClick(&button, Qt::LeftButton);
    }

    // Drags data over a widget and drops it there, as a file manager does; tells whether
    // the widget took the drop.
    bool drop(QWidget& target, const QMimeData& data) {
        const QPoint centre = target.rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data,
                              Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(centre, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data,
                           Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &dropped);
        return dropped.isAccepted();
    }

    static QMimeData* files(const QStringList& paths) {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& path : paths) urls.append(QUrl::fromLocalFile(path));
        data->setUrls(urls);
        return data;
    }

    ScriptedDialogs dialogs;
    mervaro::TMain window{dialogs};
};
