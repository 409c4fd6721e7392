// A canvas theme on a temporary folder for the theme and image item tests: the bundled store written
// from INI text, an optional user store, and PNG or SVG images made on demand.
#pragma once

#include "wsmodel/tlobjpropsrecord.h"
#include "canvas/tlguitheme.h"
#include "resources/qzyvthemesettings.h"

#include <QTemporaryDir>

#include <memory>

namespace themefixture {

struct ThemeFixture
{
    explicit ThemeFixture(const QString& bundledIni, const QString& userIni = QString());
    // Writes a file under the fixture's folder (a path relative to it).
    bool write(const QString& name, const QString& text) const;
    // A PNG of the given width under the bundled images.
    bool png(const QString& name, int width = 10) const;
    // An SVG under the bundled images holding one rectangle per element id.
    bool svg(const QString& name, const QStringList& elementIds = {QStringLiteral("shape")}) const;

    QTemporaryDir dir;
    std::unique_ptr<QZYVThemeSettings> settings;
    std::unique_ptr<TLGUITheme> theme;
};

// A display record of the given type, enabled unless told otherwise.
std::unique_ptr<TLObjPropsRecord> record(unsigned type, bool enabled = true);

} // namespace themefixture
