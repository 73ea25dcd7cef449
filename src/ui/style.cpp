#include "style.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QWidget>

namespace zorvik::ui {

namespace {

// The arrow the desktop's style draws in three sizes, read as PNG without asking the plug-ins.
QIcon extensionArrow()
{
    QIcon icon;
    for (int size : {8, 16, 32}) {
        QImageReader reader(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1.png")
                .arg(size),
            "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

class Style : public QProxyStyle
{
  public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        const bool leftToRight =
            widget ? widget->layoutDirection() == Qt::LeftToRight : QApplication::isLeftToRight();
        if (icon == SP_ToolBarHorizontalExtensionButton && leftToRight) {
            if (m_arrow.isNull()) m_arrow = extensionArrow();
            if (!m_arrow.isNull()) return m_arrow;
        }
        return QProxyStyle::standardIcon(icon, option, widget);
    }

    // In its keyboard mode (Alt, F10) the menu bar's current item is drawn as chosen, as when
    // its menu is open: the desktop's style draws it as any other item, so a sighted keyboard
    // user in front of the class saw no sign of where the keyboard was.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (element == CE_MenuBarItem && item && (item->state & State_Selected) &&
            !(item->state & State_Sunken) && widget && widget->hasFocus()) {
            QStyleOptionMenuItem current = *item;
            current.state |= State_Sunken;
            QProxyStyle::drawControl(element, &current, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // A command that is not available now stays in the keyboard's way, greyed, so that a
    // screen reader reads it as unavailable instead of the keyboard passing over it in silence.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

  private:
    mutable QIcon m_arrow;
};

} // namespace

void installStyle()
{
    if (dynamic_cast<Style *>(QApplication::style())) return;
    // The style the desktop, the -style option or QT_STYLE_OVERRIDE chose, by its name.
    QApplication::setStyle(new Style(QApplication::style()->name()));
}

} // namespace zorvik::ui
