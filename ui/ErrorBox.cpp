#include "ui/ErrorBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace duzadiz {

QString ApplicationTitle(const QString& programFilePath) {
    QString name = QFileInfo(programFilePath).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void ShowErrorBox(const QString& message) {
    // Over the window the error came from and modal to it alone, so that the
    // notification-area icon stays clickable if that window is minimised meanwhile.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical,
                    ApplicationTitle(QCoreApplication::applicationFilePath()),
                    ErrorBoxText(message), QMessageBox::Ok, owner);
    if (owner)
        box.setWindowModality(Qt::WindowModal);
    box.exec();
}

} // namespace duzadiz
