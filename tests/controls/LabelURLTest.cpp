/*
 * Tests TLabelURL, a label that acts as a link: its defaults, its properties set by name through
 * Qt's meta-object system, and its colours and underline on hover. It also checks press and
 * release by mouse and keys, and the address it hands its opener. The fixture shows a real window
 * and moves the pointer through QTest on its window handle, so Qt's own enter, leave and grab take
 * part. setOpener records each address in opened, so nothing outside the test is started. Each
 * fixture test starts with the pointer on empty page and ends with the left button released.
 */
#include "controls/LabelURL.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <QColor>
#include <QCursor>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPalette>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include "tests/support/QtPrinters.h"

namespace {

using namespace Qt::StringLiterals;

// The default normal, hover and click colours, as the defaults test expects them.
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);

// The label is expected to show its current state colour through the palette's WindowText role.
QColor textColour(const TLabelURL& label) { return label.palette().color(QPalette::WindowText); }

// A shown page with one link on it, driven through the window like a real pointer, so Qt's
// own enter/leave dispatch and mouse grab take part.
class LabelURLTest : public ::testing::Test {
protected:
    void SetUp() override {
        page.resize(300, 120);
        // The page is the parent, so it deletes the label when the fixture ends.
        label = new TLabelURL(&page);
        label->setGeometry(40, 40, 120, 20);
        // Three distinct colours let each check tell rest (black), hover (dark cyan) and press
        // (blue) apart.
        label->setColorNormal(Qt::black);
        label->setColorSelect(Qt::darkCyan);
        label->setColorClick(Qt::blue);
        label->setOpener([this](const QUrl& url) { opened.append(url.toString()); });
        page.show();
        // Pointer events sent before the window is exposed may not reach the label.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        // Starting off the label makes the first move onto it a real enter.
        moveTo(emptySpot);
    }

    void TearDown() override {
        // Leaves the pointer on empty page and no button held for the next test.
        QTest::mouseRelease(page.windowHandle(), Qt::LeftButton, {}, emptySpot);
    }

    // Page coordinates equal window coordinates because the page is the top-level window.
    QPoint onLabel() const { return label->geometry().center(); }
    void moveTo(QPoint pos) { QTest::mouseMove(page.windowHandle(), pos); }
    void press(QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(page.windowHandle(), button, {}, pos);
    }
    void release(QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(page.windowHandle(), button, {}, pos);
    }

    // Outside the label's rectangle, which spans x 40 to 160 and y 40 to 60.
    const QPoint emptySpot{250, 100};
    QWidget page;
    TLabelURL* label = nullptr;
    QStringList opened;
};

TEST(LabelURLDefaults, ConstructionGivesALinkToTheDefaultWebAddress) {
    const TLabelURL label;
    EXPECT_TRUE(label.urlPath().startsWith(u"https://example.org/"));
    EXPECT_EQ(label.urlPath(), TLabelURL::defaultURLPath);
    EXPECT_EQ(label.text(), label.urlPath());
    EXPECT_EQ(label.typeURL(), TLabelURL::tuURL);
    EXPECT_TRUE(label.autoUnderline());
    EXPECT_EQ(label.colorNormal(), kNavy);
    EXPECT_EQ(label.colorSelect(), kBlue);
    EXPECT_EQ(label.colorClick(), kRed);
    EXPECT_EQ(textColour(label), kNavy);
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(label.autoFillBackground());
    // autoUnderline is on, yet the font is not underlined at rest; the underline is expected only
    // while hovered.
    EXPECT_FALSE(label.font().underline());
    EXPECT_EQ(label.tag(), 0);
}

