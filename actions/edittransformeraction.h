// Opens a custom transformer's definition for editing. An embedded definition's tab comes to the front,
// opened first (one undoable step) when it was closed and only once a protected definition's password
// was given; a linked definition, kept in a file of its own, opens in a new editor process. Built by the
// node menu of one transformer on the canvas and by the transformer gallery for an item; hidden for
// every other transformer.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QPointer>

class TLCanvas;
class TLSubDoc;
class TLSuperDoc;
class TransformerCfg;

class EditTransformerAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    // The transformer with that id in the canvas's document.
    EditTransformerAction(TLCanvas* canvas, unsigned long long nodeId, QObject* parent);
    // A gallery item's definition (the linked file opens in its newest version). Takes what it needs of
    // the definition at once: the caller may destroy the definition afterwards.
    EditTransformerAction(const TransformerCfg* definition, QObject* parent);

    void onTriggered() override;

    // The command line that opens a linked definition in a new editor: the file (absolute when it begins
    // with "-"), "-FORCE_OPEN" and, for a version other than -1, "-ZYV_VERSION" with the version.
    static QStringList linkedEditArguments(const QString& file, int version);

private:
    void initialize(const TransformerCfg* definition, TLSubDoc* sub);
    // The super document the sub-document belongs to, when it still does.
    TLSuperDoc* owningSuperDoc() const;

    QString file_;
    int version_ = -1;
    TLSubDoc* sub_ = nullptr;
    QPointer<TLCanvas> canvas_;
};
