#include "ui/Main.h"

#include <cstdlib>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include "controls/LabelURL.h"
#include "tests/ui/MainWindowTest.h"
#include "ui/Banner.h"
#include "ui/HotTrackColor.h"

namespace {

using namespace Qt::StringLiterals;

struct AboutControl {
    QString name;
    const char* kind;
    QRect geometry;
    QString text;
};

// The page's controls in the design's order, which is also their stacking order.
const std::vector<AboutControl> aboutControls = {
    {u"Image1"_s, "QLabel", {20, 0, 288, 81}, u""_s},
    {u"Label6"_s,
     "QLabel",
     {14, 88, 302, 13},
     u"Программа для разделения и объединения любых файлов."_s},
    {u"Label7"_s, "QLabel", {14, 104, 121, 13}, u"Версия: 0.1 (03.02.2007)"_s},
    {u"Bevel1"_s, "QFrame", {8, 114, 313, 9}, u""_s},
    {u"Label8"_s, "QLabel", {14, 126, 31, 13}, u"E-mail:"_s},
    {u"LabelURL1"_s, "TLabelURL", {56, 126, 92, 13}, u"mervaro@example.org"_s},
    {u"Label9"_s, "QLabel", {14, 142, 27, 13}, u"Сайт:"_s},
    {u"LabelURL2"_s, "TLabelURL", {56, 142, 100, 13}, u"https://example.org/mervaro"_s},
    {u"Bevel2"_s, "QFrame", {8, 154, 313, 9}, u""_s},
    {u"Label10"_s, "QLabel", {14, 168, 226, 13}, u"© 2007 Разработчики Mervaro"_s},
    {u"LabelURL3"_s, "TLabelURL", {14, 184, 148, 13}, u"Пожертвовать за программу"_s},
};

struct Link {
    QString name;
    QString urlPath;
    TLabelURL::TTypeURL type;
    QString opens;
};

const std::vector<Link> links = {
    {u"LabelURL1"_s, u"mervaro@example.org"_s, TLabelURL::tuMailTo,
     u"mailto:mervaro@example.org"_s},
    {u"LabelURL2"_s, u"https://example.org/mervaro"_s, TLabelURL::tuURL,
     u"https://example.org/mervaro"_s},
    {u"LabelURL3"_s, u"https://example.org/mervaro/donate"_s, TLabelURL::tuURL,
     u"https://example.org/mervaro/donate"_s},
};

// The colour a label's text is drawn in: its darkest pixel, where a glyph or the
// underline covers the pixel fully.
QColor ink(QWidget& label) {
    const QImage picture = label.grab().toImage();
    QColor darkest = Qt::white;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.lightness() < darkest.lightness()) darkest = pixel;
        }
    }
    return darkest;
}

// Font rendering may leave a trace of the background even in a glyph's stem.
bool closeTo(const QColor& drawn, const QColor& expected) {
    constexpr int tolerance = 0x30;
    return std::abs(drawn.red() - expected.red()) <= tolerance &&
           std::abs(drawn.green() - expected.green()) <= tolerance &&
           std::abs(drawn.blue() - expected.blue()) <= tolerance;
}

// The window shown on its About page, the pointer resting on an empty part of the page.
class AboutPageTest : public MainWindowTest {
protected:
    void SetUp() override {
        control<QTabWidget>(u"PageControl1"_s).setCurrentWidget(&page());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Qt drops a move to where the pointer already is, and a new window sends enter
        // events only once it has seen the pointer move; an earlier test may have left it
        // on either spot, so one of the two moves always reaches the window.
        moveTo(page().mapTo(&window, QPoint(250, 124)));
        moveTo(emptySpot());
    }

    QWidget& page() { return control<QWidget>(u"TabSheet3"_s); }
    QPoint emptySpot() { return page().mapTo(&window, QPoint(300, 124)); }
    QPoint centreOf(QWidget& widget) { return widget.mapTo(&window, widget.rect().center()); }
    void moveTo(QPoint pos) { QTest::mouseMove(window.windowHandle(), pos); }
};

