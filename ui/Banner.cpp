#include "ui/Banner.h"

#include <QFile>
#include <QString>

#include "ui/JpegImage.h"

// The banner's resource file lives in a static library, where nothing would pull it into
// the program unless it is registered by name; the macro must be used outside any namespace.
static void registerAboutResources() { Q_INIT_RESOURCE(About); }

namespace mervaro {

QImage loadBanner() {
    registerAboutResources();
    QFile banner(QStringLiteral(":/about/banner.jpg"));
    if (!banner.open(QIODevice::ReadOnly)) {
        return {};
    }
    return decodeJpeg(banner.readAll());
}

}  // namespace mervaro
