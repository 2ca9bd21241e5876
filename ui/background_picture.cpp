#include "ui/background_picture.h"

#include "ui/controls.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QScreen>

namespace qx {

namespace {

// The largest area the background is stretched over: the game screen's width and the topic
// inventor's height, in twips.
constexpr int kLargestWindowWidth = 11775;
constexpr int kLargestWindowHeight = 6975;

}  // namespace

QPixmap readPictureCovering(const QString &path, QSize bound)
{
    QImageReader reader(path);
    const QSize stored = reader.size();
    if (stored.isValid() && bound.isValid() && (stored.width() > bound.width() || stored.height() > bound.height()))
        reader.setScaledSize(stored.scaled(bound, Qt::KeepAspectRatioByExpanding).boundedTo(stored));
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QPixmap readBackgroundPicture(const QString &path)
{
    // On a high-density screen the windows have more device pixels than twips say.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    const QSize bound(qCeil(twipsToPixels(kLargestWindowWidth) * ratio), qCeil(twipsToPixels(kLargestWindowHeight) * ratio));
    return readPictureCovering(path, bound);
}

}  // namespace qx
