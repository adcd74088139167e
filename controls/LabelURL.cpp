#include "controls/LabelURL.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

TLabelURL::TLabelURL(QWidget* parent)
    : QLabel(parent),
      m_colorNormal(Qt::darkBlue),  // navy, #000080
      m_colorSelect(Qt::blue),
      m_colorClick(Qt::red),
      m_opener([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab, as a link in a dialog is; a click opens it without moving the focus.
    setFocusPolicy(Qt::TabFocus);
    m_urlPath = defaultURLPath.toString();
    setText(m_urlPath);
    setAutoFillBackground(false);
    // The label's colours are window-text colours; without this, a label on a button-face
    // background would paint in the button-text colour and never show them.
    setForegroundRole(QPalette::WindowText);
    setFontColor(m_colorNormal);
}

void TLabelURL::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    pointerEntered();
}

void TLabelURL::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    pointerLeft();
}

// The press only colours the label; the label's own press handling (text selection) is
// skipped on purpose, as a link has nothing to select.
void TLabelURL::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    setFontColor(m_colorClick);
    event->accept();
}

// Qt grabs the mouse for the pressed widget and sends no leave until the release, so the
// label notices here the moment the pointer crosses its edge.
void TLabelURL::mouseMoveEvent(QMouseEvent* event) {
    const bool inside = rect().contains(event->position().toPoint());
    if (inside && !m_pointerInside) {
        pointerEntered();
    } else if (!inside && m_pointerInside) {
        pointerLeft();
    }
    QLabel::mouseMoveEvent(event);
}

// Because of the grab, a press that started here also ends here even when the pointer has
// moved away; only a release over the label opens the address.
void TLabelURL::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    setFontColor(m_colorNormal);
    event->accept();
    if (rect().contains(event->position().toPoint())) {
        m_opener(target());
    }
}

void TLabelURL::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            event->accept();
            m_opener(target());
            return;
        default:
            QLabel::keyPressEvent(event);
    }
}

// A label draws no focus of its own; the style's dotted frame shows where Tab has come to.
void TLabelURL::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(backgroundRole());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void TLabelURL::pointerEntered() {
    m_pointerInside = true;
    if (m_autoUnderline && !font().underline()) {
        m_tag = 1;
        setUnderline(true);
    } else {
        m_tag = 0;
    }
    setFontColor(m_colorSelect);
}

void TLabelURL::pointerLeft() {
    m_pointerInside = false;
    if (m_autoUnderline && m_tag == 1) {
        setUnderline(false);
    }
    setFontColor(m_colorNormal);
}

void TLabelURL::setFontColor(const QColor& color) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, color);
    setPalette(colours);
}

void TLabelURL::setUnderline(bool on) {
    QFont underlined = font();
    underlined.setUnderline(on);
    setFont(underlined);
}

// Tolerant parsing keeps the text as written: it only percent-encodes what a URL cannot
// carry raw (spaces, a stray '%'), and never guesses a scheme or rewrites the address.
QUrl TLabelURL::target() const {
    const QString text = m_typeURL == tuMailTo ? QStringLiteral("mailto:") + m_urlPath : m_urlPath;
    return QUrl(text, QUrl::TolerantMode);
}
