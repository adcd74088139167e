#pragma once

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include <QString>
#include <QTabWidget>
#include <QTest>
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

    ScriptedDialogs dialogs;
    mervaro::TMain window{dialogs};
};
