#include "zyvtest.h"

#include "util/xmlplatform.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/XMLString.hpp>

namespace {

// The root element's name of a small document parsed with the platform's DOM parser.
QString rootName(const QByteArray& xml)
{
    xercesc::XercesDOMParser parser;
    parser.setDoNamespaces(false);
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.constData()), XMLSize_t(xml.size()),
                                      "fixture");
    parser.parse(source);
    if (parser.getErrorCount() > 0 || !parser.getDocument() || !parser.getDocument()->getDocumentElement())
        return QString();
    return QString::fromUtf16(parser.getDocument()->getDocumentElement()->getTagName());
}

} // namespace

class TestXmlPlatform : public QObject
{
    Q_OBJECT

private slots:
    void startsNestsAndStops();
};

void TestXmlPlatform::startsNestsAndStops()
{
    QCOMPARE(zyvutil::xmlPlatformUsers(), 0);
    // A stop without a start is ignored.
    zyvutil::terminateXmlPlatform();
    QCOMPARE(zyvutil::xmlPlatformUsers(), 0);

    QString error;
    QVERIFY(zyvutil::initializeXmlPlatform(&error));
    QVERIFY(error.isEmpty());
    QCOMPARE(rootName("<workspace><node id='1'/></workspace>"), QStringLiteral("workspace"));
    QCOMPARE(rootName("<broken>"), QString());

    // A second user keeps the platform up when the first one stops.
    QVERIFY(zyvutil::initializeXmlPlatform());
    QCOMPARE(zyvutil::xmlPlatformUsers(), 2);
    zyvutil::terminateXmlPlatform();
    QCOMPARE(zyvutil::xmlPlatformUsers(), 1);
    QCOMPARE(rootName("<still-up/>"), QStringLiteral("still-up"));
    zyvutil::terminateXmlPlatform();
    QCOMPARE(zyvutil::xmlPlatformUsers(), 0);

    // And it starts again after a full stop.
    QVERIFY(zyvutil::initializeXmlPlatform());
    QCOMPARE(rootName("<again/>"), QStringLiteral("again"));
    zyvutil::terminateXmlPlatform();
}

ZYV_TEST_MAIN(TestXmlPlatform)
#include "tst_xmlplatform.moc"
