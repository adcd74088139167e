#include "ui/Banner.h"

#include <QString>

// The banner's resource file lives in a static library, where nothing would pull it into
// the program unless it is registered by name; the macro must be used outside any namespace.
static void registerAboutResources() { Q_INIT_RESOURCE(About); }

namespace mervaro {

QImage loadBanner() {
    registerAboutResources();
    return QImage(QStringLiteral(":/about/banner.jpg"), "JPEG");
}

}  // namespace mervaro