TEST_F(AboutPageTest, PageHoldsTheDesignsControlsWithTheirKindPlaceSizeAndText) {
    QStringList names;
    for (const QWidget* child : page().findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        names.append(child->objectName());
    QStringList designed;
    for (const AboutControl& entry : aboutControls) designed.append(entry.name);
    EXPECT_EQ(names, designed);

    for (const AboutControl& designedControl : aboutControls) {
        SCOPED_TRACE(designedControl.name.toStdString());
        QWidget& widget = control<QWidget>(designedControl.name);
        EXPECT_STREQ(widget.metaObject()->className(), designedControl.kind);
        auto* label = qobject_cast<QLabel*>(&widget);
        if (label && !label->text().isEmpty()) {
            EXPECT_EQ(label->text(), designedControl.text);
            // As on the other pages, a label grows, never shrinks, to show its whole
            // caption in whatever font stands in for the design's.
            EXPECT_EQ(widget.pos(), designedControl.geometry.topLeft());
            EXPECT_EQ(widget.height(), designedControl.geometry.height());
            EXPECT_GE(widget.width(), designedControl.geometry.width());
            EXPECT_GE(widget.width(), widget.sizeHint().width());
        } else {
            // The picture and the bevels carry no text and keep their place and size.
            EXPECT_EQ(designedControl.text, QString());
            EXPECT_EQ(widget.geometry(), designedControl.geometry);
        }
        // Transparent: the page shows through every label.
        if (label) {
            EXPECT_FALSE(label->autoFillBackground());
        }
        EXPECT_EQ(widget.font().family(), u"MS Sans Serif"_s);
        EXPECT_EQ(widget.font().pixelSize(), 11);
    }
}

TEST_F(AboutPageTest, LinksCarryTheirAddressKindColoursAndFont) {
    for (const Link& link : links) {
        SCOPED_TRACE(link.name.toStdString());
        const auto& label = control<TLabelURL>(link.name);
        EXPECT_EQ(label.urlPath(), link.urlPath);
        EXPECT_EQ(label.typeURL(), link.type);
        EXPECT_EQ(label.colorNormal(), QColor(Qt::black));
        EXPECT_EQ(label.colorSelect(), mervaro::hotTrackColor());
        EXPECT_EQ(label.colorClick(), QColor(Qt::blue));
        EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::black));
        EXPECT_TRUE(label.autoUnderline());
        EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);

        const QFont font = label.font();
        EXPECT_EQ(font.family(), u"MS Sans Serif"_s);
        EXPECT_EQ(font.pixelSize(), 11);
        EXPECT_FALSE(font.bold());
        EXPECT_FALSE(font.italic());
        EXPECT_FALSE(font.underline());
        EXPECT_FALSE(font.strikeOut());
    }
}

TEST_F(AboutPageTest, BannerShowsInTheImage) {
    const QPixmap shown = control<QLabel>(u"Image1"_s).pixmap();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), QSize(288, 81));
    const QImage banner = mervaro::loadBanner();
    EXPECT_EQ(shown.toImage().convertToFormat(banner.format()), banner);
}

// Each bevel draws only its bottom edge: a sunken line, shadow over highlight, in the
// last two rows of its box.
TEST_F(AboutPageTest, BevelsDrawASunkenLineAlongTheirBottomOnly) {
    for (const QString& name : {u"Bevel1"_s, u"Bevel2"_s}) {
        SCOPED_TRACE(name.toStdString());
        auto& bevel = control<QFrame>(name);
        const QImage picture = bevel.grab().toImage();
        ASSERT_EQ(picture.height(), 9);
        const auto at = [&picture](int x, int y) { return QColor(picture.pixel(x, y)); };
        const QColor shadow(bevel.palette().color(QPalette::Dark).rgb());
        const QColor highlight(bevel.palette().color(QPalette::Light).rgb());
        ASSERT_NE(shadow, highlight);
        // Across the box's whole width, the top seven rows stay background.
        for (int x = 1; x < picture.width() - 1; ++x) {
            for (int y = 0; y < 7; ++y) ASSERT_EQ(at(x, y), at(0, 0)) << x << ", " << y;
            ASSERT_EQ(at(x, 7), shadow) << x;
            ASSERT_EQ(at(x, 8), highlight) << x;
        }
    }
}

TEST_F(AboutPageTest, HoveringALinkDrawsItInTheHotTrackColourUnderlinedAndLeavingRestores) {
    const QColor hotTrack = mervaro::hotTrackColor();
    for (const Link& link : links) {
        SCOPED_TRACE(link.name.toStdString());
        auto& label = control<TLabelURL>(link.name);
        EXPECT_PRED2(closeTo, ink(label), QColor(Qt::black));

        moveTo(centreOf(label));
        EXPECT_TRUE(label.font().underline());
        EXPECT_PRED2(closeTo, ink(label), hotTrack);

        moveTo(emptySpot());
        EXPECT_FALSE(label.font().underline());
        EXPECT_PRED2(closeTo, ink(label), QColor(Qt::black));
    }
}

TEST_F(AboutPageTest, ClickingEachLinkOpensExactlyItsMailOrWebAddress) {
    QStringList opened;
    for (const Link& link : links) {
        control<TLabelURL>(link.name).setOpener(
            [&opened](const QUrl& url) { opened.append(url.toString()); });
    }
    for (const Link& link : links) {
        SCOPED_TRACE(link.name.toStdString());
        const QPoint onLink = centreOf(control<TLabelURL>(link.name));
        moveTo(onLink);
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onLink);
        EXPECT_EQ(opened, QStringList{link.opens});
        opened.clear();
    }
}

}  // namespace
