/*
 * Turns a connection into a row of two described ends with an arrow between them. The kind of
 * connection decides which of two static text builders describes its ports; these read only the
 * model, so endText gives the same texts without a widget. An empty text means an end that shows
 * nothing, and the label setters rely on that to decide whether there is a node to draw a picture
 * for. The row keeps no reference to the connection, so it must be updated again after the
 * connection changes.
 */
#include "editors/qzyvlink.h"

#include "canvas/tlguitheme.h"
#include "editors/qzyvarrow.h"
#include "editors/qzyvarrowlabel.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "uicore/linkstyle.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tllink.h"
#include "wsmodel/tlnode.h"
#include "wsmodel/tlport.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tltransformernode.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHash>
#include <QLabel>

namespace {

// Looks the text up under the QObject context, since these helpers belong to no class with a tr()
// of its own.
QString qzyvlinkText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// The picture a node of this kind shows in lists.
QString qzyvlinkNodeIcon(const TLNode* node)
{
    if (const auto* record = dynamic_cast<const TLRecordNode*>(node))
        return QString::fromLatin1(record->isSourceNode() ? qzyvres::Icon::kReader : qzyvres::Icon::kWriter);
    if (const auto* transformer = dynamic_cast<const TLTransformerNode*>(node)) {
        switch (transformer->transformerKind()) {
        case TLTransformerNode::CustomTransformer: return QString::fromLatin1(qzyvres::Icon::kTransformerEmbedded);
        case TLTransformerNode::LinkedCustomTransformer: return QString::fromLatin1(qzyvres::Icon::kTransformerLinked);
        default: return QString::fromLatin1(qzyvres::Icon::kTransformer);
        }
    }
    if (const auto* io = dynamic_cast<const TLSubDocIONode*>(node))
        return QString::fromLatin1(io->isSourceNode() ? qzyvres::Icon::kCustomTransformerInput
                                                      : qzyvres::Icon::kCustomTransformerOutput);
    // An empty key for a node of any other kind; the end texts are empty for such nodes as well,
    // so the setters never ask for its picture.
    return QString();
}

void qzyvlinkShowNodeIcon(QLabel* label, const TLNode* node)
{
    // A panel per selected connection shows two node pictures: each kind is drawn once, not per panel.
    static QHash<QString, QPixmap> drawn;
    // The cache is keyed by the resolved path, so two nodes of the same kind share one pixmap. It
    // is shared by all rows and never emptied; as it holds pixmaps it belongs to the GUI thread.
    const QString path = QZYVResourceManager::getResource(qzyvlinkNodeIcon(node));
    auto it = drawn.constFind(path);
    if (it == drawn.constEnd())
        it = drawn.insert(path, QZYVResourceManager::getPixmapFromSVG(path, QSize(16, 16)));
    label->setPixmap(*it);
}

// The link that scrolls to the port: the port's identifier as its target, the name as its text. Names are
// the user's: shown as plain text.
QString qzyvlinkLine(const TLPort* port, const QString& name)
{
    return QStringLiteral("<big><a href=") + QString::number(port->id()) + QLatin1Char('>') + name.toHtmlEscaped()
        + QStringLiteral("</a></big>");
}

// The "Type: " line of a transformer end, when its name does not already tell its type.
QString qzyvlinkTypeLine(const TLTransformerNode* transformer)
{
    // For embedded and linked custom transformers the definition's name replaces the type name,
    // unless that parameter is empty. The line is left out when the name is the type or starts
    // with the type and an underscore: type "Tester" with name "Tester_2" gives no line, while
    // "Check" or "Tester2" gives "Type: Tester".
    QString type = transformer->transformerTypeName();
    if (transformer->transformerKind() != TLTransformerNode::OrdinaryTransformer) {
        const QString definition = transformer->getParameterValue(QStringLiteral("SUB_DOC_NAME"));
        if (!definition.isEmpty())
            type = definition;
    }
    const QString name = transformer->name();
    if (type.isEmpty() || name == type || name.startsWith(type + QLatin1Char('_')))
        return QString();
    return QStringLiteral("<br>") + qzyvlinkText("Type: ") + type.toHtmlEscaped();
}

} // namespace

QZYVLink::QZYVLink(QWidget* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 2; ++i) {
        icons_[i] = new QLabel(this);
        icons_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        texts_[i] = new QLabel(this);
        texts_[i]->setObjectName(i == 0 ? QStringLiteral("sourceEnd") : QStringLiteral("destinationEnd"));
        texts_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The texts are built as rich text, so the format is fixed rather than detected. Whatever
        // comes from the model must therefore be escaped before it is put in.
        texts_[i]->setTextFormat(Qt::RichText);
        texts_[i]->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                           | Qt::LinksAccessibleByKeyboard);
    }
    arrow_ = new QZYVArrow(this);
    grid->addWidget(icons_[0], 0, 0, Qt::AlignTop);
    grid->addWidget(texts_[0], 0, 1, Qt::AlignTop);
    grid->addWidget(arrow_, 0, 2, Qt::AlignTop);
    grid->addWidget(icons_[1], 0, 3, Qt::AlignTop);
    grid->addWidget(texts_[1], 0, 4, Qt::AlignTop);
    // The arrow's column takes the spare width, so the ends stay at the sides.
    grid->setColumnStretch(2, 1);
}

