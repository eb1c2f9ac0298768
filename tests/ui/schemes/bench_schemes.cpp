// Time of one switch of colour scheme over a shown window dressed like the main window.
// Run by hand: QT_QPA_PLATFORM=offscreen bench_schemes

#include "StandInWindows.h"
#include "ui/schemes/StyleManager.h"

#include <QApplication>
#include <QStyleFactory>
#include <QtTest>

using namespace duzadiz;

class BenchSchemes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        TrySetStyle(QStringLiteral("Amethyst Kamri"), false);
        window_ = testing::BuildMainStandIn();
        about_ = testing::BuildAboutStandIn(); // hidden, as in the program
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanupTestCase() {
        about_.reset();
        window_.reset();
    }

    // The switch and the polish of every widget.
    void switchAndPolish() {
        int turn = 0;
        QBENCHMARK {
            Switch(turn++);
            for (QWidget* w : window_->findChildren<QWidget*>()) {
                w->ensurePolished();
            }
            QApplication::processEvents();
        }
    }

    // The same, followed by painting the whole window in the new scheme.
    void switchPolishAndPaint() {
        int turn = 0;
        QBENCHMARK {
            Switch(turn++);
            QApplication::processEvents();
            window_->grab();
        }
    }

private:
    static void Switch(int turn) {
        TrySetStyle(turn % 2 ? QStringLiteral("Amethyst Kamri") : QStringLiteral("Cyan Night"),
                    false);
    }

    std::unique_ptr<QWidget> window_;
    std::unique_ptr<QDialog> about_;
};

QTEST_MAIN(BenchSchemes)
#include "bench_schemes.moc"
