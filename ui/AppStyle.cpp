/*
 * Fusion wrapped in a proxy style that answers two hints itself: keys are masked with "*", and the
 * mask delay is 0, so each typed character is hidden at once. Every other hint goes to Fusion.
 */
#include "ui/AppStyle.h"

#include <QProxyStyle>
#include <QStyleFactory>

namespace duzadiz {
namespace {

class AppStyle : public QProxyStyle {
public:
    AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

QStyle* CreateAppStyle() {
    return new AppStyle;
}

} // namespace duzadiz
