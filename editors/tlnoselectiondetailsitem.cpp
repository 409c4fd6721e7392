#include "editors/tlnoselectiondetailsitem.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QSignalBlocker>

TLNoSelectionDetailsItem::TLNoSelectionDetailsItem(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NoSelectionDetailsItem"));
    auto* layout = new QFormLayout(this);
    for (const QString& name : propertyNames()) {
        auto* editor = new QLineEdit(this);
        editor->setObjectName(name);
        connect(editor, &QLineEdit::textEdited, this,
                [this, name](const QString& text) { Q_EMIT propertyEdited(name, text); });
        editors_.insert(name, editor);
        layout->addRow(name.left(1) + name.mid(1).toLower() + QLatin1Char(':'), editor);
    }
}

TLNoSelectionDetailsItem::~TLNoSelectionDetailsItem() = default;

const QStringList& TLNoSelectionDetailsItem::propertyNames()
{
    static const QStringList names{QStringLiteral("TITLE"), QStringLiteral("DESCRIPTION"), QStringLiteral("USAGE"),
                                   QStringLiteral("CATEGORY"), QStringLiteral("AUTHOR")};
    return names;
}

void TLNoSelectionDetailsItem::setDocument(TLSuperDoc* doc)
{
    doc_ = doc;
    propertiesUpdated();
}

void TLNoSelectionDetailsItem::propertiesUpdated()
{
    TLDoc* primary = doc_ ? doc_->primaryDocument() : nullptr;
    for (auto it = editors_.cbegin(); it != editors_.cend(); ++it) {
        const QSignalBlocker blocker(it.value());
        it.value()->setText(primary ? primary->getParameterValue(it.key(), TLParameterOwner::kUnpackDecoded)
                                    : QString());
    }
}

QString TLNoSelectionDetailsItem::value(const QString& name) const
{
    QLineEdit* editor = editors_.value(name);
    return editor ? editor->text() : QString();
}

#include "moc_tlnoselectiondetailsitem.cpp"
