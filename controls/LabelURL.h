#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include <QColor>
#include <QLabel>
#include <QString>
#include <QStringView>
#include <QUrl>

// A label that behaves like a link: it takes the hover colour and underlines itself under the
// mouse, and a left click hands its address, as a web or mail address, to the desktop. Tab
// reaches it too, and Enter or Space then opens the address.
class TLabelURL : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString URLPath READ urlPath WRITE setURLPath)
    Q_PROPERTY(TTypeURL TypeURL READ typeURL WRITE setTypeURL)
    Q_PROPERTY(bool AutoUnderline READ autoUnderline WRITE setAutoUnderline)
    Q_PROPERTY(QColor ColorNormal READ colorNormal WRITE setColorNormal)
    Q_PROPERTY(QColor ColorSelect READ colorSelect WRITE setColorSelect)
    Q_PROPERTY(QColor ColorClick READ colorClick WRITE setColorClick)
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    // How a click opens URLPath.
    enum TTypeURL : std::uint8_t {
        tuMailTo = 0,  // a new mail to the address: "mailto:" + URLPath
        tuURL = 1,     // URLPath as it stands
    };
    Q_ENUM(TTypeURL)

    // Receives what a click opens; the default hands it to QDesktopServices::openUrl.
    using Opener = std::function<void(const QUrl&)>;

    // Every real label gets its address from the design; this one only fills a fresh label.
    static constexpr QStringView defaultURLPath = u"https://example.org/mervaro/";

    explicit TLabelURL(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(TLabelURL)

    QString urlPath() const { return m_urlPath; }
    void setURLPath(const QString& path) { m_urlPath = path; }
    TTypeURL typeURL() const { return m_typeURL; }
    void setTypeURL(TTypeURL type) { m_typeURL = type; }
    bool autoUnderline() const { return m_autoUnderline; }
    void setAutoUnderline(bool on) { m_autoUnderline = on; }
    QColor colorNormal() const { return m_colorNormal; }
    void setColorNormal(const QColor& color) { m_colorNormal = color; }
    QColor colorSelect() const { return m_colorSelect; }
    void setColorSelect(const QColor& color) { m_colorSelect = color; }
    QColor colorClick() const { return m_colorClick; }
    void setColorClick(const QColor& color) { m_colorClick = color; }
    // 1 while the underline under the mouse is one this label added itself, else 0.
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    void setOpener(Opener opener) { m_opener = std::move(opener); }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void pointerEntered();
    void pointerLeft();
    void setFontColor(const QColor& color);
    void setUnderline(bool on);
    QUrl target() const;

    QColor m_colorNormal;
    QColor m_colorSelect;
    QColor m_colorClick;
    QString m_urlPath;
    TTypeURL m_typeURL = tuURL;
    bool m_autoUnderline = true;
    int m_tag = 0;
    // Whether the pointer is over the label as this label last saw it; Qt holds back
    // enter and leave while a button is down, so moves stand in for them then.
    bool m_pointerInside = false;
    Opener m_opener;
};
