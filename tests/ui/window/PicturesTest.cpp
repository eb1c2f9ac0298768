// The pictures at the screen's density: run once at scale 1 and once with QT_SCALE_FACTOR=2.
#include "TestSupport.h"
#include "ui/AboutBox.h"
#include "ui/Fonts.h"

#include <QLabel>

using duzadiz::test::CountingForm;

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { duzadiz::test::RemoveSettingsFile(); }
    void cleanup() { duzadiz::test::RemoveSettingsFile(); }

    void picturesMatchTheDensity_data();
    void picturesMatchTheDensity();
    void windowsShowTheSharpPictures();
};

// Drawn twice as large only where the art script draws a twin; the key has its sizes.
void PicturesTest::picturesMatchTheDensity_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("hasTwin");
    QTest::newRow("product") << ":/art/product.png" << QSize(140, 170) << true;
    QTest::newRow("about") << ":/art/about.png" << QSize(100, 79) << true;
    QTest::newRow("key") << ":/art/key.png" << QSize(32, 32) << false;
    QTest::newRow("key-16") << ":/art/key-16.png" << QSize(16, 16) << false;
}

void PicturesTest::picturesMatchTheDensity() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(bool, hasTwin);
    const bool dense = qApp->devicePixelRatio() > 1;
    const int ratio = dense && hasTwin ? 2 : 1;

    const QPixmap picture = duzadiz::LoadPicture(path);
    QCOMPARE(picture.size(), size * ratio);
    QCOMPARE(picture.devicePixelRatio(), qreal(ratio));
    // Laid out at the same logical size either way.
    QCOMPARE(picture.deviceIndependentSize().toSize(), size);
}

void PicturesTest::windowsShowTheSharpPictures() {
    const qreal ratio = qApp->devicePixelRatio() > 1 ? 2 : 1;
    CountingForm form;
    TAboutBox about(&form);
    about.show();
    QCOMPARE(form.Image1->pixmap().devicePixelRatio(), ratio);
    QCOMPARE(about.ProgramIcon->pixmap().devicePixelRatio(), ratio);
    QCOMPARE(form.Image1->size(), QSize(140, 170));
}

DUZADIZ_WINDOW_TEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
