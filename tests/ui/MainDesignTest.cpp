/*
 * Checks the main window against its design. A table gives each control's page, class, rectangle
 * and caption. The tests also cover the three pages, the tab order, the fonts, the settings of the
 * bars and the list, the fixed window size and title-bar buttons, and the state on first show.
 * Controls are found by object name through the shared fixture, so the names in the table must
 * match the names the window gives its widgets.
 */
#include "ui/Main.h"

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTest>

#include "controls/UpDown.h"
#include "tests/ui/MainWindowTest.h"

namespace {

using namespace Qt::StringLiterals;

// One row of the design: the page the control sits on, its object name, its class name as its
// meta-object reports it, its rectangle relative to the page, and its caption.
struct DesignedControl {
    QString page;
    QString name;
    const char* kind;
    QRect geometry;
    QString text;
};

// Rectangles are in page coordinates. An empty text means the control starts blank; Edit3 alone
// starts with content, 64.
const std::vector<DesignedControl> designedControls = {
    {u"TabSheet1"_s, u"Label1"_s, "QLabel", {4, 0, 83, 13}, u"Исходный файл:"_s},
    {u"TabSheet1"_s, u"Edit1"_s, "QLineEdit", {4, 16, 237, 21}, u""_s},
    {u"TabSheet1"_s, u"BitBtn1"_s, "QPushButton", {248, 15, 75, 23}, u"Обзор..."_s},
    {u"TabSheet1"_s, u"Label2"_s, "QLabel", {4, 46, 148, 13}, u"Директория для сохранения:"_s},
    {u"TabSheet1"_s, u"Edit2"_s, "QLineEdit", {4, 62, 237, 21}, u""_s},
    {u"TabSheet1"_s, u"BitBtn2"_s, "QPushButton", {248, 61, 75, 23}, u"Выбрать..."_s},
    {u"TabSheet1"_s, u"Label3"_s, "QLabel", {4, 92, 143, 13}, u"Размер каждой части (в КБ)"_s},
    {u"TabSheet1"_s, u"Edit3"_s, "QLineEdit", {4, 108, 121, 21}, u"64"_s},
    {u"TabSheet1"_s, u"UpDown1"_s, "mervaro::TUpDown", {125, 108, 16, 21}, u""_s},
    {u"TabSheet1"_s, u"BitBtn3"_s, "QPushButton", {4, 140, 320, 29}, u"Начать разделение"_s},
    {u"TabSheet1"_s, u"ProgressBar1"_s, "QProgressBar", {4, 180, 320, 17}, u""_s},
    {u"TabSheet2"_s, u"Label4"_s, "QLabel", {4, 0, 98, 13}, u"Имя нового файла:"_s},
    {u"TabSheet2"_s, u"Edit4"_s, "QLineEdit", {4, 16, 237, 21}, u""_s},
    {u"TabSheet2"_s, u"Label5"_s, "QLabel", {4, 46, 131, 13}, u"Файлы для объединения:"_s},
    {u"TabSheet2"_s, u"ListBox1"_s, "QListWidget", {4, 62, 237, 67}, u""_s},
    {u"TabSheet2"_s, u"ProgressBar2"_s, "QProgressBar", {4, 180, 320, 17}, u""_s},
    {u"TabSheet2"_s, u"BitBtn4"_s, "QPushButton", {248, 15, 75, 23}, u"Обзор..."_s},
    {u"TabSheet2"_s, u"BitBtn5"_s, "QPushButton", {248, 59, 75, 23}, u"Выбрать..."_s},
    {u"TabSheet2"_s, u"BitBtn6"_s, "QPushButton", {248, 84, 75, 23}, u"Удалить"_s},
    {u"TabSheet2"_s, u"BitBtn7"_s, "QPushButton", {248, 109, 75, 23}, u"Очистить"_s},
    {u"TabSheet2"_s, u"BitBtn8"_s, "QPushButton", {4, 140, 320, 29}, u"Начать объединение"_s},
};

// The window's tab order: the page control, then each page's controls in their order.
const QStringList tabOrder = {u"PageControl1"_s, u"Edit1"_s,   u"BitBtn1"_s,  u"Edit2"_s,
                              u"BitBtn2"_s,      u"Edit3"_s,   u"UpDown1"_s,  u"BitBtn3"_s,
                              u"ProgressBar1"_s, u"Edit4"_s,   u"ListBox1"_s, u"ProgressBar2"_s,
                              u"BitBtn4"_s,      u"BitBtn5"_s, u"BitBtn6"_s,  u"BitBtn7"_s,
                              u"BitBtn8"_s};

// Reads the caption from a label, an edit or a button. Any other kind, such as the list, the bars
// or the up-down, gives an empty string, which is what the table holds for them.
QString textOf(QWidget& widget) {
    if (auto* label = qobject_cast<QLabel*>(&widget)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(&widget)) return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) return button->text();
    return QString();
}

using MainDesignTest = MainWindowTest;

TEST_F(MainDesignTest, EveryControlSitsOnItsPageWithItsKindPlaceSizeAndCaption) {
    for (const DesignedControl& designed : designedControls) {
        SCOPED_TRACE(designed.name.toStdString());
        QWidget& widget = control<QWidget>(designed.name);
        // Compares the direct parent's name, so a control placed inside a nested container would
        // fail here.
        EXPECT_EQ(widget.parentWidget()->objectName(), designed.page);
        // Compares the class name the meta-object reports, which carries the namespace for the
        // program's own classes, as in mervaro::TUpDown.
        EXPECT_STREQ(widget.metaObject()->className(), designed.kind);
        EXPECT_EQ(textOf(widget), designed.text);
        if (qobject_cast<QLabel*>(&widget)) {
            // A label keeps its place and height and grows, never shrinks, to show its
            // whole caption in whatever font stands in for the design's.
            EXPECT_EQ(widget.pos(), designed.geometry.topLeft());
            EXPECT_EQ(widget.height(), designed.geometry.height());
            EXPECT_GE(widget.width(), designed.geometry.width());
            // The label must also be at least as wide as its size hint, so a wider substitute font
            // never cuts off the caption.
            EXPECT_GE(widget.width(), widget.sizeHint().width());
        } else {
            // Every control other than a label must match its position and size exactly.
            EXPECT_EQ(widget.geometry(), designed.geometry);
        }
    }
}

