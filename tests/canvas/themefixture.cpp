/*
 * Builds a theme from files on disk: the constructor lays out the folders and INI stores, then
 * creates the settings over both folders and the theme over the settings. The image helpers add
 * files to the bundled folder through the same temporary directory.
 */
#include "themefixture.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace themefixture {

ThemeFixture::ThemeFixture(const QString& bundledIni, const QString& userIni)
{
    // Opening a file for writing creates no folders, so they must exist before the first write.
    QDir(dir.path()).mkpath(QStringLiteral("bundled/images"));
    QDir(dir.path()).mkpath(QStringLiteral("dropin/theme"));
    write(QStringLiteral("bundled/Default.ini"), bundledIni);
    if (!userIni.isEmpty())
        write(QStringLiteral("dropin/theme/Default.ini"), userIni);
    settings = std::make_unique<QZYVThemeSettings>(dir.path() + QStringLiteral("/bundled"),
                                                   dir.path() + QStringLiteral("/dropin"));
    // The theme is given a bare pointer to the settings; being declared after them, it is
    // destroyed first.
    theme = std::make_unique<TLGUITheme>(settings.get());
}

bool ThemeFixture::write(const QString& name, const QString& text) const
{
    QFile file(dir.path() + QLatin1Char('/') + name);
    // Compared in UTF-8 bytes, since a character such as é takes two.
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

bool ThemeFixture::png(const QString& name, int width) const
{
    QImage image(width, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image.save(dir.path() + QStringLiteral("/bundled/images/") + name + QStringLiteral(".png"));
}

bool ThemeFixture::svg(const QString& name, const QStringList& elementIds) const
{
    QString body;
    int x = 0;
    for (const QString& id : elementIds) {
        body += QStringLiteral("<rect id=\"%1\" x=\"%2\" width=\"10\" height=\"10\" fill=\"red\"/>").arg(id).arg(x);
        // Rectangles stand side by side: three ids give x of 0, 10 and 20 and a width of 30.
        // Without ids the width is still 10.
        x += 10;
    }
    return write(QStringLiteral("bundled/images/") + name + QStringLiteral(".svg"),
                 QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"10\">%2</svg>")
                     .arg(qMax(x, 10))
                     .arg(body));
}

std::unique_ptr<TLObjPropsRecord> record(unsigned type, bool enabled)
{
    auto info = std::make_unique<TLObjPropsRecord>();
    info->setObjectType(TLObjProps::ObjectType(type));
    info->setProperty(TLObjProps::EnabledProperty, enabled);
    return info;
}

} // namespace themefixture
