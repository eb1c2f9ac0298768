#include "ui/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>

namespace duzadiz {

QFont PixelFont(const QStringList& families, int pixelSize) {
    // Asking for one missing family costs a fallback search; the list is read once.
    static const QStringList installed = QFontDatabase::families();
    QFont font;
    for (const QString& family : families) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            font.setFamily(family);
            break;
        }
    }
    font.setPixelSize(pixelSize);
    return font;
}

QPixmap LoadPicture(const QString& path) {
    // A fixed path is never swapped for its "@2x" twin by the reader, so the choice is made
    // here, and only the one file is read.
    QString file = path;
    qreal ratio = 1;
    if (qGuiApp && qGuiApp->devicePixelRatio() > 1 && path.endsWith(QLatin1String(".png"))) {
        QString sharp = path;
        sharp.insert(sharp.size() - 4, QLatin1String("@2x"));
        if (QFile::exists(sharp)) {
            file = sharp;
            ratio = 2;
        }
    }
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    QPixmap picture = QPixmap::fromImage(reader.read());
    picture.setDevicePixelRatio(ratio);
    return picture;
}

} // namespace duzadiz
