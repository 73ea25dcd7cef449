#include "style.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QWidget>

namespace zorvik::ui {

namespace {

// One of the pictures Qt's common style draws with, in the sizes given, read as PNG without asking
// the plug-ins: left to guess a file's format, Qt loads every image format's library first
// (about 0.7 MiB, kept for the rest of the lesson).
// Square: each picture centred on a square of its nominal size, where it is drawn as a button
// draws it (Qt takes that size for the picture and picks the picture for a size by it).
QIcon commonStyleIcon(const QString &name, std::initializer_list<int> sizes, bool square = false)
{
    QIcon icon;
    for (int size : sizes) {
        QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                                .arg(name)
                                .arg(size),
                            "png");
        reader.setAutoDetectImageFormat(false);
        QImage image = reader.read();
        if (image.isNull()) continue;
        if (square && image.size() != QSize(size, size)) {
            QImage centred(size, size, QImage::Format_ARGB32_Premultiplied);
            centred.fill(Qt::transparent);
            QPainter(&centred).drawImage((size - image.width()) / 2, (size - image.height()) / 2,
                                         image);
            image = centred;
        }
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

// The arrow the desktop's style draws in three sizes.
QIcon extensionArrow()
{
    return commonStyleIcon(QStringLiteral("toolbar-ext-h"), {8, 16, 32});
}

// The picture of a dialog's button as the common style draws it ("" for one it draws none of).
QString dialogButtonPicture(QStyle::StandardPixmap icon)
{
    switch (icon) {
    case QStyle::SP_DialogOkButton:
        return QStringLiteral("standardbutton-ok");
    case QStyle::SP_DialogCancelButton:
        return QStringLiteral("standardbutton-cancel");
    case QStyle::SP_DialogHelpButton:
        return QStringLiteral("standardbutton-help");
    case QStyle::SP_DialogOpenButton:
        return QStringLiteral("standardbutton-open");
    case QStyle::SP_DialogSaveButton:
        return QStringLiteral("standardbutton-save");
    case QStyle::SP_DialogCloseButton:
        return QStringLiteral("standardbutton-close");
    case QStyle::SP_DialogApplyButton:
        return QStringLiteral("standardbutton-apply");
    case QStyle::SP_DialogResetButton:
        return QStringLiteral("standardbutton-clear");
    case QStyle::SP_DialogDiscardButton:
        return QStringLiteral("standardbutton-delete");
    case QStyle::SP_DialogYesButton:
        return QStringLiteral("standardbutton-yes");
    case QStyle::SP_DialogNoButton:
        return QStringLiteral("standardbutton-no");
    default:
        return QString();
    }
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
        // A question's „Да“ and „Не“: where the desktop's icon theme has no dialog icons, the
        // common style's own pictures, read as the arrow is (the first question of a lesson
        // loaded every image plug-in).
        const QString picture = dialogButtonPicture(icon);
        if (!picture.isEmpty() && !themeHasDialogIcons()) {
            QIcon &kept = m_dialogButtons[icon];
            if (kept.isNull()) kept = commonStyleIcon(picture, {16, 32, 128}, true);
            if (!kept.isNull()) return kept;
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
    // Whether the desktop's icon theme draws a dialog's buttons (looked up once).
    bool themeHasDialogIcons() const
    {
        if (m_themed < 0) {
            m_themed = 0;
            for (const char *name : {"dialog-ok", "dialog-ok-apply", "dialog-cancel"})
                if (QIcon::hasThemeIcon(QLatin1String(name))) m_themed = 1;
        }
        return m_themed == 1;
    }

    mutable QIcon m_arrow;
    mutable QHash<int, QIcon> m_dialogButtons;
    mutable int m_themed = -1;
};

} // namespace

void installStyle()
{
    if (dynamic_cast<Style *>(QApplication::style())) return;
    // The style the desktop, the -style option or QT_STYLE_OVERRIDE chose, by its name.
    QApplication::setStyle(new Style(QApplication::style()->name()));
}

} // namespace zorvik::ui
