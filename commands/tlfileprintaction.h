// File > Print: prints the current tab's canvas through a print preview. The scene is cut into tiles of
// one page each at the preview's zoom; tiles that cross no item are skipped and get no page number, a
// drawing smaller than a page is centred on it, and every page carries a header with the workspace's
// path, the document's title and the page number. The printer keeps its settings between prints.
#pragma once

#include "commands/qzyvprintpreviewzoomaction.h"
#include "widgets/qzyvabstracttriggeredaction.h"

#include <QList>
#include <QPointer>
#include <QRectF>

#include <memory>

class QGraphicsItem;
class QPainter;
class QPrinter;
class QPrintPreviewWidget;
class TLCanvas;

class TLFilePrintAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLFilePrintAction(QObject* parent);
    ~TLFilePrintAction() override;

    void updateState() override;

    // Null until the first print.
    QPrinter* printer() const { return printer_.get(); }
    bool selectedOnly() const { return selectedOnly_; }
    // The "Print Selected Only" entry of the preview now open (null outside a preview).
    QAction* selectedOnlyAction() const { return selectedOnlyAction_; }
    QZYVPrintPreviewZoomAction* zoomAction() const { return zoomAction_; }
    int headerHeight() const { return headerHeight_; }
    // The zoom of the last preview (its control's value while it is open), in percent.
    int zoom() const;

    // The scene rectangle of what is printed: the selection when printing selected items only, else
    // every visible item; `rect` is left as given when there is nothing.
    void getBoundingRect(QRectF& rect) const;
    // Paints the pages on the painter's printer; answers the page numbers painted.
    QList<int> printPages(QPainter& painter);

public Q_SLOTS:
    void onTriggered() override;
    void onSelectedOnlyToggle();
    void onFitToPage();
    void onZoomChanged(int zoom);
    void onPrint();
    void print(QPrinter* printer);

Q_SIGNALS:
    void printAccepted();
    void updatePreview();

private:
    void restoreSelection();

    bool selectedOnly_ = false;
    std::unique_ptr<QPrinter> printer_;
    QPointer<QZYVPrintPreviewZoomAction> zoomAction_;
    QPointer<QAction> selectedOnlyAction_;
    QList<QGraphicsItem*> selectedItems_;
    QList<QGraphicsItem*> visibleItems_;
    QPointer<TLCanvas> canvas_;
    QPointer<QPrintPreviewWidget> preview_;
    QString headerFormat_;
    int headerHeight_ = 0;
    int zoom_ = 60;
};