// A design sets the properties by name, and names the link kind by its enumerator.
TEST(LabelURLDefaults, DesignCanSetEveryPropertyByName) {
    // TTypeURL is expected to be one byte wide.
    static_assert(sizeof(TLabelURL::TTypeURL) == 1);
    TLabelURL label;
    const QMetaEnum kinds = QMetaEnum::fromType<TLabelURL::TTypeURL>();
    EXPECT_EQ(kinds.keyToValue("tuMailTo"), 0);
    EXPECT_EQ(kinds.keyToValue("tuURL"), 1);

    EXPECT_TRUE(label.setProperty("URLPath", u"author@example.org"_s));
    // The enum property accepts its enumerator's name as a string.
    EXPECT_TRUE(label.setProperty("TypeURL", u"tuMailTo"_s));
    EXPECT_TRUE(label.setProperty("AutoUnderline", false));
    EXPECT_TRUE(label.setProperty("ColorNormal", QColor(Qt::black)));
    EXPECT_TRUE(label.setProperty("ColorSelect", QColor(Qt::green)));
    EXPECT_TRUE(label.setProperty("ColorClick", QColor(Qt::yellow)));
    EXPECT_TRUE(label.setProperty("Tag", 7));

    EXPECT_EQ(label.urlPath(), u"author@example.org");
    EXPECT_EQ(label.typeURL(), TLabelURL::tuMailTo);
    EXPECT_FALSE(label.autoUnderline());
    EXPECT_EQ(label.colorNormal(), QColor(Qt::black));
    EXPECT_EQ(label.colorSelect(), QColor(Qt::green));
    EXPECT_EQ(label.colorClick(), QColor(Qt::yellow));
    EXPECT_EQ(label.tag(), 7);
    EXPECT_EQ(label.property("TypeURL").value<TLabelURL::TTypeURL>(), TLabelURL::tuMailTo);
}

struct HoverCase {
    const char* name;
    bool autoUnderline;
    bool designedUnderline;
    bool underlinedWhileHovered;
    // Expected to be 1 only while hover has underlined a label with no underline of its own; 0 in
    // every other case.
    int tagWhileHovered;
};

void PrintTo(const HoverCase& c, std::ostream* out) { *out << c.name; }

class LabelURLHover : public LabelURLTest, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(LabelURLHover, HoverColoursAndUnderlinesAndLeavingRestores) {
    const HoverCase& c = GetParam();
    label->setAutoUnderline(c.autoUnderline);
    QFont font = label->font();
    font.setUnderline(c.designedUnderline);
    label->setFont(font);

    moveTo(onLabel());
    EXPECT_EQ(textColour(*label), QColor(Qt::darkCyan));
    EXPECT_EQ(label->font().underline(), c.underlinedWhileHovered);
    EXPECT_EQ(label->tag(), c.tagWhileHovered);