TEST_F(MainDesignTest, ThreePagesInOrderWithTheirCaptions) {
    auto& pages = control<QTabWidget>(u"PageControl1"_s);
    // The tab widget's rectangle within the window; the pages must then follow in index order with
    // these names and tab captions.
    EXPECT_EQ(pages.geometry(), QRect(8, 8, 337, 233));
    ASSERT_EQ(pages.count(), 3);
    const QStringList names = {u"TabSheet1"_s, u"TabSheet2"_s, u"TabSheet3"_s};
    const QStringList captions = {u"Разделение"_s, u"Объединение"_s, u"О программе..."_s};
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(pages.widget(index)->objectName(), names[index]);
        EXPECT_EQ(pages.tabText(index), captions[index]);
    }
}

// Tab skips the controls that take no focus (the up-down, the bars) and the hidden pages.
TEST_F(MainDesignTest, TabOrderFollowsTheDesign) {
    QStringList visited;
    // Walks the whole focus chain once, from the widget after the window back round to the window.
    // Only names in the expected list are kept, so other widgets in the chain, such as the about
    // page's links, do not count.
    for (QWidget* widget = window.nextInFocusChain(); widget != &window;
         widget = widget->nextInFocusChain()) {
        if (tabOrder.contains(widget->objectName())) visited.append(widget->objectName());
    }
    // Comparing whole lists also shows that no name is missing, repeated or out of place.
    EXPECT_EQ(visited, tabOrder);
}

TEST_F(MainDesignTest, FontIsTheDesignsElevenPixelFontBoldOnTheStartButtons) {
    EXPECT_EQ(window.font().family(), u"MS Sans Serif"_s);
    EXPECT_EQ(window.font().pixelSize(), 11);
    for (const DesignedControl& designed : designedControls) {
        SCOPED_TRACE(designed.name.toStdString());
        const QFont font = control<QWidget>(designed.name).font();
        EXPECT_EQ(font.family(), u"MS Sans Serif"_s);
        EXPECT_EQ(font.pixelSize(), 11);
        // Only the two start buttons are bold; every other control in the table, labels included,
        // must not be.
        const bool startButton = designed.name == u"BitBtn3"_s || designed.name == u"BitBtn8"_s;
        EXPECT_EQ(font.bold(), startButton);
    }
}

TEST_F(MainDesignTest, BarsShowNoTextAndTheListTakesOneUnsortedSelection) {
    for (const QString& name : {u"ProgressBar1"_s, u"ProgressBar2"_s}) {
        SCOPED_TRACE(name.toStdString());
        const auto& bar = control<QProgressBar>(name);
        EXPECT_EQ(bar.minimum(), 0);
        EXPECT_EQ(bar.value(), 0);
        // The bars start at zero and show no percentage text.
        EXPECT_FALSE(bar.isTextVisible());
    }
    const auto& list = control<QListWidget>(u"ListBox1"_s);
    // With single selection and no sorting, entries stay in the order they were added.
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_FALSE(list.isSortingEnabled());
    EXPECT_EQ(list.count(), 0);
}

TEST_F(MainDesignTest, WindowHasAFixedSizeAndNoMaximiseButton) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), u"Mervaro"_s);
    EXPECT_EQ(window.size(), QSize(351, 248));
    // The resize request is ignored because the minimum and maximum sizes are equal.
    window.resize(600, 400);
    EXPECT_EQ(window.size(), QSize(351, 248));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());

    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    // The window's background is drawn in the palette's button colour.
    EXPECT_EQ(window.backgroundRole(), QPalette::Button);
}

TEST_F(MainDesignTest, FirstShowIsTheSplitPageAtSixtyFourCentredOnTheScreen) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(control<QTabWidget>(u"PageControl1"_s).currentWidget()->objectName(), u"TabSheet1"_s);
    EXPECT_EQ(control<QLineEdit>(u"Edit3"_s).text(), u"64"_s);
    const auto& upDown = control<mervaro::TUpDown>(u"UpDown1"_s);
    // The up-down starts at 64 within 0 to 100 in steps of 1, and is tied to Edit3, whose text
    // shows the same 64.
    EXPECT_EQ(upDown.position(), 64);
    EXPECT_EQ(upDown.minimum(), 0);
    EXPECT_EQ(upDown.maximum(), 100);
    EXPECT_EQ(upDown.increment(), 1);
    EXPECT_EQ(upDown.associate(), &control<QLineEdit>(u"Edit3"_s));

    // Placed before the first show, when the frame's size is not known yet: the window
    // is off centre by at most its frame.
    const QPoint offCentre = window.geometry().center() - window.screen()->geometry().center();
    // The frame is the difference between the outer and inner sizes. For example, with a 351-pixel
    // window inside a 359-pixel frame, the centre may be up to 8 pixels off horizontally.
    const QSize frame = window.frameGeometry().size() - window.size();
    EXPECT_LE(std::abs(offCentre.x()), frame.width());
    EXPECT_LE(std::abs(offCentre.y()), frame.height());
}

}  // namespace
