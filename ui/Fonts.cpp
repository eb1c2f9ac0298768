#include "ui/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <QResource>

namespace duzadiz {

namespace {

// The family of a carried face, registered straight from the program's own data (stored
// uncompressed, so nothing is copied); empty if it cannot be used.
QString RegisterCarriedFace(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid())
        return {};
    const QByteArray data =
        resource.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                      static_cast<qsizetype>(resource.size()))
            : resource.uncompressedData();
    const int id = QFontDatabase::addApplicationFontFromData(data);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.constFirst();
}

const QString& CarriedFamily() {
    static const QString family =
        RegisterCarriedFace(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
    return family;
}

} // namespace

QFont PixelFont(const QStringList& families, int pixelSize) {
    // Asking for one missing family costs a fallback search; the list is read once.
    static const QStringList installed = QFontDatabase::families();
    QFont font;
    const auto found = std::find_if(families.cbegin(), families.cend(), [](const QString& f) {
        return installed.contains(f, Qt::CaseInsensitive);
    });
    if (found != families.cend())
        font.setFamily(*found);
    else if (!CarriedFamily().isEmpty())
        font.setFamily(CarriedFamily());
    font.setPixelSize(pixelSize);
    return font;
}

QFont BoldFont(QFont font) {
    if (!CarriedFamily().isEmpty() && font.family() == CarriedFamily()) {
        static const QString bold =
            RegisterCarriedFace(QStringLiteral(":/fonts/LiberationSans-Bold.ttf"));
        Q_UNUSED(bold);
    }
    font.setBold(true);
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
