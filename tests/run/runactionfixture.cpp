#include "runactionfixture.h"

#include "canvas/tlcanvas.h"
#include "document/documentcontroller.h"
#include "mainwindow/tlmainwindow.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"

#include <QFile>
#include <QTest>

#include <algorithm>

namespace {

const char kRunActionWorkspace[] = R"(ZQW0001
#! LAST_SAVE_BUILD="26345"
<workspace version="1" type="0">
  <document role="main" title="Main" primaryreader="SRC">
    <dataset keyword="SRC" reader="1" format="CSV">
      <parameter name="SRC_DATASET" value="roads.csv"/>
    </dataset>
    <dataset keyword="DST" reader="0" format="CSV">
      <parameter name="DST_DATASET" value="out.csv"/>
    </dataset>
    <record id="1" keyword="SRC" source="1" format="CSV" name="R" x="0" y="0" w="100" h="30">
      <featuretype id="1.1" side="out" name="R"><port id="1.2"/></featuretype>
    </record>
    <transformer id="2" type="AttributeCreator" name="A" x="200" y="0" w="100" h="30">
      <parameter name="NEW_ATTRIBUTES" value="tag,a"/>
      <featuretype id="2.1" side="in" name="Input"><port id="2.2"/></featuretype>
      <featuretype id="2.3" side="out" name="Output"><port id="2.4"/></featuretype>
    </transformer>
    <transformer id="3" type="Junction" name="B" x="400" y="0" w="100" h="30">
      <featuretype id="3.1" side="in" name="Input"><port id="3.2"/></featuretype>
      <featuretype id="3.3" side="out" name="Output"><port id="3.4"/></featuretype>
    </transformer>
    <record id="4" keyword="DST" source="0" format="CSV" name="W" x="600" y="0" w="100" h="30">
      <featuretype id="4.1" side="in" name="W"><port id="4.2"/></featuretype>
    </record>
    <transformer id="5" type="Junction" name="X" x="200" y="-100" w="100" h="30" enabled="0">
      <featuretype id="5.1" side="in" name="Input"><port id="5.2"/></featuretype>
      <featuretype id="5.3" side="out" name="Output"><port id="5.4"/></featuretype>
    </transformer>
    <link id="6" from="1.2" to="2.2"/>
    <link id="7" from="2.4" to="3.2"/>
    <link id="8" from="3.4" to="4.2"/>
    <link id="9" from="1.2" to="5.2"/>
  </document>
</workspace>
)";

QString describeObject(const TLObject* object)
{
    if (auto* link = dynamic_cast<const TLFeatLink*>(object)) {
        const TLNetworkNode* from = link->fromPort() ? link->fromPort()->networkNode() : nullptr;
        const TLNetworkNode* to = link->toPort() ? link->toPort()->networkNode() : nullptr;
        return (from ? from->name() : QStringLiteral("?")) + QLatin1Char('>') + (to ? to->name() : QStringLiteral("?"));
    }
    if (object->objectType() == TLObjProps::Loop)
        return QStringLiteral("loop");
    return object->name();
}

} // namespace

RunActionFixture::RunActionFixture() : app(std::make_unique<TLApp>())
{
    app->commandLineInfo().parseCommandLine(QStringList{QStringLiteral("zyvtrellan")});
    ok = app->initialize() && app->mainWindow() && folder.isValid();
    const QString path = folder.filePath(QStringLiteral("runactions.zqw"));
    QFile file(path);
    ok = ok && file.open(QIODevice::WriteOnly) && file.write(kRunActionWorkspace) > 0;
    file.close();
    QFile csv(folder.filePath(QStringLiteral("roads.csv")));
    ok = ok && csv.open(QIODevice::WriteOnly) && csv.write("id\n1\n2\n3\n") > 0;
    csv.close();
    ok = ok && app->activeController()->openFile(path, -1);
    app->mainWindow()->show();
    ok = ok && QTest::qWaitForWindowExposed(app->mainWindow()) && canvas() && mainDoc();
}

RunActionFixture::~RunActionFixture()
{
    if (app->isDocumentReady())
        app->coreDoc()->recoveryManager().unlink();
}

TLMainWindow* RunActionFixture::window() const
{
    return app->mainWindow();
}

TLMainDoc* RunActionFixture::mainDoc() const
{
    return app->isDocumentReady() ? app->activeDocument()->mainDocument() : nullptr;
}

TLCanvas* RunActionFixture::canvas() const
{
    return window()->currentCanvas();
}

TLNetworkNode* RunActionFixture::node(const QString& name) const
{
    for (TLNetworkNode* n : mainDoc()->getAllNetworkNodes())
        if (n->name() == name)
            return n;
    return nullptr;
}

void RunActionFixture::select(const QStringList& names)
{
    QList<TLObjectID> ids;
    for (const QString& name : names)
        if (TLNetworkNode* n = node(name))
            ids.append(n->id());
    canvas()->selectObjects(ids);
}

QStringList RunActionFixture::describe(const QSet<TLObject*>& objects)
{
    QStringList out;
    for (const TLObject* object : objects)
        out.append(describeObject(object));
    std::sort(out.begin(), out.end());
    return out;
}

void RunActionFixture::setCached(const QString& name, int recorded, int run)
{
    for (TLFeatPort* port : node(name)->outputs())
        port->setCacheStates(TLObjProps::CacheState(recorded), TLObjProps::CacheState(run), 0);
}

bool RunActionFixture::storeCaches(const QString& name)
{
    TLDataCacheManager* caches = app->activeDocument()->dataCacheManager();
    if (!caches->validateCacheDir())
        return false;
    for (TLFeatPort* port : node(name)->outputs()) {
        QFile store(port->featureStoreFile(caches->cacheDir()));
        if (!store.open(QIODevice::WriteOnly) || store.write("{\"featureType\":\"x\"}\n") < 0)
            return false;
        store.close();
        if (!caches->setCacheComplete(port))
            return false;
    }
    caches->updateStateAll();
    return true;
}

void RunActionFixture::setWorkspaceParameter(const QString& name, const QString& value)
{
    mainDoc()->setParameterValue(name, value);
}
