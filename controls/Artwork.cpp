/*
 * Loads numbered bitmaps and the program icon from the Qt resources, keeping loaded bitmaps in the
 * application-wide pixmap cache under their resource path.
 */
#include "controls/Artwork.h"

#include "controls/Resources.h"

#include <QPixmapCache>

namespace vb {

QPixmap Artwork::bitmap(int number) {
    initResources();
    const QString key = QStringLiteral(":/bitmaps/%1.png").arg(number);
    QPixmap pix;
    if (!QPixmapCache::find(key, &pix)) {
        pix.load(key);
        QPixmapCache::insert(key, pix);
    }
    return pix;
}

QIcon Artwork::programIcon() {
    initResources();
    return QIcon(QStringLiteral(":/bitmaps/icon.png"));
}

} // namespace vb
