#include "ui/Fonts.h"

#include <QFontDatabase>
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
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace duzadiz
