// File > Export As Custom Transformer: hands a custom transformer (the one given, else the document of
// the active tab) to the controller, which writes it as a transformer file of its own.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

#include <QPointer>

class TLSubDoc;

class TLFileExportCustomTransformerAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLFileExportCustomTransformerAction(QObject* parent);
    TLFileExportCustomTransformerAction(TLSubDoc* subDoc, QObject* parent);

    void updateState() override;
    // The custom transformer to export: the given one, else the active tab's document when it is one.
    TLSubDoc* target() const;

public Q_SLOTS:
    void onTriggered() override;

private:

    TLSubDoc* subDoc_ = nullptr;
    bool given_ = false;
};