void QZYVLink::update(const TLLink* link)
{
    // Null leaves the row as it was; it does not clear it.
    if (!link)
        return;
    ui::core::LinkStyle style;
    // Class and object type must both say feature connection. Everything else is described as an
    // attribute connection; endText makes the same choice and has to stay in step.
    if (const auto* feature = dynamic_cast<const TLFeatLink*>(link);
        feature && feature->objectType() == TLObjProps::FeatureLink) {
        style = feature->linkStyle();
        setFeatLinkLabelsFromPort(link->fromPortObject(), true);
        setFeatLinkLabelsFromPort(link->toPortObject(), false);
    } else {
        // Attribute connections get no style from the model here: a solid line of normal width in
        // the theme's colour, read at each update and used for both colours of the style.
        const ui::core::Colour<int> drawn =
            ui::core::Colour<int>::fromQColorI(TLGUITheme::instance()->attrLinkPenColour());
        style = ui::core::LinkStyle(QString(), drawn, drawn, ui::core::LinkStyle::kSolidLine,
                                    ui::core::LinkStyle::kNormalWidth);
        setAttrLinkLabelsFromPort(link->fromPortObject(), true);
        setAttrLinkLabelsFromPort(link->toPortObject(), false);
    }
    arrow_->arrowLabel()->updateArrow(style);
}

QString QZYVLink::featLinkEndText(const TLPort* port)
{
    const TLNode* node = port ? port->parentNode() : nullptr;
    if (!node)
        return QString();
    QString description = qzyvlinkLine(port, node->name());
    if (const auto* record = dynamic_cast<const TLRecordNode*>(node)) {
        // A feature type's ports carry no names of their own: the dataset is the one it is filed under.
        description += QStringLiteral("<br>") + qzyvlinkText("Dataset: ") + record->keyword().toHtmlEscaped()
            + QStringLiteral("<br>")
            + qzyvlinkText("Format: ") + record->format().toHtmlEscaped();
    } else if (const auto* transformer = dynamic_cast<const TLTransformerNode*>(node)) {
        description += qzyvlinkTypeLine(transformer);
        const auto* feature = dynamic_cast<const TLFeatPort*>(port);
        // Counts the ports on this end's side only, as a lone port needs no name to tell it apart.
        // With one input and two outputs, the input end gets no "Port: " line and the output end
        // gets one.
        const qsizetype sameKind = port->isInput() ? transformer->inputs().size() : transformer->outputs().size();
        if (feature && sameKind >= 2 && port->parentObject())
            description += QStringLiteral("<br>") + qzyvlinkText("Port: ") + port->parentObject()->name().toHtmlEscaped();
    } else if (!dynamic_cast<const TLSubDocIONode*>(node)) {
        // The ports of a custom transformer's input and output nodes are described by the node's
        // name alone; any other kind of node drops the line already built and shows nothing.
        return QString();
    }
    return description;
}

QString QZYVLink::attrLinkEndText(const TLPort* port)
{
    const TLNode* node = port ? port->parentNode() : nullptr;
    // The attribute is the port's parent object. It supplies the link's text, and the node moves
    // to the line below; without either the end shows nothing.
    const TLObject* attribute = port ? port->parentObject() : nullptr;
    if (!node || !attribute)
        return QString();
    QString description = qzyvlinkLine(port, attribute->name());
    if (const auto* record = dynamic_cast<const TLRecordNode*>(node)) {
        description += QStringLiteral("<br>") + qzyvlinkText("Feature Type Name: ") + node->name().toHtmlEscaped()
            + QStringLiteral("<br>") + qzyvlinkText("Format: ") + record->format().toHtmlEscaped();
    } else if (const auto* transformer = dynamic_cast<const TLTransformerNode*>(node)) {
        description += QStringLiteral("<br>") + qzyvlinkText("Transformer Name: ") + node->name().toHtmlEscaped()
            + qzyvlinkTypeLine(transformer);
    } else {
        // Unlike feature connections, this includes the input and output nodes of a custom
        // transformer.
        return QString();
    }
    return description;
}

QString QZYVLink::endText(const TLLink* link, bool isSource)
{
    if (!link)
        return QString();
    const TLPort* port = isSource ? link->fromPortObject() : link->toPortObject();
    return link->objectType() == TLObjProps::FeatureLink && dynamic_cast<const TLFeatLink*>(link)
        ? featLinkEndText(port)
        : attrLinkEndText(port);
}

void QZYVLink::setFeatLinkLabelsFromPort(TLPort* port, bool isSource) const
{
    // An end that shows nothing keeps its picture.
    QLabel* text = textLabel(isSource ? 0 : 1);
    // The text is set even when empty, so a former description does not linger. A description that
    // is not empty also proves that the port and its node exist, which is why the port can be used
    // below without a check of its own.
    const QString description = featLinkEndText(port);
    text->setText(description);
    if (!description.isEmpty())
        qzyvlinkShowNodeIcon(iconLabel(isSource ? 0 : 1), port->parentNode());
}

void QZYVLink::setAttrLinkLabelsFromPort(TLPort* port, bool isSource) const
{
    QLabel* text = textLabel(isSource ? 0 : 1);
    const QString description = attrLinkEndText(port);
    text->setText(description);
    // The same rule as for feature ends: only a described end has a port and node known to be
    // there.
    if (!description.isEmpty())
        qzyvlinkShowNodeIcon(iconLabel(isSource ? 0 : 1), port->parentNode());
}

#include "moc_qzyvlink.cpp"
