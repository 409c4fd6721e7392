#include "documentfixture.h"

#include "zyvtest.h"


#include "app/tlsuperdocmanager.h"
#include "document/tlparametereditoperation.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"
#include "wsmodel/tltransformernode.h"
#include <QPointF>

namespace docfixture {

namespace {

// An application object, not started, whose command line is the arguments (program path left out).
std::unique_ptr<TLApp> appWith(const QStringList& arguments)
{
    auto app = std::make_unique<TLApp>();
    app->commandLineInfo().parseCommandLine(QStringList{QStringLiteral("zyvtrellan")} + arguments);
    return app;
}

} // namespace

Sample buildSample(TLSuperDoc& doc, const QString& dataset)
{
    TLMainDoc* main = doc.mainDocument();
    main->addReader(QStringLiteral("CSV"), dataset);
    main->addWriter(QStringLiteral("CSV"), QStringLiteral("out.csv"));
    Sample sample;
    sample.first = main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Fix"), QPointF(200, 0));
    sample.second = main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Sort"), QPointF(400, 0));
    sample.first->setParameterValue(kExpression, QStringLiteral("width * 2"));
    sample.link = main->addFeatureLink(sample.first->outputs().first()->id(), sample.second->inputs().first()->id());
    return sample;
}

Controlled::Controlled(const QStringList& arguments) : app(appWith(arguments))
{
    controller = std::make_unique<DocumentController>();
    doc = std::make_unique<TLSuperDoc>(controller.get());
}

Controlled::~Controlled()
{
    if (doc)
        doc->recoveryManager().unlink();
    doc.reset();
    controller.reset();
    app.reset();
}

Started::Started(const QStringList& arguments) : application(appWith(arguments))
{
    ok = application->initialize();
}

Started::~Started()
{
    if (application && application->isDocumentReady())
        application->coreDoc()->recoveryManager().unlink();
    application.reset();
}

DocumentController& Started::controller() const
{
    return *application->documentController();
}

TLSuperDoc& Started::doc() const
{
    return *application->coreDoc();
}

QList<QZYVInteractionRecord> recordsWith(const QString& text)
{
    QList<QZYVInteractionRecord> result;
    for (const QZYVInteractionRecord& record : QZYVInteraction::records()) {
        if (record.text.contains(text) || record.title.contains(text))
            result.append(record);
    }
    return result;
}

bool saveSample(const QString& path)
{
    Controlled c;
    buildSample(*c.doc);
    return c.controller->save(path);
}

TLTransformerNode* transformerNamed(TLSuperDoc& doc, const QString& name)
{
    for (TLTransformerNode* node : doc.mainDocument()->transformerNodes())
        if (node->name() == name)
            return node;
    return nullptr;
}

void editExpression(TLSuperDoc& doc, TLTransformerNode* node, const QString& value)
{
    auto* op = new TLParameterEditOperation(doc.mainDocument(), node, kExpression, node->getParameterValue(kExpression),
                                            value, false);
    op->setDescription(QStringLiteral("Edit"));
    op->execute(false);
}

void resetInteractions()
{
    QZYVInteraction::clear();
}

} // namespace docfixture