    moveTo(emptySpot);
    EXPECT_EQ(textColour(*label), QColor(Qt::black));
    // Leaving restores the underline as designed, whatever hover did.
    EXPECT_EQ(label->font().underline(), c.designedUnderline);
    EXPECT_TRUE(opened.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelURLHover,
    ::testing::Values(HoverCase{"PlainLabelGetsUnderlined", true, false, true, 1},
                      HoverCase{"UnderlinedLabelKeepsItsUnderline", true, true, true, 0},
                      HoverCase{"AutoUnderlineOffOnlyChangesColour", false, false, false, 0},
                      HoverCase{"AutoUnderlineOffKeepsDesignedUnderline", false, true, true, 0}),
    [](const ::testing::TestParamInfo<HoverCase>& c) { return std::string(c.param.name); });

struct ClickCase {
    const char* name;
    TLabelURL::TTypeURL type;
    QString path;
    QString expected;
};

void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class LabelURLClick : public LabelURLTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(LabelURLClick, PressShowsClickColourAndReleaseOpensTheAddress) {
    const ClickCase& c = GetParam();
    label->setTypeURL(c.type);
    label->setURLPath(c.path);

    moveTo(onLabel());
    press(onLabel());
    EXPECT_EQ(textColour(*label), QColor(Qt::blue));
    EXPECT_TRUE(opened.isEmpty());

    release(onLabel());
    // mailto: is put before a mail address, which is passed on unencoded. A web address, query and
    // %25 included, passes exactly as written.
    EXPECT_EQ(opened, QStringList{c.expected});
    // Back at rest although the pointer is still over the label.
    EXPECT_EQ(textColour(*label), QColor(Qt::black));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelURLClick,
    ::testing::Values(ClickCase{"MailAddress", TLabelURL::tuMailTo, u"author@example.org"_s,
                                u"mailto:author@example.org"_s},
                      ClickCase{"MailAddressIsNotEncoded", TLabelURL::tuMailTo,
                                u"автор@example.org?subject=Mervaro 0.1"_s,
                                u"mailto:автор@example.org?subject=Mervaro 0.1"_s},
                      ClickCase{"WebAddress", TLabelURL::tuURL, u"https://example.org/mervaro/"_s,
                                u"https://example.org/mervaro/"_s},
                      ClickCase{"WebAddressKeepsItsQueryAsWritten", TLabelURL::tuURL,
                                u"https://example.org/donate?to=mervaro&share=10%25"_s,
                                u"https://example.org/donate?to=mervaro&share=10%25"_s}),
    [](const ::testing::TestParamInfo<ClickCase>& c) { return std::string(c.param.name); });

// With the button held, Qt keeps sending pointer events to the label. Even so, it is expected to
// return to rest as soon as the pointer leaves, and opens nothing on a release outside.
TEST_F(LabelURLTest, LeavingWhilePressedRestoresAtOnceAndReleaseOutsideOpensNothing) {
    moveTo(onLabel());
    press(onLabel());
    ASSERT_TRUE(label->font().underline());

    moveTo(emptySpot);
    EXPECT_EQ(textColour(*label), QColor(Qt::black));
    EXPECT_FALSE(label->font().underline());

    release(emptySpot);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(textColour(*label), QColor(Qt::black));
    EXPECT_FALSE(label->font().underline());
}

// The button is still down on the label's press, so coming back hovers again and a release
// over the label still opens.
TEST_F(LabelURLTest, ComingBackWhilePressedHoversAgainAndReleaseOpens) {
    moveTo(onLabel());
    press(onLabel());
    moveTo(emptySpot);

    moveTo(onLabel());
    EXPECT_EQ(textColour(*label), QColor(Qt::darkCyan));
    EXPECT_TRUE(label->font().underline());

    release(onLabel());
    EXPECT_EQ(opened, QStringList{TLabelURL::defaultURLPath.toString()});
}

// Tab brings the focus from the field before to the link, as in a dialog; Enter and Space
// open it, other keys do not.
TEST_F(LabelURLTest, TabReachesTheLinkAndEnterOrSpaceOpensIt) {
    // Parented to the page, which deletes it with the label.
    auto* before = new QLineEdit(&page);
    before->setGeometry(40, 5, 120, 20);
    before->show();
    QWidget::setTabOrder(before, label);
    // Keys reach the focused widget only in the active window.
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(label->hasFocus());

    // Neither a letter nor Escape opens the link.
    QTest::keyClick(label, Qt::Key_A);
    QTest::keyClick(label, Qt::Key_Escape);
    EXPECT_TRUE(opened.isEmpty());
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        QTest::keyClick(label, key);
    // Return, Enter and Space each open once, giving three copies of the default address.
    EXPECT_EQ(opened, QStringList(3, TLabelURL::defaultURLPath.toString()));
}

TEST_F(LabelURLTest, OtherButtonsNeitherColourNorOpen) {
    moveTo(onLabel());
    press(onLabel(), Qt::RightButton);
    release(onLabel(), Qt::RightButton);
    // The right button leaves the hover colour in place rather than showing the click colour.
    EXPECT_EQ(textColour(*label), QColor(Qt::darkCyan));
    EXPECT_TRUE(opened.isEmpty());
}

}  // namespace
