/*
 * Independent helpers for text, mail, a server download and colour contrast. The only state kept
 * between calls is the cached canvas colour, which the contrast adjustment reads and which is
 * renewed when the theme's generation number changes.
 */
#include "document/sharedworkspacehelpers.h"

#include "canvas/tlguitheme.h"
#include "server/qzyvserverutil.h"
#include "uicore/localizer.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtCore5Compat/QTextCodec>

QString TLlocalizedParameterTooltipLine(const QString& line)
{
    const QStringList parts = line.split(QStringLiteral(": "), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() < 2)
        return line;
    // Joins everything after the first part again, so that "A: b: c" yields the value "b: c" and
    // not just "b".
    const QString value = parts.mid(1).join(QStringLiteral(": ")).trimmed();
    const QString localized = ui::core::Localizer::localize(value, QString());
    if (localized == value)
        return line;
    return parts.first() + QStringLiteral(": ") + localized;
}

int FirstLineBreakIndex(const QString& text, int start)
{
    // The kind of break outranks its position: in "a\rb\nc" from 0 the answer is 3, the line feed,
    // although the carriage return stands at 1.
    for (const QChar breakChar : {QChar(u'\n'), QChar(u'\r'), QChar(u'\f')}) {
        const qsizetype at = text.indexOf(breakChar, start, Qt::CaseSensitive);
        if (at >= 0)
            return int(at);
    }
    return -1;
}

ObsoleteString qrw(const QString& text, QTextCodec* codec)
{
    return codec ? codec->fromUnicode(text) : text.toLocal8Bit();
}

bool SendEmailAttachment(const ObsoleteString& subject, const ObsoleteString& attachmentPath,
                         const ObsoleteString& attachmentName, bool interactive)
{
    Q_UNUSED(attachmentName); // the attachment goes by its file's name
    Q_UNUSED(interactive);
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty())
        return false;
    const QString path = QFileInfo(QString::fromLocal8Bit(attachmentPath)).absoluteFilePath();
    // True means only that the program was started; what becomes of the message is not known here.
    return QProcess::startDetached(program, {QStringLiteral("--subject"), QString::fromLocal8Bit(subject),
                                             QStringLiteral("--attach"), path});
}

bool downloadDVItem(const TLMainDoc& doc, bool force, QWidget* parent)
{
    const TLSuperDoc* superDoc = doc.parent();
    const std::optional<ZYVCorvixMetadata::DataVirtualization>& record = doc.dataVirtualizationMetadata();
    if (!doc.isDataVirtualizationWorkspace() || !record || !superDoc)
        return false;
    const std::optional<qzyvutil::dv::Paths> paths = qzyvutil::dv::resolvePaths(superDoc->workspacePath());
    if (!paths)
        return false;
    corvix_rest_api::dv::DownloadParameters parameters;
    parameters.server = record->server;
    parameters.repository = record->repository;
    parameters.item = record->item;
    parameters.version = record->version;
    parameters.workspaceFile = paths->workspaceFile;
    parameters.folder = paths->folder;
    parameters.specFileName = qzyvutil::dv::getSpecFileName(record->item);
    parameters.force = force;
    parameters.pageSize = 100;
    const QStringList items = force ? QStringList() : QStringList{record->item};
    return QZYVServerUtil::downloadDVItem(parameters, items, parent);
}

namespace {

// The canvas colour the contrast rule compares with, kept until the theme changes.
QColor canvasColourForContrast()
{
    static QColor colour;
    static unsigned generation = 0;
    static bool read = false;
    TLGUITheme* theme = TLGUITheme::instance();
    // White is returned without being cached, so a theme that appears later is still read.
    if (!theme)
        return QColor(Qt::white);
    if (!read || generation != theme->generation()) {
        colour = theme->canvasColor();
        if (!colour.isValid())
            colour = QColor(Qt::white);
        generation = theme->generation();
        read = true;
    }
    return colour;
}

} // namespace

bool TLAdjustTextAndBackgroundForCanvas(QColor& text, QColor& background)
{
    const QColor canvas = canvasColourForContrast();
    // An invalid background counts as opaque, so the canvas does not shine through in the
    // brightness.
    const double alpha = background.isValid() ? background.alphaF() : 1.0;
    const auto over = [alpha](int channel, int base) { return channel * alpha + base * (1.0 - alpha); };
    const double brightness = (11 * over(background.red(), canvas.red()) + 16 * over(background.green(), canvas.green())
                               + 5 * over(background.blue(), canvas.blue()))
        / 32.0;
    const int first = canvas.red();
    // On a white canvas (255), an opaque background of 250, 250, 250 has brightness 250; the
    // distance of 5 is within 14 and it is the darker one, so it is darkened.
    if (qAbs(brightness - first) <= 14)
        background = brightness > first ? background.lighter(110) : background.darker(110);
    // Compares with the brightness from before the background was changed. With brightness 250, a
    // text red of 200 is 50 away, so the text is replaced, and by black since 200 is above 99.
    if (qAbs(text.red() - brightness) > 57)
        return false;
    text = text.red() > 99 ? QColor(Qt::black) : QColor(244, 243, 237);
    return true;
}
